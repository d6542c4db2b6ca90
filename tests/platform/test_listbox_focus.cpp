#include "BridgeHeard.h"
#include "platform/Application.h"
#include "platform/ListBox.h"

#include <QAccessibleEvent>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The rows of the list's lines that a screen reader was told have the focus.
QList<int> FocusedRows;

void HearFocus(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus && qobject_cast<TListBox *>(event->object()))
        FocusedRows.append(event->child());
}

} // namespace

// What a screen reader is told of the list's focus, where Qt tells it
// anything.
class TestTListBoxFocus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void focusIsToldOnlyWhereItIs();
};

void TestTListBoxFocus::initTestCase()
{
    HearTheBridge(HearFocus);
}

// New lines tell of no focus while a button has it, as after every fill;
// the focused list still tells of the line its cursor moves to.
void TestTListBoxFocus::focusIsToldOnlyWhereItIs()
{
    QWidget form;
    auto *list = new TListBox(&form);
    list->setGeometry(16, 80, 121, 265);
    auto *button = new QPushButton(u"Zufallszeichen"_s, &form);
    button->move(160, 80);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    FocusedRows.clear();
    for (const QString &letter : {u"A"_s, u"B"_s, u"C"_s})
        list->SetLines({letter, letter}, {});
    QCOMPARE(FocusedRows, QList<int>{});

    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    FocusedRows.clear();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(FocusedRows, QList<int>{1});
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTListBoxFocus test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_listbox_focus.moc"
