#include "FormFixture.h"
#include "UnicodeCases.h"
#include "platform/Application.h"

#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QTest>

using namespace Qt::StringLiterals;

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
    void failedFillLeavesWindowAsItWas_data();
    void failedFillLeavesWindowAsItWas();
    void typedTextIsOfferedAgain();
    void listNeverGrowsPastOneFill();
    void refillShowsFirstLine_data();
    void refillShowsFirstLine();
    void firstCharacterIsUnicodes_data();
    void firstCharacterIsUnicodes();

private:
    // One window for the many Unicode cases, each a dialogue of its own.
    std::unique_ptr<TFormFixture> UnicodeWindow;
};

void TestForm1::startsWithLinesA()
{
    TFormFixture window;
    QCOMPARE(window.Lines(), Repeated(u"A"_s, 101));
    QCOMPARE(window.Describe(), FormWords::Caption("Button3") + u"|hidden|101×A"_s);
    QCOMPARE(window.Edit()->text(), u"A"_s);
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
    QStringList ascending{u"A"_s, u"B"_s};
    ascending += Repeated(u"Z"_s, 98);
    QStringList descending{u"B"_s};
    descending += Repeated(u"A"_s, 99);

    QTest::newRow("Zufallszeichen lists all 101 cells") << QStringList{u"Button1"_s} << alphabetDraws << alphabetLines;
    QTest::newRow("Aufsteigend hides the start letter") << QStringList{u"Button2"_s} << QList<int>{0, 0, 1, 24}
                                                        << ascending;
    QTest::newRow("Absteigend hides the start letter") << QStringList{u"Button4"_s} << QList<int>{25, 24, 1}
                                                       << descending;
    QTest::newRow("Wiederholen after Zufallszeichen")
        << QStringList{u"Button1"_s, u"BitBtn2"_s} << alphabetDraws << Repeated(u"A"_s, 101);
    QTest::newRow("Zufallszeichen after Aufsteigend") << QStringList{u"Button2"_s, u"Button1"_s}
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

    const QString entryA = FormWords::BoxOpenCaption + u"|shown|101×A"_s;
    const auto filled = [](const QString &ch) { return FormWords::FilledCaption + u"|hidden|101×%1"_s.arg(ch); };

    QTest::newRow("first click opens the box only") << QStringList{u"Button3"_s} << QStringList{entryA};
    QTest::newRow("two clicks fill with the A in the box")
        << QStringList{u"Button3"_s, u"Button3"_s} << QStringList{entryA, filled(u"A"_s)};
    QTest::newRow("third click opens again") << QStringList{u"Button3"_s, u"Button3"_s, u"Button3"_s}
                                             << QStringList{entryA, filled(u"A"_s), FormWords::BoxOpenCaption + u"|shown|101×A"_s};

    const QList<std::pair<const char *, std::pair<QString, QString>>> typed{
        {"a word", {u"Hallo"_s, u"H"_s}},
        {"lower case", {u"zebra"_s, u"z"_s}},
        {"a digit", {u"42"_s, u"4"_s}},
        {"a space", {u" x"_s, u" "_s}},
        {"punctuation", {u"?!"_s, u"?"_s}},
        {"sharp s", {u"ßa"_s, u"ß"_s}},
        {"euro sign", {u"€5"_s, u"€"_s}},
        {"umlaut", {u"Ähre"_s, u"Ä"_s}},
        {"Greek", {u"Ωmega"_s, u"Ω"_s}},
        {"Chinese", {u"中文"_s, u"中"_s}},
        {"an emoji", {u"😀😀"_s, u"😀"_s}},
        {"a decomposed accent", {u"e\u0301cole"_s, u"\u00e9"_s}},
        {"right to left", {u"שלום"_s, u"ש"_s}},
        {"a flag", {u"🇩🇪🇦🇹"_s, u"🇩🇪"_s}},
        {"a thumb with a skin tone", {u"👍🏽👍"_s, u"👍🏽"_s}},
        {"a family", {u"👨\u200D👩\u200D👧x"_s, u"👨\u200D👩\u200D👧"_s}},
        {"a red heart", {u"❤\uFE0F!"_s, u"❤\uFE0F"_s}},
        {"a keycap", {u"1\uFE0F\u20E32"_s, u"1\uFE0F\u20E3"_s}},
        {"q with a tilde", {u"q\u0303u"_s, u"q\u0303"_s}},
        {"Thai", {u"กำลัง"_s, u"กำ"_s}},
        {"Devanagari", {u"किताब"_s, u"कि"_s}},
        {"a base with 30 marks, composed", {u"a"_s + u"\u0308"_s.repeated(30) + u"b"_s, u"ä"_s + u"\u0308"_s.repeated(29)}},
    };
    for (const auto &[name, texts] : typed) {
        QTest::newRow(qPrintable(u"typed: %1"_s.arg(QLatin1StringView(name))))
            << QStringList{u"Button3"_s, u"type:"_s + texts.first, u"Button3"_s}
            << QStringList{entryA, entryA, filled(texts.second)};
    }
    for (const TConjunctCase &conjunct : ConjunctCases()) {
        QTest::newRow(qPrintable(u"typed: a %1 conjunct"_s.arg(conjunct.Script)))
            << QStringList{u"Button3"_s, u"type:"_s + conjunct.Typed, u"Button3"_s}
            << QStringList{entryA, entryA, filled(conjunct.First)};
    }
    QTest::newRow("pasted: a megabyte") << QStringList{u"Button3"_s, u"paste:"_s + u"x"_s.repeated(1 << 20), u"Button3"_s}
                                        << QStringList{entryA, entryA, filled(u"x"_s)};
    QTest::newRow("pasted: a thousand marks keep 31 code points")
        << QStringList{u"Button3"_s, u"paste:a"_s + u"\u0301"_s.repeated(1000), u"Button3"_s}
        << QStringList{entryA, entryA, filled(u"á"_s + u"\u0301"_s.repeated(30))};
    QTest::newRow("pasted: a leading space stays")
        << QStringList{u"Button3"_s, u"paste: \nb"_s, u"Button3"_s} << QStringList{entryA, entryA, filled(u" "_s)};
    QTest::newRow("pasted: line breaks alone leave the box empty")
        << QStringList{u"Button3"_s, u"paste:\n\r\n"_s, u"Button3"_s} << QStringList{entryA, entryA, entryA};
    QTest::newRow("pasted: a lone surrogate")
        << QStringList{u"Button3"_s, u"paste:"_s + QChar(0xD83D) + u"a"_s, u"Button3"_s}
        << QStringList{entryA, entryA, filled(u"\uFFFD"_s)};

    QTest::newRow("Zufallszeichen with the box open")
        << QStringList{u"Button3"_s, u"Button1"_s, u"type:q"_s, u"Button3"_s}
        << QStringList{entryA, FormWords::BoxOpenCaption + u"|shown|101×B"_s, FormWords::BoxOpenCaption + u"|shown|101×B"_s, filled(u"q"_s)};
    QTest::newRow("Aufsteigend with the box open")
        << QStringList{u"Button3"_s, u"Button2"_s, u"Button3"_s}
        << QStringList{entryA, FormWords::BoxOpenCaption + u"|shown|C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,"_s + u"Z,"_s.repeated(76) + u"Z"_s,
                       filled(u"A"_s)};
    QTest::newRow("Wiederholen keeps the open box")
        << QStringList{u"Button3"_s, u"BitBtn2"_s} << QStringList{entryA, entryA};
    QTest::newRow("Wiederholen keeps the caption after a fill")
        << QStringList{u"Button3"_s, u"type:k"_s, u"Button3"_s, u"BitBtn2"_s}
        << QStringList{entryA, entryA, filled(u"k"_s), FormWords::FilledCaption + u"|hidden|101×A"_s};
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
    window.Click(u"Button3"_s);
    window.Click(u"BitBtn2"_s);
    Type(window.Edit(), QString());
    window.Click(u"Button3"_s);
    QCOMPARE(window.Describe(), FormWords::BoxOpenCaption + u"|shown|101×A"_s);
    QCOMPARE(QApplication::focusWidget(), window.Edit());

    // The dialogue is still waiting: the next click fills from the box.
    Type(window.Edit(), u"m"_s);
    window.Click(u"Button3"_s);
    QCOMPARE(window.Describe(), FormWords::FilledCaption + u"|hidden|101×m"_s);
}

void TestForm1::failedFillLeavesWindowAsItWas_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QList<int>>("drawsBeforeFailure");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("afterButton3");

    QTest::newRow("Zufallszeichen half way, the box open")
        << QStringList{u"Button1"_s, u"Button3"_s} << u"Button1"_s << QList<int>(50, 2) << FormWords::BoxOpenCaption + u"|shown|101×B"_s
        << FormWords::FilledCaption + u"|hidden|101×A"_s;
    QTest::newRow("Aufsteigend after some steps, after Füllen")
        << QStringList{u"Button3"_s, u"type:k"_s, u"Button3"_s} << u"Button2"_s << QList<int>{3, 1, 1, 1}
        << FormWords::FilledCaption + u"|hidden|101×k"_s << FormWords::BoxOpenCaption + u"|shown|101×k"_s;
    QTest::newRow("Absteigend at its first draw, the box open")
        << QStringList{u"Button3"_s} << u"Button4"_s << QList<int>() << FormWords::BoxOpenCaption + u"|shown|101×A"_s
        << FormWords::FilledCaption + u"|hidden|101×A"_s;
}

// A fill that fails part way is shown in a message box, and the list, the
// box, the caption and the dialogue's next step stay as they were.
void TestForm1::failedFillLeavesWindowAsItWas()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, failing);
    QFETCH(QList<int>, drawsBeforeFailure);
    QFETCH(QString, state);
    QFETCH(QString, afterButton3);

    TFormFixture window;
    window.Random.Script(QList<int>(101, 1));
    for (const QString &step : steps)
        Perform(window, step);
    QCOMPARE(window.Describe(), state);
    window.Random.Draws = drawsBeforeFailure + QList<int>{TScriptedRandom::Failure};

    QStringList shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                shown.append(box->text());
                box->accept();
            }
        }
    });
    answer.start(10);
    window.Click(failing);
    answer.stop();

    QCOMPARE(shown, QStringList{u"Zufallsquelle nicht erreichbar"_s});
    QVERIFY2(window.Random.Draws.isEmpty(), "the fill did not reach its failure");
    QCOMPARE(window.Describe(), state);
    window.Click(u"Button3"_s);
    QCOMPARE(window.Describe(), afterButton3);
}

void TestForm1::typedTextIsOfferedAgain()
{
    TFormFixture window;
    window.Click(u"Button3"_s);
    Type(window.Edit(), u"Baum"_s);
    window.Click(u"Button3"_s);
    window.Click(u"Button3"_s);
    QCOMPARE(window.Edit()->text(), u"Baum"_s);
    QVERIFY(window.Edit()->isVisible());
}

void TestForm1::listNeverGrowsPastOneFill()
{
    TFormFixture window;
    window.Random.Script(QList<int>(2000, 1));
    const QList<std::pair<QString, int>> clicks{{u"Button1"_s, 101}, {u"Button1"_s, 101}, {u"Button2"_s, 100},
                                                {u"Button4"_s, 100}, {u"BitBtn2"_s, 101}, {u"Button3"_s, 101},
                                                {u"Button2"_s, 100}, {u"Button3"_s, 101}, {u"Button4"_s, 100}};
    for (const auto &[button, lines] : clicks) {
        window.Click(button);
        QCOMPARE(window.List()->count(), lines);
    }
}

void TestForm1::refillShowsFirstLine_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Zufallszeichen") << u"Button1"_s;
    QTest::newRow("Aufsteigend") << u"Button2"_s;
    QTest::newRow("Absteigend") << u"Button4"_s;
    QTest::newRow("Wiederholen") << u"BitBtn2"_s;
    QTest::newRow("Füllen") << u"Button3"_s;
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

// The Unicode Consortium's cases, typed as text: those that a box can hold
// as they are, with no line end, which it drops, nor a lone surrogate,
// which is no text.
void TestForm1::firstCharacterIsUnicodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    const auto boxHolds = [](char32_t c) {
        return !(c >= 0xd800 && c <= 0xdfff) && c != U'\n' && c != U'\r' && c != U'\v' && c != U'\f' && c != 0x85
               && c != 0x2028 && c != 0x2029;
    };
    for (const TClusterCase &unicodeCase : UnicodeClusterCases()) {
        const std::u32string &codePoints = unicodeCase.CodePoints;
        if (!std::all_of(codePoints.cbegin(), codePoints.cend(), boxHolds))
            continue;
        QTest::newRow(qPrintable(unicodeCase.Name))
            << QString::fromUcs4(codePoints.data(), qsizetype(codePoints.size()))
            << QString::fromUcs4(codePoints.data(), qsizetype(unicodeCase.Ends.first()))
                   .normalized(QString::NormalizationForm_C);
    }
}

void TestForm1::firstCharacterIsUnicodes()
{
    QFETCH(QString, typed);
    QFETCH(QString, line);
    if (!UnicodeWindow)
        UnicodeWindow = std::make_unique<TFormFixture>();
    const TFormFixture &window = *UnicodeWindow;
    window.Click(u"Button3"_s);
    window.Paste(typed);
    QCOMPARE(window.Edit()->text(), typed);
    window.Click(u"Button3"_s);
    QCOMPARE(window.Lines(), Repeated(line, 101));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestForm1 test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_form1.moc"
