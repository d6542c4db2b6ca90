#include "FormFixture.h"
#include "platform/Application.h"

#include <QScrollBar>
#include <QtTest>

namespace {

QStringList Repeated(const QString &line, int count)
{
    return QStringList(count, line);
}

// Replaces the whole text of the entry box the way a user does it: one key
// event per character, carrying that character as its text, as a keyboard
// layout delivers "€" or "ß".
void Type(QLineEdit *edit, const QString &text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

// Steps of a dialogue table: a button's name clicks it, "type:TEXT" types
// into the entry box, "paste:TEXT" pastes into it.
void Perform(const TFormFixture &window, const QString &step)
{
    if (step.startsWith(u"type:"))
        Type(window.Edit(), step.sliced(5));
    else if (step.startsWith(u"paste:"))
        window.Paste(step.sliced(6));
    else
        window.Click(step);
}

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void startsWithLinesA();
    void commandsListTheirFill_data();
    void commandsListTheirFill();
    void dialogueSteps_data();
    void dialogueSteps();
    void emptyBoxKeepsDialogueOpen();
    void typedTextIsOfferedAgain();
    void listNeverGrowsPastOneFill();
    void refillShowsFirstLine_data();
    void refillShowsFirstLine();
};

void TestForm1::startsWithLinesA()
{
    TFormFixture window;
    QCOMPARE(window.Lines(), Repeated(u"A"_qs, 101));
    QCOMPARE(window.Describe(), u"Gleiche Elemente|hidden|101×A"_qs);
    QCOMPARE(window.Edit()->text(), u"A"_qs);
    QCOMPARE(window.Random.Seedings, 1);
    QVERIFY(window.Random.Bounds.isEmpty());
}

void TestForm1::commandsListTheirFill_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QStringList>("lines");

    QList<int> alphabetDraws;
    QStringList alphabetLines;
    for (int i = 0; i < 101; ++i) {
        alphabetDraws.append(i % 26);
        alphabetLines.append(QString(QChar(u'A' + i % 26)));
    }
    QStringList ascending{u"A"_qs, u"B"_qs};
    ascending += Repeated(u"Z"_qs, 98);
    QStringList descending{u"B"_qs};
    descending += Repeated(u"A"_qs, 99);

    QTest::newRow("Zufallszeichen lists all 101 cells") << QStringList{u"Button1"_qs} << alphabetDraws << alphabetLines;
    QTest::newRow("Aufsteigend hides the start letter") << QStringList{u"Button2"_qs} << QList<int>{0, 0, 1, 24}
                                                        << ascending;
    QTest::newRow("Absteigend hides the start letter") << QStringList{u"Button4"_qs} << QList<int>{25, 24, 1}
                                                       << descending;
    QTest::newRow("Wiederholen after Zufallszeichen")
        << QStringList{u"Button1"_qs, u"BitBtn2"_qs} << alphabetDraws << Repeated(u"A"_qs, 101);
    QTest::newRow("Zufallszeichen after Aufsteigend") << QStringList{u"Button2"_qs, u"Button1"_qs}
                                                      << (QList<int>{25} + alphabetDraws) << alphabetLines;
}

void TestForm1::commandsListTheirFill()
{
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, draws);
    QFETCH(QStringList, lines);

    TFormFixture window;
    window.Random.Script(draws);
    for (const QString &click : clicks)
        window.Click(click);
    QCOMPARE(window.Lines(), lines);
    QVERIFY2(window.Random.Draws.isEmpty(), "scripted draws left unused");
    QCOMPARE(window.Random.Seedings, 1);
}

void TestForm1::dialogueSteps_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("states");

    const QString entryA = u"Füllen|shown|101×A"_qs;
    const auto filled = [](const QString &ch) { return u"Gleiche Zeichen|hidden|101×%1"_qs.arg(ch); };

    QTest::newRow("first click opens the box only") << QStringList{u"Button3"_qs} << QStringList{entryA};
    QTest::newRow("two clicks fill with the A in the box")
        << QStringList{u"Button3"_qs, u"Button3"_qs} << QStringList{entryA, filled(u"A"_qs)};
    QTest::newRow("third click opens again") << QStringList{u"Button3"_qs, u"Button3"_qs, u"Button3"_qs}
                                             << QStringList{entryA, filled(u"A"_qs), u"Füllen|shown|101×A"_qs};

    const QList<std::pair<const char *, std::pair<QString, QString>>> typed{
        {"a word", {u"Hallo"_qs, u"H"_qs}},
        {"lower case", {u"zebra"_qs, u"z"_qs}},
        {"a digit", {u"42"_qs, u"4"_qs}},
        {"a space", {u" x"_qs, u" "_qs}},
        {"punctuation", {u"?!"_qs, u"?"_qs}},
        {"sharp s", {u"ßa"_qs, u"ß"_qs}},
        {"euro sign", {u"€5"_qs, u"€"_qs}},
        {"umlaut", {u"Ähre"_qs, u"Ä"_qs}},
        {"Greek", {u"Ωmega"_qs, u"Ω"_qs}},
        {"Chinese", {u"中文"_qs, u"中"_qs}},
        {"an emoji", {u"😀😀"_qs, u"😀"_qs}},
        {"a decomposed accent", {u"e\u0301cole"_qs, u"\u00e9"_qs}},
        {"right to left", {u"שלום"_qs, u"ש"_qs}},
        {"a flag", {u"🇩🇪🇦🇹"_qs, u"🇩🇪"_qs}},
        {"a thumb with a skin tone", {u"👍🏽👍"_qs, u"👍🏽"_qs}},
        {"a family", {u"👨\u200D👩\u200D👧x"_qs, u"👨\u200D👩\u200D👧"_qs}},
        {"a red heart", {u"❤\uFE0F!"_qs, u"❤\uFE0F"_qs}},
        {"a keycap", {u"1\uFE0F\u20E32"_qs, u"1\uFE0F\u20E3"_qs}},
        {"q with a tilde", {u"q\u0303u"_qs, u"q\u0303"_qs}},
        {"Thai", {u"กำลัง"_qs, u"กำ"_qs}},
        {"Devanagari", {u"किताब"_qs, u"कि"_qs}},
        {"a base with 30 marks, composed", {u"a"_qs + u"\u0308"_qs.repeated(30) + u"b"_qs, u"ä"_qs + u"\u0308"_qs.repeated(29)}},
    };
    for (const auto &[name, texts] : typed) {
        QTest::newRow(qPrintable(u"typed: %1"_qs.arg(QLatin1StringView(name))))
            << QStringList{u"Button3"_qs, u"type:"_qs + texts.first, u"Button3"_qs}
            << QStringList{entryA, entryA, filled(texts.second)};
    }
    QTest::newRow("pasted: a megabyte") << QStringList{u"Button3"_qs, u"paste:"_qs + u"x"_qs.repeated(1 << 20), u"Button3"_qs}
                                        << QStringList{entryA, entryA, filled(u"x"_qs)};
    QTest::newRow("pasted: a thousand marks keep 31 code points")
        << QStringList{u"Button3"_qs, u"paste:a"_qs + u"\u0301"_qs.repeated(1000), u"Button3"_qs}
        << QStringList{entryA, entryA, filled(u"á"_qs + u"\u0301"_qs.repeated(30))};
    QTest::newRow("pasted: a leading space stays")
        << QStringList{u"Button3"_qs, u"paste: \nb"_qs, u"Button3"_qs} << QStringList{entryA, entryA, filled(u" "_qs)};
    QTest::newRow("pasted: line breaks alone leave the box empty")
        << QStringList{u"Button3"_qs, u"paste:\n\r\n"_qs, u"Button3"_qs} << QStringList{entryA, entryA, entryA};
    QTest::newRow("pasted: a lone surrogate")
        << QStringList{u"Button3"_qs, u"paste:"_qs + QChar(0xD83D) + u"a"_qs, u"Button3"_qs}
        << QStringList{entryA, entryA, filled(u"\uFFFD"_qs)};

    QTest::newRow("Zufallszeichen with the box open")
        << QStringList{u"Button3"_qs, u"Button1"_qs, u"type:q"_qs, u"Button3"_qs}
        << QStringList{entryA, u"Füllen|shown|101×B"_qs, u"Füllen|shown|101×B"_qs, filled(u"q"_qs)};
    QTest::newRow("Aufsteigend with the box open")
        << QStringList{u"Button3"_qs, u"Button2"_qs, u"Button3"_qs}
        << QStringList{entryA, u"Füllen|shown|C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,"_qs + u"Z,"_qs.repeated(76) + u"Z"_qs,
                       filled(u"A"_qs)};
    QTest::newRow("Wiederholen keeps the open box")
        << QStringList{u"Button3"_qs, u"BitBtn2"_qs} << QStringList{entryA, entryA};
    QTest::newRow("Wiederholen keeps the caption after a fill")
        << QStringList{u"Button3"_qs, u"type:k"_qs, u"Button3"_qs, u"BitBtn2"_qs}
        << QStringList{entryA, entryA, filled(u"k"_qs), u"Gleiche Zeichen|hidden|101×A"_qs};
}

void TestForm1::dialogueSteps()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, states);

    TFormFixture window;
    window.Random.Script(QList<int>(202, 1));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        Perform(window, steps[i]);
        QCOMPARE(window.Describe(), states[i]);
    }
}

void TestForm1::emptyBoxKeepsDialogueOpen()
{
    TFormFixture window;
    window.Click(u"Button3"_qs);
    window.Click(u"BitBtn2"_qs);
    Type(window.Edit(), QString());
    window.Click(u"Button3"_qs);
    QCOMPARE(window.Describe(), u"Füllen|shown|101×A"_qs);
    QCOMPARE(QApplication::focusWidget(), window.Edit());

    // The dialogue is still waiting: the next click fills from the box.
    Type(window.Edit(), u"m"_qs);
    window.Click(u"Button3"_qs);
    QCOMPARE(window.Describe(), u"Gleiche Zeichen|hidden|101×m"_qs);
}

void TestForm1::typedTextIsOfferedAgain()
{
    TFormFixture window;
    window.Click(u"Button3"_qs);
    Type(window.Edit(), u"Baum"_qs);
    window.Click(u"Button3"_qs);
    window.Click(u"Button3"_qs);
    QCOMPARE(window.Edit()->text(), u"Baum"_qs);
    QVERIFY(window.Edit()->isVisible());
}

void TestForm1::listNeverGrowsPastOneFill()
{
    TFormFixture window;
    window.Random.Script(QList<int>(2000, 1));
    const QList<std::pair<QString, int>> clicks{{u"Button1"_qs, 101}, {u"Button1"_qs, 101}, {u"Button2"_qs, 100},
                                                {u"Button4"_qs, 100}, {u"BitBtn2"_qs, 101}, {u"Button3"_qs, 101},
                                                {u"Button2"_qs, 100}, {u"Button3"_qs, 101}, {u"Button4"_qs, 100}};
    for (const auto &[button, lines] : clicks) {
        window.Click(button);
        QCOMPARE(window.List()->count(), lines);
    }
}

void TestForm1::refillShowsFirstLine_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Zufallszeichen") << u"Button1"_qs;
    QTest::newRow("Aufsteigend") << u"Button2"_qs;
    QTest::newRow("Absteigend") << u"Button4"_qs;
    QTest::newRow("Wiederholen") << u"BitBtn2"_qs;
    QTest::newRow("Füllen") << u"Button3"_qs;
}

void TestForm1::refillShowsFirstLine()
{
    QFETCH(QString, button);

    TFormFixture window;
    window.Random.Script(QList<int>(101, 0));
    if (button == u"Button3")
        window.Click(button);
    QListWidget *list = window.List();
    list->scrollToBottom();
    QTRY_VERIFY(list->verticalScrollBar()->value() > 0);

    window.Click(button);
    QTRY_COMPARE(list->verticalScrollBar()->value(), 0);
    QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 0);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestForm1 test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_form1.moc"
