#include "platform/Application.h"
#include "FormGeometry.h"
#include "X11Tools.h"

#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <utility>

// The Windows build as a Windows user meets it: the ZIP unpacked into a new
// Wine prefix, the program started from there, and its window seen and
// driven from outside, through the X server that Wine draws on.

using namespace Qt::StringLiterals;

namespace {

const QString Title = u"Feld mit Buchstaben füllen"_s;
// The list's lines inside its border, left of its scroll bar: twenty lines
// of 13 pixels.
const QRect ListInside(ControlRect("ListBox1").topLeft() + QPoint(2, 2), QSize(90, 260));
const QRect EditBox = ControlRect("Edit1");
const QRect Heading = ControlRect("Label1");
const char *const Zufallszeichen = "Button1", *const Gleiche = "Button3", *const Wiederholen = "BitBtn2",
                  *const Schliessen = "BitBtn1";

// The smallest rectangle of the pixels that differ clearly from the ground.
QRect Ink(const QImage &picture, QRgb ground)
{
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAbs(qRed(pixel) - qRed(ground)) + qAbs(qGreen(pixel) - qGreen(ground))
                    + qAbs(qBlue(pixel) - qBlue(ground)) > 192)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// How many columns of a picture hold dark ink.
int InkColumns(const QImage &picture)
{
    int columns = 0;
    for (int x = 0; x < picture.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < picture.height() && !ink; ++y)
            ink = qGray(picture.pixel(x, y)) < 96;
        columns += ink;
    }
    return columns;
}

// The ink of a text as this machine draws it in the given font.
QRect ExpectedInk(const QString &text, const QFont &font)
{
    QImage picture(600, 60, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    painter.end();
    return Ink(picture, qRgb(255, 255, 255));
}

QFont FormFont(const QString &family, int pixelSize, bool boldItalic)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
    return font;
}

// The lines of a list's inside, 13 pixels each, as pictures.
QList<QImage> Lines(const QImage &listInside)
{
    QList<QImage> lines;
    for (int top = 0; top + 13 <= listInside.height(); top += 13)
        lines.append(listInside.copy(0, top, listInside.width(), 13));
    return lines;
}

} // namespace

class TestWine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void folderHoldsWhatTheProgramLoads();
    void windowOpensAsDescribed();
    void commandsChangeTheList();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void fontsAreThoseOfTheForm();
    void qtSpeaksGermanFromTheFolder();
    void startsWithoutAWarning();

private:
    QProcessEnvironment WineEnvironment() const;
    void Wine(const QStringList &arguments) const;
    // Starts the program, waits for its window, and finds where the form's
    // inside begins on the screen.
    bool Start(QProcess &program, const QProcessEnvironment &extra = {});
    QImage GrabForm(const QRect &area) const { return Grab(Window, area.translated(Inside - Outer.topLeft())); }
    void Press(const char *button) const { ClickAt(ControlCentre(Inside, button)); }
    QImage ContextMenuOfTheBox();

    QTemporaryDir Scratch;
    QString Folder;
    QString Program;
    WId Window = 0;
    QString WindowId;
    QRect Outer;
    QPoint Inside;
};

QProcessEnvironment TestWine::WineEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"WINEPREFIX"_s, Scratch.filePath(u"prefix"_s));
    // Wine's own messages are not the program's.
    environment.insert(u"WINEDEBUG"_s, u"-all"_s);
    // No offer to download Wine's .NET and browser engine into the new prefix.
    environment.insert(u"WINEDLLOVERRIDES"_s, u"mscoree,mshtml="_s);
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

// A new prefix, as a fresh Windows account: Wine draws the frame itself, as
// Windows does, so that the X window is the whole window; and the prefix has
// the fonts of a Windows system under their Windows names, from the fonts
// with the same metrics.
void TestWine::initTestCase()
{
    QVERIFY(Scratch.isValid());
    QProcess unpack;
    unpack.setWorkingDirectory(Scratch.path());
    unpack.start(u"cmake"_s, {u"-E"_s, u"tar"_s, u"xf"_s, QStringLiteral(BUCHSTABENFELD_WINDOWS_ZIP)});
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
    const QString settings = u"Z:"_s + QStringLiteral(BUCHSTABENFELD_WINE_SETTINGS).replace(u'/', u'\\');
    Wine({u"regedit"_s, u"/S"_s, settings});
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

    QFile program(Program);
    QVERIFY(program.open(QIODevice::ReadOnly));
    const QByteArray bytes = program.readAll();
    const auto utf16 = [](const QString &text) {
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    const qsizetype name = bytes.indexOf(utf16(u"ProductName"_s) + QByteArray(2, '\0'));
    QVERIFY(name >= 0);
    QCOMPARE(bytes.indexOf(utf16(Title), name) - name, 26);
}

bool TestWine::Start(QProcess &program, const QProcessEnvironment &extra)
{
    QProcessEnvironment environment = WineEnvironment();
    environment.insert(extra);
    program.setProcessEnvironment(environment);
    program.start(u"wine"_s, {Program});
    if (!program.waitForStarted())
        return false;
    WindowId = FindWindow({u"--name"_s, u"^%1$"_s.arg(Title)});
    Window = WindowId.toULongLong();
    Outer = XGeometry(WindowId);
    // Once the form is painted, the list's white inside, framed and on the
    // grey panel, is its only large white area: where it begins tells where
    // the form begins under the frame, give or take the pixel of the focus
    // mark that may be drawn round its first line.
    std::optional<QPoint> corner;
    const bool found = QTest::qWaitFor([&] {
        const QImage window = Grab(Window, QRect(QPoint(0, 0), Outer.size()));
        const auto white = [&](int x, int y) { return window.pixel(x, y) == qRgb(255, 255, 255); };
        const int width = ListInside.width(), height = ListInside.height();
        const auto whiteEdges = [&](int left, int top) {
            int marks = 0;
            for (int x = left; x < left + width && marks <= 8; ++x)
                marks += !white(x, top) + !white(x, top + height - 1);
            for (int y = top; y < top + height && marks <= 8; ++y)
                marks += !white(left, y) + !white(left + width - 1, y);
            return marks <= 8;
        };
        for (int y = 1; y + height <= window.height() && !corner; ++y)
            for (int x = 1; x + width <= window.width() && !corner; ++x)
                if (!white(x - 1, y + height / 2) && white(x, y + height / 2) && whiteEdges(x, y))
                    corner = QPoint(x, y);
        return corner.has_value();
    });
    if (found)
        Inside = Outer.topLeft() + *corner - ListInside.topLeft();
    return found;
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
void TestWine::fontsAreThoseOfTheForm()
{
    QProcess program;
    QVERIFY(Start(program));
    const QImage heading = GrabForm(Heading);
    const QRgb face = heading.pixel(heading.width() - 1, heading.height() - 1);
    const QRect headingInk = Ink(heading, face);
    const QString headingText = u"Füllen eines Feldes der Mächtigkeit n mit Buchstaben"_s;
    const QRect serif = ExpectedInk(headingText, FormFont(u"Liberation Serif"_s, 19, true));
    const QRect sans = ExpectedInk(headingText, FormFont(u"Liberation Sans"_s, 19, true));
    QVERIFY(qAbs(serif.width() - sans.width()) > 20);
    QVERIFY2(qAbs(headingInk.width() - serif.width()) <= 4 && qAbs(headingInk.height() - serif.height()) <= 2,
             qPrintable(u"heading ink %1×%2, serif %3×%4"_s.arg(headingInk.width()).arg(headingInk.height())
                            .arg(serif.width()).arg(serif.height())));
    bool maroon = false;
    for (int y = 0; y < heading.height(); ++y)
        for (int x = 0; x < heading.width(); ++x)
            maroon |= heading.pixel(x, y) == qRgb(128, 0, 0);
    QVERIFY(maroon);

    const QImage button = GrabForm(QRect(ControlCentre({0, 0}, Zufallszeichen) - QPoint(60, 8), QSize(120, 16)));
    const QRect buttonInk = Ink(button, button.pixel(0, 0));
    const QRect sansCaption = ExpectedInk(u"Zufallszeichen"_s, FormFont(u"Liberation Sans"_s, 11, false));
    const QRect serifCaption = ExpectedInk(u"Zufallszeichen"_s, FormFont(u"Liberation Serif"_s, 11, false));
    QVERIFY(qAbs(sansCaption.width() - serifCaption.width()) > 4);
    QVERIFY2(qAbs(buttonInk.width() - sansCaption.width()) <= 2,
             qPrintable(u"caption ink %1, sans %2, serif %3"_s.arg(buttonInk.width()).arg(sansCaption.width())
                            .arg(serifCaption.width())));

    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
}

// The entry box's context menu, drawn by Qt: a picture of the screen where
// it opens.
QImage TestWine::ContextMenuOfTheBox()
{
    QProcess program;
    if (!Start(program))
        return {};
    const QImage closedBox = GrabForm(EditBox);
    Press(Gleiche);
    if (!QTest::qWaitFor([&] { return GrabForm(EditBox) != closedBox; }))
        return {};
    const QPoint click = Inside + EditBox.center();
    const QRect below(click + QPoint(2, 2), QSize(200, 160));
    const auto screen = [&] { return Grab(0, below); };
    const QImage without = screen();
    Xdotool({u"mousemove"_s, QString::number(click.x()), QString::number(click.y()), u"click"_s, u"3"_s});
    QImage menu;
    if (!QTest::qWaitFor([&] {
            menu = screen();
            return menu != without;
        }))
        return {};
    // Drawn in full: the same picture twice running.
    if (!QTest::qWaitFor([&] {
            const QImage again = screen();
            return std::exchange(menu, again) == again;
        }))
        return {};
    Xdotool({u"key"_s, u"Escape"_s, u"alt+c"_s});
    return EndedCleanly(program) ? menu : QImage();
}

// Qt's own texts, such as the entry box's context menu, are German: Qt
// finds its German translation in the folder's translations/, and with it
// taken away they are not.
void TestWine::qtSpeaksGermanFromTheFolder()
{
    const QImage german = ContextMenuOfTheBox();
    QVERIFY(!german.isNull());
    QDir folder(Folder);
    QVERIFY(folder.rename(u"translations"_s, u"translations.away"_s));
    const QImage untranslated = ContextMenuOfTheBox();
    QVERIFY(folder.rename(u"translations.away"_s, u"translations"_s));
    QVERIFY(!untranslated.isNull());
    QVERIFY(german != untranslated);
}

// A missing plugin or translation, or any other warning of Qt's, would be
// written to standard error, where Qt is told to write them.
void TestWine::startsWithoutAWarning()
{
    QProcessEnvironment environment;
    environment.insert(u"QT_FORCE_STDERR_LOGGING"_s, u"1"_s);
    QProcess program;
    QVERIFY(Start(program, environment));
    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestWine test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_wine.moc"
