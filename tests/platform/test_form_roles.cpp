#include "platform/Application.h"

#include <QAccessible>
#include <QFrame>
#include <QTest>

// The roles a screen reader is told of the form's parts, as the application
// object has them.
class TestFormRoles : public QObject
{
    Q_OBJECT

private slots:
    void formRoles_data();
    void formRoles();
};

void TestFormRoles::formRoles_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("window");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::newRow("a form") << false << true << QAccessible::Window;
    QTest::newRow("a panel in it") << true << false << QAccessible::Pane;
    QTest::newRow("a frame of its own keeps Qt's role") << true << true << QAccessible::Border;
}

// A form is heard as a window and a panel as a panel, whatever Qt would
// call a plain widget or frame.
void TestFormRoles::formRoles()
{
    QFETCH(bool, frame);
    QFETCH(bool, window);
    QFETCH(QAccessible::Role, role);

    QWidget form;
    QWidget *control = frame ? new QFrame(window ? nullptr : &form) : &form;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    if (control != &form && window)
        delete control;
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestFormRoles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_form_roles.moc"
