#include "WineTest.h"
#include "platform/Application.h"

using namespace Qt::StringLiterals;

// The Windows build unpacked and started: its folder, its window, its
// commands and its end. The other subjects stand in test_wine_*.cpp.

QProcessEnvironment TestWine::WineEnvironment(const QString &automation) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"WINEPREFIX"_s, Prefix);
    // Wine's own messages are not the program's.
    environment.insert(u"WINEDEBUG"_s, u"-all"_s);
    // No offer to download Wine's .NET and browser engine into the new
    // prefix, and no menu entries on this machine for the prefix's Start menu.
    environment.insert(u"WINEDLLOVERRIDES"_s,
                       u"mscoree,mshtml=;winemenubuilder.exe=d;uiautomationcore=%1"_s.arg(automation));
    return environment;
}

void TestWine::Wine(const QStringList &arguments) const
{
    QProcess wine;
    wine.setProcessEnvironment(WineEnvironment());
    wine.start(u"wine"_s, arguments);
    if (!wine.waitForFinished(180000) || wine.exitStatus() != QProcess::NormalExit)
        qFatal("wine %s failed: %s", qPrintable(arguments.join(u' ')), wine.readAllStandardError().constData());
    QProcess server;
    server.setProcessEnvironment(WineEnvironment());
    server.start(u"wineserver"_s, {u"--wait"_s});
    server.waitForFinished(60000);
}

QString TestWine::WineOutput(const QStringList &arguments, int *status, QString *error) const
{
    QProcess wine;
    wine.setProcessEnvironment(WineEnvironment());
    wine.start(u"wine"_s, arguments);
    if (!wine.waitForFinished(180000) || wine.exitStatus() != QProcess::NormalExit)
        qFatal("wine %s failed: %s", qPrintable(arguments.join(u' ')), wine.readAllStandardError().constData());
    if (status)
        *status = wine.exitCode();
    if (error)
        *error = QString::fromUtf8(wine.readAllStandardError());
    return QString::fromUtf8(wine.readAllStandardOutput());
}

// A new prefix, as a fresh Windows account: Wine draws the frame itself, as
// Windows does, so that the X window is the whole window; and the prefix has
// the fonts of a Windows system under their Windows names, from the fonts
// with the same metrics. Beside Wine's own uiautomationcore.dll it has the
// stand-in that records what a screen reader would be told.
void TestWine::initTestCase()
{
    QVERIFY(Scratch.isValid());
    Prefix = Scratch.filePath(u"prefix"_s);
    QProcess unpack;
    unpack.setWorkingDirectory(Scratch.path());
    unpack.start(u"cmake"_s, {u"-E"_s, u"tar"_s, u"xf"_s, Package + u".zip"_s});
    QVERIFY(unpack.waitForFinished() && unpack.exitCode() == 0);
    const QStringList folders = QDir(Scratch.path()).entryList({u"buchstabenfeld-*-win64"_s}, QDir::Dirs);
    QCOMPARE(folders.size(), 1);
    Folder = Scratch.filePath(folders.first());
    Program = Folder + u"/buchstabenfeld.exe"_s;
    QVERIFY(QFile::exists(Program));

    // A German keyboard, on which "Ü" is a key of its own, as a German user
    // types it.
    Run(u"setxkbmap"_s, {u"de"_s});
    Wine({u"wineboot"_s, u"--init"_s});
    // Wine reaches this machine's files on its drive Z:.
    Wine({u"regedit"_s, u"/S"_s, WindowsPath(QStringLiteral(BUCHSTABENFELD_WINE_SETTINGS))});
    const QString automation = Prefix + u"/drive_c/windows/system32/uiautomationcore.dll"_s;
    QFile::remove(automation);
    QVERIFY(QFile::copy(WindowsBuild + u"/tests/wine/uiautomationcore.dll"_s, automation));
}

void TestWine::cleanupTestCase()
{
    QProcess server;
    server.setProcessEnvironment(WineEnvironment());
    server.start(u"wineserver"_s, {u"--kill"_s});
    server.waitForFinished();
}

// One folder with everything the program loads, and nothing from outside it
// but what Windows itself has (here Wine's system folder); every binary
// stripped; a windowed program, with no console, carrying its icon and its
// German name.
void TestWine::folderHoldsWhatTheProgramLoads()
{
    QStringList files;
    QDirIterator walk(Folder, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext())
        files.append(QDir(Folder).relativeFilePath(walk.next()));
    files.sort();
    const QStringList binaries = files.filter(QRegularExpression(u"\\.(exe|dll)$"_s));
    QCOMPARE(binaries, QStringList({u"Qt6Core.dll"_s, u"Qt6Gui.dll"_s, u"Qt6Widgets.dll"_s, u"buchstabenfeld.exe"_s,
                                    u"libgcc_s_seh-1.dll"_s, u"libstdc++-6.dll"_s, u"libwinpthread-1.dll"_s,
                                    u"platforms/qwindows.dll"_s}));
    QVERIFY(files.contains(u"translations/qtbase_de.qm"_s));
    QVERIFY(files.contains(u"copyright.txt"_s));
    QCOMPARE(files.filter(QRegularExpression(u"^licenses/"_s)),
             QStringList({u"licenses/GCC-runtime.txt"_s, u"licenses/GPL-3.txt"_s, u"licenses/LGPL-3.txt"_s,
                          u"licenses/MinGW-w64.txt"_s, u"licenses/Qt.txt"_s}));

    const QDir system(Scratch.filePath(u"prefix/drive_c/windows/system32"_s));
    for (const QString &binary : binaries) {
        const QString headers = Run(u"x86_64-w64-mingw32-objdump"_s, {u"--private-headers"_s, Folder + u'/' + binary});
        for (const QRegularExpressionMatch &import : QRegularExpression(u"DLL Name: (\\S+)"_s).globalMatch(headers)) {
            const QString dll = import.captured(1);
            // An API set names a part of Windows' own interface, wherever Windows keeps it.
            const bool apiSet = dll.startsWith(u"api-ms-win-"_s, Qt::CaseInsensitive);
            QVERIFY2(QFile::exists(Folder + u'/' + dll) || system.exists(dll.toLower()) || apiSet,
                     qPrintable(u"%1 loads %2"_s.arg(binary, dll)));
        }
        const QString sections = Run(u"x86_64-w64-mingw32-objdump"_s, {u"--section-headers"_s, Folder + u'/' + binary});
        QVERIFY2(!sections.contains(u".debug_"_s), qPrintable(binary));
        if (binary != u"buchstabenfeld.exe")
            continue;
        QVERIFY(headers.contains(QRegularExpression(u"Subsystem\\s+00000002\\s+\\(Windows GUI\\)"_s)));
        // The resource types at the top of the resource tree: icon, icon
        // group, version.
        for (const char *type : {"03", "0e", "10"})
            QVERIFY2(headers.contains(QRegularExpression(u"^\\w+   Entry: ID: 0x0000%1,"_s.arg(QLatin1StringView(type)),
                                                         QRegularExpression::MultilineOption)),
                     type);
    }

    const auto utf16 = [](const QString &text) {
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    // Qt for Windows is built from this release's own Qt, of its version.
    QFile core(Folder + u"/Qt6Core.dll"_s);
    QVERIFY(core.open(QIODevice::ReadOnly));
    const QByteArray fileVersion = utf16(u"FileVersion"_s) + QByteArray(4, '\0');
    QVERIFY2(core.readAll().contains(fileVersion + utf16(QStringLiteral(QT_VERSION_STR))), QT_VERSION_STR);

    QFile program(Program);
    QVERIFY(program.open(QIODevice::ReadOnly));
    const QByteArray bytes = program.readAll();
    const qsizetype name = bytes.indexOf(utf16(u"ProductName"_s) + QByteArray(2, '\0'));
    QVERIFY(name >= 0);
    QCOMPARE(bytes.indexOf(utf16(Title), name) - name, 26);
}

bool TestWine::Start(QProcess &program, const QProcessEnvironment &extra, const QString &path, qreal scale)
{
    QProcessEnvironment environment = WineEnvironment();
    environment.insert(extra);
    program.setProcessEnvironment(environment);
    program.start(u"wine"_s, {path.isEmpty() ? Program : path});
    if (!program.waitForStarted())
        return false;
    WindowId = FindWindow({u"--name"_s, u"^%1$"_s.arg(Title)});
    Window = WindowId.toULongLong();
    Outer = XGeometry(WindowId);
    // Once the form is painted, the list's white inside, framed and on the
    // grey panel, is its only large white area: where it begins tells where
    // the form begins under the frame, give or take the pixel of the focus
    // mark that may be drawn round its first line. Scaled, its edges fall
    // between pixels: a pixel less all round is sure to be white.
    const QRect listInside = scale == 1 ? ListInside : Scaled(ListInside, scale).adjusted(1, 1, -1, -1);
    std::optional<QPoint> corner;
    const bool found = QTest::qWaitFor([&] {
        const QImage window = Grab(Window, QRect(QPoint(0, 0), Outer.size()));
        const auto white = [&](int x, int y) { return window.pixel(x, y) == qRgb(255, 255, 255); };
        const int width = listInside.width(), height = listInside.height();
        // The focus mark's dots along a line's height, scaled with it.
        const int mostMarks = qCeil(8 * scale);
        const auto whiteEdges = [&](int left, int top) {
            int marks = 0;
            for (int x = left; x < left + width && marks <= mostMarks; ++x)
                marks += !white(x, top) + !white(x, top + height - 1);
            for (int y = top; y < top + height && marks <= mostMarks; ++y)
                marks += !white(left, y) + !white(left + width - 1, y);
            return marks <= mostMarks;
        };
        for (int y = 1; y + height <= window.height() && !corner; ++y)
            for (int x = 1; x + width <= window.width() && !corner; ++x)
                if (!white(x - 1, y + height / 2) && white(x, y + height / 2) && whiteEdges(x, y))
                    corner = QPoint(x, y);
        return corner.has_value();
    });
    if (!found)
        return false;
    Inside = Outer.topLeft() + *corner - listInside.topLeft();
    // No window has the X keyboard under Wine without a window manager:
    // keys go to the window under the pointer, which is put on the form's
    // empty panel, below the list.
    const QPoint empty = Inside + Scaled(QRect(200, 380, 1, 1), scale).topLeft();
    Xdotool({u"mousemove"_s, QString::number(empty.x()), QString::number(empty.y())});
    return true;
}

void TestWine::windowOpensAsDescribed()
{
    QProcess program;
    QVERIFY(Start(program));
    QCOMPARE(Xdotool({u"getwindowname"_s, WindowId}), Title);
    QCOMPARE(Outer, FormOuter);
    // Under Wine's own frame, as under Windows': its title bar above the form.
    QVERIFY2(Inside.y() - Outer.y() > 15, qPrintable(u"the form begins %1 pixels down"_s.arg(Inside.y() - Outer.y())));
    // The window's icon, which the task bar shows.
    QVERIFY(Run(u"xprop"_s, {u"-id"_s, WindowId, u"_NET_WM_ICON"_s}).contains(u"(32 x 32)"_s));
    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
}

void TestWine::commandsChangeTheList()
{
    QProcess program;
    QVERIFY(Start(program));
    Press(Wiederholen);
    // The button has taken the focus from the list, and with it the list's
    // focus mark.
    QImage linesA;
    QTRY_VERIFY([&] {
        linesA = GrabForm(ListInside);
        return Lines(linesA).count(Lines(linesA).first()) == Lines(linesA).size();
    }());

    Press(Zufallszeichen);
    QTRY_VERIFY(GrabForm(ListInside) != linesA);
    Xdotool({u"key"_s, u"alt+w"_s});
    QTRY_COMPARE(GrabForm(ListInside), linesA);

    // "Gleiche Elemente" opens the entry box; "Ü" typed and "Füllen" list it
    // in every line.
    const QImage closedBox = GrabForm(EditBox);
    Press(Gleiche);
    QTRY_VERIFY(GrabForm(EditBox) != closedBox);
    ClickAt(Inside + EditBox.center());
    Xdotool({u"key"_s, u"ctrl+a"_s});
    Xdotool({u"type"_s, u"Ü"_s});
    Press(Gleiche);
    QTRY_COMPARE(GrabForm(EditBox), closedBox);
    QTRY_VERIFY([&] {
        const QList<QImage> linesU = Lines(GrabForm(ListInside));
        return linesU.count(linesU.first()) == linesU.size() && linesU.first() != Lines(linesA).first();
    }());

    // With the box emptied, "Füllen" keeps the list and the open box.
    Press(Gleiche);
    QTRY_VERIFY(GrabForm(EditBox) != closedBox);
    ClickAt(Inside + EditBox.center());
    Xdotool({u"key"_s, u"ctrl+a"_s, u"BackSpace"_s});
    const QRect boxInside = EditBox.adjusted(3, 3, -3, -3);
    QTRY_VERIFY(InkColumns(GrabForm(boxInside)) <= 2);
    const QImage before = GrabForm(ListInside);
    Press(Gleiche);
    // The box has the focus back once the click has been handled: a letter
    // typed next shows in it, wider than its blinking cursor.
    Xdotool({u"type"_s, u"B"_s});
    QTRY_VERIFY(InkColumns(GrabForm(boxInside)) > 2);
    QCOMPARE(GrabForm(ListInside), before);

    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
}

void TestWine::closingEndsTheProgram_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Alt+C") << true;
    QTest::newRow("Schließen") << false;
}

void TestWine::closingEndsTheProgram()
{
    QFETCH(bool, byKey);
    QProcess program;
    QVERIFY(Start(program));
    if (byKey)
        Xdotool({u"key"_s, u"alt+c"_s});
    else
        Press(Schliessen);
    QVERIFY(EndedCleanly(program));
}

// The heading in a serif bold italic at its size, whole, in dark red; the
// buttons in a sans serif. Each is told from the other face by the width
// and height of its ink, which the fonts of the same metrics give here.
int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestWine test;
    return QTest::qExec(&test, argc, argv);
}
