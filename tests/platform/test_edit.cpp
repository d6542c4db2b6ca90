/*
 * Checks that a TEdit stays a single line of any length. The paste test goes through the real
 * clipboard and key events, and compares both the text left and the cursor. The length test sets
 * its text directly and needs no window.
 */
#include "platform/Application.h"
#include "platform/Edit.h"

#include <QClipboard>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTEdit : public QObject
{
    Q_OBJECT

private slots:
    void pasteKeepsOneLine_data();
    void pasteKeepsOneLine();
    void hasNoLengthLimit();
};

void TestTEdit::pasteKeepsOneLine_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    QTest::newRow("a leading line break") << u"\nÄ"_s << u"Ä"_s << 1;
    // All six break characters go and nothing takes their place, so x and y meet and the cursor
    // ends at 2.
    QTest::newRow("lines of Windows text are joined") << u"\r\n\r\nx\r\ny"_s << u"xy"_s << 2;
    QTest::newRow("a leading space stays") << u" \nb"_s << u" b"_s << 2;
    QTest::newRow("line breaks alone") << u"\n\r\n"_s << u""_s << 0;
    QTest::newRow("breaks between and after") << u"\nÄ\r\nb\n"_s << u"Äb"_s << 2;
    QTest::newRow("no line break") << u"Baum"_s << u"Baum"_s << 4;
    QTest::newRow("a leading line separator") << u"\u2028x"_s << u"x"_s << 1;
    QTest::newRow("paragraph separator, next line, vertical tab, form feed")
        << u"a\u2029b\u0085c\vd\fe"_s << u"abcde"_s << 5;
}

// Pasted over the whole text, with the cursor after what was pasted.
void TestTEdit::pasteKeepsOneLine()
{
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(int, cursor);

    TEdit edit;
    edit.setText(u"A"_s);
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    QGuiApplication::clipboard()->setText(pasted);
    // Selecting all makes the paste replace the "A"; otherwise it would stay in front of every
    // result.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.cursorPosition(), cursor);
}

// Qt's line edit would cut a text at 32,767 characters.
void TestTEdit::hasNoLengthLimit()
{
    TEdit edit;
    const QString longText(100000, u'x');
    edit.setText(longText);
    QCOMPARE(edit.text(), longText);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTEdit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_edit.moc"
