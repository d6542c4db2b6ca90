#include "WineTest.h"

using namespace Qt::StringLiterals;

// What a Windows screen reader is told, through UI Automation.

QList<TUiaElement> TestWine::ReadWindow() const
{
    int status = -1;
    QString error;
    const QString output = WineOutput({UiaClient, u"tree"_s, Title}, &status, &error);
    if (status != 0)
        qFatal("the UI Automation client could not read the window: %s", qPrintable(error));
    LastRead = output;
    QList<TUiaElement> elements;
    static const QRegularExpression element(u"^( *)(\\S+) (.*?)( offscreen)?$"_s);
    for (const QString &line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = element.match(line);
        elements.append({int(match.capturedLength(1) / 2), match.captured(2), match.captured(3), match.hasCaptured(4)});
    }
    return elements;
}

// The names of the list's items, as a client reads them.
QStringList ListItems(const QList<TUiaElement> &elements)
{
    QStringList lines;
    for (const TUiaElement &element : elements)
        if (element.Type == u"listitem")
            lines.append(element.Name);
    return lines;
}

// What a Windows screen reader reads of the window: the window by its
// title, its heading, its buttons by their captions, the list by its name,
// with its lines shown on the screen as items named by their letters (Qt
// leaves the others out until they are scrolled to), and the entry box
// while it is shown.
void TestWine::screenReaderReadsTheWindow()
{
    QProcess program;
    QVERIFY(Start(program));
    QList<TUiaElement> elements = ReadWindow();
    QVERIFY(!elements.isEmpty());
    QCOMPARE(elements.first().Type + u' ' + elements.first().Name, u"window "_s + Title);
    QVERIFY2(Shown(elements, u"text"_s).contains(u"Füllen eines Feldes der Mächtigkeit n mit Buchstaben"_s),
             qPrintable(LastRead));
    QCOMPARE(Shown(elements, u"button"_s),
             QStringList({u"Zufallszeichen"_s, u"Schließen"_s, u"Wiederholen"_s, u"Aufsteigend"_s,
                          u"Gleiche Elemente"_s, u"Absteigend"_s}));
    QCOMPARE(Shown(elements, u"list"_s), QStringList{FormWords::AccessibleName(u"ListBox1")});
    QStringList shown = ListItems(elements);
    // Twenty lines and the top of the next fit in the list.
    QCOMPARE(shown, QStringList(21, u"A"_s));
    QCOMPARE(Shown(elements, u"edit"_s), QStringList());

    Press(Zufallszeichen);
    QTRY_VERIFY_WITH_TIMEOUT((shown = ListItems(ReadWindow())) != QStringList(21, u"A"_s), SlowStepLimit);
    QCOMPARE(shown.size(), 21);
    QCOMPARE(shown.filter(QRegularExpression(u"^[A-Z]$"_s)), shown);

    Press(Gleiche);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(elements = ReadWindow(), u"button"_s).contains(FormWords::BoxOpenCaption), SlowStepLimit);
    QCOMPARE(Shown(elements, u"edit"_s), QStringList{FormWords::AccessibleName(u"Edit1")});
    QCOMPARE(ListItems(elements), shown);

    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
}

// The focus as Tab moves it round the window, from the list it starts in
// back to the list's current line, as Windows tells a screen reader that
// follows it.
void TestWine::focusIsFollowed()
{
    QProcess program;
    QVERIFY(Start(program));
    TFocusFollower follower(WineEnvironment(), UiaClient);
    QVERIFY(follower.Listening());
    const QStringList order{u"button Zufallszeichen"_s, u"button Schließen"_s, u"button Wiederholen"_s,
                            u"button Aufsteigend"_s, u"button Gleiche Elemente"_s, u"button Absteigend"_s,
                            u"listitem A"_s};
    for (const QString &next : order) {
        Xdotool({u"key"_s, u"Tab"_s});
        QTRY_COMPARE_WITH_TIMEOUT(follower.Focused().value(order.indexOf(next)), next, SlowStepLimit);
    }
    QVERIFY2(follower.Focused() == order, qPrintable(follower.Focused().join(u" | "_s)));
    QVERIFY(follower.End());
    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
}

// A screen reader reads the whole list line by line as the user moves down
// it: every one of the 101 lines of a fill, each named by its letter, the
// first of them those the window showed, and each once, the first heard as
// the list takes the focus.
void TestWine::listIsReadLineByLine()
{
    QProcess program;
    QVERIFY(Start(program));
    Press(Zufallszeichen);
    QStringList shown;
    QTRY_VERIFY_WITH_TIMEOUT((shown = ListItems(ReadWindow())) != QStringList(21, u"A"_s), SlowStepLimit);

    TFocusFollower follower(WineEnvironment(), UiaClient);
    QVERIFY(follower.Listening());
    const auto linesHeard = [&follower] { return follower.Focused().filter(QRegularExpression(u"^listitem "_s)); };
    // From the button just pressed back to the list, on its first line.
    Xdotool({u"key"_s, u"shift+Tab"_s});
    QTRY_COMPARE_WITH_TIMEOUT(linesHeard().size(), 1, SlowStepLimit);
    for (int line = 1; line <= 100; ++line) {
        Xdotool({u"key"_s, u"Down"_s});
        QTRY_VERIFY_WITH_TIMEOUT(linesHeard().size() > line, SlowStepLimit);
    }
    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
    QVERIFY(follower.End());
    QStringList lines = linesHeard();
    QCOMPARE(lines.size(), 101);
    QCOMPARE(lines.filter(QRegularExpression(u"^listitem [A-Z]$"_s)), lines);
    lines.replaceInStrings(u"listitem "_s, QString());
    QCOMPARE(lines.first(shown.size()), shown);
}

QStringList TestWine::Recorded() const
{
    QFile record(Scratch.filePath(u"notifications.txt"_s));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Each command's sentence reaches Windows once, as a polite notification of
// the kind "other", which a screen reader speaks without cutting off what it
// says; where the bridge does not tell of the focused button's new caption,
// the sentence says it. The steps go on from one another in one run of the
// program, which loads the stand-in and is asked by a client once, as Qt
// waits for; the whole recording is compared once the program has ended,
// so that a sentence told twice, however late, is seen.
void TestWine::commandsAreAnnouncedOnce()
{
    QProcessEnvironment recording = WineEnvironment(u"n"_s);
    recording.insert(u"UIA_RECORD"_s, WindowsPath(Scratch.filePath(u"notifications.txt"_s)));
    QProcess program;
    QVERIFY(Start(program, recording));
    int status = -1;
    WineOutput({UiaClient, u"listen"_s, Title}, &status);
    QCOMPARE(status, 0);

    const QList<TAnnouncedStep> steps = AnnouncedSteps();
    QStringList patterns;
    for (const TAnnouncedStep &step : steps) {
        Xdotool(QStringList{u"key"_s} + step.Keys.split(u' '));
        QTRY_VERIFY2_WITH_TIMEOUT(Recorded().size() > patterns.size(), step.Name, SlowStepLimit);
        // The first and the last line of a random fill are any letter.
        QStringList parts = HeardMessage(step, u"windows").split(QRegularExpression(u"%[12]"_s));
        for (QString &part : parts)
            part = QRegularExpression::escape(part);
        patterns.append(u"^4 2 "_s + parts.join(u"[A-Z]"_s) + u'$');
    }
    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));

    const QStringList heard = Recorded();
    // What a Windows screen reader is told, in the log.
    qInfo().noquote() << heard;
    QCOMPARE(heard.size(), patterns.size());
    for (qsizetype i = 0; i < heard.size(); ++i)
        QVERIFY2(QRegularExpression(patterns[i]).match(heard[i]).hasMatch(), qPrintable(heard[i]));
}

