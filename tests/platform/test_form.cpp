#include "../FontSystems.h"
#include "../FormGeometry.h"
#include "platform/Application.h"
#include "platform/Form.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTForm : public QObject
{
    Q_OBJECT

private slots:
    void unitsWorkTogether();
};

// A form as a Designer file makes it, given its place as properties and its
// font before its controls: it opens active where it was placed, its
// control takes the stand-in, and its access key presses at once.
void TestTForm::unitsWorkTogether()
{
    TForm form;
    form.resize(FormOuter.size());
    form.setProperty("Left", FormOuter.left());
    form.setProperty("Top", FormOuter.top());
    form.setFont(QFont(u"MS Sans Serif"_s, 8));
    auto *button = new QPushButton(u"&Wiederholen"_s, &form);
    int presses = 0;
    QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTRY_COMPARE(form.frameGeometry(), FormOuter);
    QCOMPARE(form.property("Left").toInt(), FormOuter.left());
    QCOMPARE(button->font().families(), QStringList{FontSystem().Sans});
    QTest::keyClick(&form, Qt::Key_W, Qt::AltModifier);
    QCOMPARE(presses, 1);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_form.moc"
