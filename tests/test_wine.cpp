#include "platform/Application.h"
#include "Announcements.h"
#include "FormGeometry.h"
#include "X11Tools.h"

#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QPainter>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <QtMath>
#include <QtTest>

#include <cmath>
#include <optional>
#include <utility>

// The Windows build as a Windows user meets it: the ZIP unpacked into a new
// Wine prefix, or the MSI installed there, the program started from there,
// and its window seen and driven from outside, through the X server that
// Wine draws on, and read as a screen reader reads it, through UI Automation.

using namespace Qt::StringLiterals;

namespace {

const QString Title = u"Feld mit Buchstaben füllen"_s;
const QString WindowsBuild = QStringLiteral(BUCHSTABENFELD_WINDOWS_BUILD);
const QString Version = QStringLiteral(BUCHSTABENFELD_VERSION);
const QString Package = WindowsBuild + u"/buchstabenfeld-%1-win64"_s.arg(Version);
const QString UiaClient = WindowsBuild + u"/tests/wine/uia_client.exe"_s;
const QString Installed = u"drive_c/Program Files/Buchstabenfeld"_s;
const QString UninstallKey = u"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"_s;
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

// The widths of the words of a line of text: the runs of columns with ink,
// apart where at least gap columns without ink lie between them.
QList<int> WordWidths(const QImage &picture, QRgb ground, int gap)
{
    QList<int> words;
    int start = -1, blank = 0;
    for (int x = 0; x < picture.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < picture.height() && !ink; ++y) {
            const QRgb pixel = picture.pixel(x, y);
            ink = qAbs(qRed(pixel) - qRed(ground)) + qAbs(qGreen(pixel) - qGreen(ground))
                      + qAbs(qBlue(pixel) - qBlue(ground)) > 192;
        }
        if (ink) {
            if (start < 0 || blank >= gap) {
                words.append(0);
                start = x;
            }
            words.last() = x - start + 1;
            blank = 0;
        } else {
            ++blank;
        }
    }
    return words;
}

QString Numbers(const QList<int> &numbers)
{
    QStringList texts;
    for (const int number : numbers)
        texts.append(QString::number(number));
    return texts.join(u' ');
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

// A text as this machine draws it in the given font on a screen of the
// given density, and its ink.
QImage ExpectedPicture(const QString &text, const QFont &font, int logPixels = 96)
{
    QImage picture(900, 90, QImage::Format_RGB32);
    picture.setDotsPerMeterX(qRound(logPixels / 0.0254));
    picture.setDotsPerMeterY(qRound(logPixels / 0.0254));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    painter.end();
    return picture;
}

QRect ExpectedInk(const QString &text, const QFont &font, int logPixels = 96)
{
    return Ink(ExpectedPicture(text, font, logPixels), qRgb(255, 255, 255));
}

QFont FormFont(const QString &family, int pixelSize, bool boldItalic)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
    return font;
}

// A rectangle of the form at 96 dpi, on a screen of the given scale.
QRect Scaled(const QRect &rect, qreal scale)
{
    return QRectF(QPointF(rect.topLeft()) * scale, QSizeF(rect.size()) * scale).toRect();
}

// The tops of the lines of a list: the rows of dark ink below at least two
// rows without, from the top down; ink at the top edge may be a line cut.
QList<int> InkRowTops(const QImage &picture)
{
    QList<int> tops;
    int blankAbove = 0;
    for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < picture.width() && !ink; ++x)
            ink = qGray(picture.pixel(x, y)) < 96;
        if (ink && blankAbove >= 2)
            tops.append(y);
        blankAbove = ink ? 0 : blankAbove + 1;
    }
    return tops;
}

// A path of this machine as Wine's programs see it, on the drive Z:.
QString WindowsPath(const QString &path)
{
    return u"Z:"_s + QString(path).replace(u'/', u'\\');
}

// An element of the window as a UI Automation client reads it.
struct TUiaElement
{
    int Depth;
    QString Type;
    QString Name;
    bool Offscreen;
};

// The elements of one kind, by name, that are shown.
QStringList Shown(const QList<TUiaElement> &elements, const QString &type)
{
    QStringList names;
    for (const TUiaElement &element : elements)
        if (element.Type == type && !element.Offscreen)
            names.append(element.Name);
    return names;
}

// The sections of a registry export: each key with its values.
QMap<QString, QString> RegistryKeys(const QString &exported)
{
    QMap<QString, QString> keys;
    QString key;
    for (const QString &line : exported.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']'))
            key = trimmed.mid(1, trimmed.size() - 2);
        else if (!key.isEmpty() && !trimmed.isEmpty())
            keys[key] += trimmed + u'\n';
    }
    return keys;
}

// A UI Automation client that follows the focus, as a screen reader does,
// and what Windows has told it so far.
class TFocusFollower
{
public:
    TFocusFollower(const QProcessEnvironment &wine, const QString &client)
    {
        Process.setProcessEnvironment(wine);
        Process.start(u"wine"_s, {client, u"follow"_s, Title});
    }

    bool Listening()
    {
        return QTest::qWaitFor([this] { return Lines().value(0) == u"listening"; }, 20000);
    }

    // The elements that took the focus, as "type name".
    QStringList Focused()
    {
        QStringList focused;
        for (const QString &line : Lines())
            if (line.startsWith(u"focus: "_s))
                focused.append(line.mid(7));
        return focused;
    }

    bool End()
    {
        Process.closeWriteChannel();
        return EndedCleanly(Process);
    }

private:
    // The whole lines told so far.
    QStringList Lines()
    {
        Told += QString::fromUtf8(Process.readAllStandardOutput());
        return Told.left(Told.lastIndexOf(u'\n') + 1).split(u'\n', Qt::SkipEmptyParts);
    }

    QProcess Process;
    QString Told;
};

// The lines of a list's inside, each as high as the form's, as pictures.
QList<QImage> Lines(const QImage &listInside)
{
    QList<QImage> lines;
    for (int top = 0; top + FormLineHeight <= listInside.height(); top += FormLineHeight)
        lines.append(listInside.copy(0, top, listInside.width(), FormLineHeight));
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
    void scaledWindowIsWhole_data();
    void scaledWindowIsWhole();
    void qtSpeaksGermanFromTheFolder();
    void startsWithoutAWarning();
    void msiInstallsSilently();
    void msiReplacesAndUninstallsSilently();
    void screenReaderReadsTheWindow();
    void focusIsFollowed();
    void listIsReadLineByLine();
    void commandsAreAnnouncedOnce();

private:
    // Which uiautomationcore.dll the program loads: Wine's own ("b"), which
    // serves UI Automation clients, or the stand-in that records ("n").
    QProcessEnvironment WineEnvironment(const QString &automation = u"b"_s) const;
    void Wine(const QStringList &arguments) const;
    // Runs a Windows program while others go on, and gives its output.
    QString WineOutput(const QStringList &arguments, int *status = nullptr, QString *error = nullptr) const;
    // Starts the program, waits for its window, and finds where the form's
    // inside begins on the screen.
    bool Start(QProcess &program, const QProcessEnvironment &extra = {}, const QString &path = {}, qreal scale = 1);
    QImage GrabForm(const QRect &area) const { return Grab(Window, area.translated(Inside - Outer.topLeft())); }
    void Press(const char *button) const { ClickAt(ControlCentre(Inside, button)); }
    QImage ContextMenuOfTheBox();
    QList<TUiaElement> ReadWindow() const;
    QString ExportRegistry(const QString &key) const;
    QStringList OurUninstallEntries() const;
    QStringList StartMenuEntries() const;
    QStringList Recorded() const;

    QTemporaryDir Scratch;
    QString Prefix;
    QString Folder;
    QString Program;
    WId Window = 0;
    QString WindowId;
    QRect Outer;
    QPoint Inside;
    // What the UI Automation client read last, to show where a check fails.
    mutable QString LastRead;
};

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
    // Wine's rasteriser and FreeType here draw a line of it up to 2 % apart
    // in width, less than a pixel of the font's size.
    QVERIFY2(qAbs(headingInk.width() - serif.width()) * 50 <= serif.width()
                 && qAbs(headingInk.width() - serif.width()) * 3 < qAbs(headingInk.width() - sans.width())
                 && qAbs(headingInk.height() - serif.height()) <= 2,
             qPrintable(u"heading ink %1×%2, serif %3×%4, sans %5"_s.arg(headingInk.width()).arg(headingInk.height())
                            .arg(serif.width()).arg(serif.height()).arg(sans.width())));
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

void TestWine::scaledWindowIsWhole_data()
{
    QTest::addColumn<int>("logPixels");
    QTest::addColumn<bool>("windowsFaces");

    for (const bool windowsFaces : {true, false}) {
        const char *faces = windowsFaces ? "Windows' faces" : "only the twins";
        for (const int logPixels : {96, 120, 144}) {
            if (logPixels != 96 || !windowsFaces)
                QTest::addRow("%d %%, %s", logPixels * 100 / 96, faces) << logPixels << windowsFaces;
        }
    }
}

// As a school laptop runs it: scaled to 125 or 150 %, unpacked below a user
// name with an umlaut and a space, with the faces of a Windows system or,
// as on a Wine without them, only the fonts of their metrics under their
// own names. The window scales as a whole: its outer size, its lines, its
// heading whole in the serif, its buttons in the sans serif; it fills and
// Alt+C ends it.
void TestWine::scaledWindowIsWhole()
{
    QFETCH(int, logPixels);
    QFETCH(bool, windowsFaces);
    const qreal scale = logPixels / 96.0;

    const auto restore = qScopeGuard([this] {
        Wine({u"reg"_s, u"add"_s, u"HKCU\\Control Panel\\Desktop"_s, u"/v"_s, u"LogPixels"_s, u"/t"_s, u"REG_DWORD"_s,
              u"/d"_s, u"96"_s, u"/f"_s});
        Wine({u"regedit"_s, u"/S"_s, WindowsPath(QStringLiteral(BUCHSTABENFELD_WINE_SETTINGS))});
    });
    Wine({u"reg"_s, u"add"_s, u"HKCU\\Control Panel\\Desktop"_s, u"/v"_s, u"LogPixels"_s, u"/t"_s, u"REG_DWORD"_s,
          u"/d"_s, QString::number(logPixels), u"/f"_s});
    if (!windowsFaces)
        Wine({u"reg"_s, u"delete"_s, u"HKCU\\Software\\Wine\\Fonts\\Replacements"_s, u"/f"_s});

    const QString programs = Prefix + u"/drive_c/users/Jürgen Müller/Eigene Programme"_s;
    if (!QFileInfo::exists(programs)) {
        QVERIFY(QDir().mkpath(programs));
        QProcess unpack;
        unpack.setWorkingDirectory(programs);
        unpack.start(u"cmake"_s, {u"-E"_s, u"tar"_s, u"xf"_s, Package + u".zip"_s});
        QVERIFY(unpack.waitForFinished() && unpack.exitCode() == 0);
    }
    QProcess program;
    QVERIFY(Start(program, {}, programs + u'/' + QFileInfo(Folder).fileName() + u"/buchstabenfeld.exe"_s, scale));
    const auto ends = qScopeGuard([&] {
        Xdotool({u"key"_s, u"alt+c"_s});
        QVERIFY(EndedCleanly(program));
    });

    // Scaled as a whole from its place and outer size, and all of it on the
    // screen.
    const QString outer = u"%1,%2 %3×%4"_s.arg(Outer.x()).arg(Outer.y()).arg(Outer.width()).arg(Outer.height());
    const QRectF described(QPointF(FormOuter.topLeft()) * scale, QSizeF(FormOuter.size()) * scale);
    QVERIFY2(qAbs(Outer.width() - described.width()) <= 6 && qAbs(Outer.height() - described.height()) <= 6,
             qPrintable(outer));
    QVERIFY2(QGuiApplication::primaryScreen()->geometry().contains(Outer), qPrintable(outer));

    // Its lines as high as 13 pixels scaled, give or take the pixel that
    // rounding leaves; seen below the first, round which the focus mark may
    // be drawn.
    const QRect list = Scaled(ListInside.adjusted(0, 14, 0, 0), scale).adjusted(1, 1, -1, -1);
    const QList<int> tops = InkRowTops(GrabForm(list));
    QVERIFY2(tops.size() >= 10, qPrintable(QString::number(tops.size())));
    for (qsizetype line = 1; line < tops.size(); ++line) {
        const int height = tops[line] - tops[line - 1];
        QVERIFY2(height >= std::floor(FormLineHeight * scale) && height <= std::ceil(FormLineHeight * scale),
                 qPrintable(u"line %1: %2 pixels"_s.arg(line).arg(height)));
    }

    // The heading whole in the serif: as wide as this machine draws it, and
    // ending in its whole last word; seen on the panel to its right edge, as
    // far as a text cut or drawn too wide would reach. Qt lays a text out at
    // its size before the scale, each letter rounded to whole pixels there,
    // and then scales it: so is it drawn here.
    const QString headingText = u"Füllen eines Feldes der Mächtigkeit n mit Buchstaben"_s;
    const QImage heading = GrabForm(Scaled(QRect(Heading.left() - 4, Heading.top() - 2, 601 - 8 - Heading.left(),
                                                 Heading.height() + 4), scale));
    const QRgb face = heading.pixel(heading.width() - 1, heading.height() - 1);
    const QFont serifHeading(u"Liberation Serif"_s, 14, QFont::Bold, true);
    const int headingWidth = Ink(heading, face).width();
    const int serifWidth = qRound(ExpectedInk(headingText, serifHeading).width() * scale);
    const int gap = qRound(3 * scale);
    const QList<int> words = WordWidths(heading, face, gap);
    const int lastWord = qRound(ExpectedInk(u"Buchstaben"_s, serifHeading).width() * scale);
    QVERIFY2(qAbs(headingWidth - serifWidth) * 50 <= serifWidth && !words.isEmpty()
                 && qAbs(words.last() - lastWord) * 10 <= lastWord,
             qPrintable(u"heading %1 pixels wide, its words %2; in the serif %3, its last word %4"_s.arg(headingWidth)
                            .arg(Numbers(words)).arg(serifWidth).arg(lastWord)));

    // The buttons' captions in the sans serif, seen inside the button's
    // edges.
    const QImage caption = GrabForm(Scaled(QRect(ControlCentre({0, 0}, Zufallszeichen) - QPoint(60, 8), QSize(120, 16)), scale));
    const QRect captionInk = Ink(caption, caption.pixel(0, 0));
    const int sans = qRound(ExpectedInk(u"Zufallszeichen"_s, QFont(u"Liberation Sans"_s, 8)).width() * scale);
    const int serif = qRound(ExpectedInk(u"Zufallszeichen"_s, QFont(u"Liberation Serif"_s, 8)).width() * scale);
    QVERIFY2(qAbs(captionInk.width() - sans) * 3 < qAbs(captionInk.width() - serif),
             qPrintable(u"caption ink %1, sans %2, serif %3"_s.arg(captionInk.width()).arg(sans).arg(serif)));

    // A fill.
    const QImage before = GrabForm(list);
    ClickAt(Inside + Scaled(ControlRect(Zufallszeichen), scale).center());
    QTRY_VERIFY(GrabForm(list) != before);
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

QString TestWine::ExportRegistry(const QString &key) const
{
    const QString file = Scratch.filePath(u"export.reg"_s);
    QFile::remove(file);
    Wine({u"regedit"_s, u"/E"_s, WindowsPath(file), key});
    QFile exported(file);
    if (!exported.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder utf16(QStringDecoder::Utf16LE);
    return utf16(exported.readAll());
}

// The keys under the installed programs that name this program.
QStringList TestWine::OurUninstallEntries() const
{
    QStringList entries;
    const QMap<QString, QString> keys = RegistryKeys(ExportRegistry(UninstallKey));
    for (auto key = keys.cbegin(); key != keys.cend(); ++key)
        if (key.value().contains(u"\"DisplayName\"=\"%1\""_s.arg(Title)))
            entries.append(key.value());
    return entries;
}

// The program's shortcuts in the Start menu: every user's, or, where Wine
// puts those of a package for every user, the installing user's.
QStringList TestWine::StartMenuEntries() const
{
    const QString shortcut = u"/Microsoft/Windows/Start Menu/Programs/%1.lnk"_s.arg(Title);
    QStringList places{Prefix + u"/drive_c/ProgramData"_s + shortcut};
    const QDir users(Prefix + u"/drive_c/users"_s);
    for (const QString &user : users.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        places.append(users.filePath(user) + u"/AppData/Roaming"_s + shortcut);
    QStringList entries;
    for (const QString &place : places)
        if (QFileInfo::exists(place))
            entries.append(place);
    return entries;
}

// The school's way: msiexec installs it silently for every user of the
// machine, with a Start-menu entry and an entry under the installed
// programs; the program installed opens its window as from the ZIP.
void TestWine::msiInstallsSilently()
{
    int status = -1;
    WineOutput({u"msiexec"_s, u"/i"_s, WindowsPath(Package + u".msi"_s), u"/qn"_s}, &status);
    QCOMPARE(status, 0);

    const auto files = [](const QString &folder) {
        QStringList files;
        QDirIterator walk(folder, QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext())
            files.append(QDir(folder).relativeFilePath(walk.next()));
        files.sort();
        return files;
    };
    const QString installed = Prefix + u'/' + Installed;
    QCOMPARE(files(installed), files(Folder));
    QFile program(installed + u"/buchstabenfeld.exe"_s), unpacked(Program);
    QVERIFY(program.open(QIODevice::ReadOnly) && unpacked.open(QIODevice::ReadOnly));
    QVERIFY(program.readAll() == unpacked.readAll());

    // For every user: Wine puts the shortcut in the installing user's Start
    // menu all the same.
    QVERIFY(Run(u"msiinfo"_s, {u"export"_s, Package + u".msi"_s, u"Property"_s})
                .contains(QRegularExpression(u"\nALLUSERS\t1\r?\n"_s)));
    const QStringList shortcuts = StartMenuEntries();
    QCOMPARE(shortcuts.size(), 1);
    QFile shortcut(shortcuts.first());
    QVERIFY(shortcut.open(QIODevice::ReadOnly));
    const QByteArray link = shortcut.readAll();
    const QString target = u"Buchstabenfeld\\buchstabenfeld.exe"_s;
    QVERIFY(link.contains(target.toLatin1())
            || link.contains(QByteArray(reinterpret_cast<const char *>(target.utf16()), target.size() * 2)));

    const QStringList entries = OurUninstallEntries();
    QCOMPARE(entries.size(), 1);
    for (const QString &value : {u"\"DisplayVersion\"=\"%1\""_s.arg(Version),
                                 u"\"Publisher\"=\"Feld mit Buchstaben füllen developers\""_s})
        QVERIFY2(entries.first().contains(value), qPrintable(entries.first()));
    // The icon beside the entry is the product's, which Windows Installer
    // keeps with its own record of the product.
    QString productIcon;
    const QMap<QString, QString> products =
        RegistryKeys(ExportRegistry(u"HKEY_LOCAL_MACHINE\\Software\\Classes\\Installer\\Products"_s));
    for (const QString &product : products)
        if (product.contains(u"\"ProductName\"=\"%1\""_s.arg(Title)))
            productIcon = QRegularExpression(u"\"ProductIcon\"=\"C:(.+\\.ico)\""_s).match(product).captured(1);
    QFile icon(Prefix + u"/drive_c"_s + productIcon.replace(u"\\\\"_s, u"/"_s));
    QVERIFY2(!productIcon.isEmpty() && icon.open(QIODevice::ReadOnly), qPrintable(icon.fileName()));
    QCOMPARE(icon.read(4), QByteArray("\0\0\1\0", 4));

    QProcess started;
    QVERIFY(Start(started, {}, u"C:\\Program Files\\Buchstabenfeld\\buchstabenfeld.exe"_s));
    QCOMPARE(Outer, FormOuter);
    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(started));
}

// The same version installed again, and then a newer one, each leave one
// copy; uninstalling leaves none of the program's files, Start-menu entry
// or registry keys.
void TestWine::msiReplacesAndUninstallsSilently()
{
    const auto install = [this](const QStringList &arguments) {
        int status = -1;
        WineOutput(QStringList{u"msiexec"_s} + arguments + QStringList{u"/qn"_s}, &status);
        return status;
    };
    QCOMPARE(install({u"/i"_s, WindowsPath(Package + u".msi"_s)}), 0);
    QCOMPARE(install({u"/i"_s, WindowsPath(Package + u".msi"_s)}), 0);
    QCOMPARE(OurUninstallEntries().size(), 1);

    // A newer package: the same source but for its version.
    const QVersionNumber current = QVersionNumber::fromString(Version);
    const QString newer = QVersionNumber(current.majorVersion() + 1, 0, 0).toString();
    QFile source(WindowsBuild + u"/buchstabenfeld.wxs"_s), newerSource(Scratch.filePath(u"newer.wxs"_s));
    QVERIFY(source.open(QIODevice::ReadOnly) && newerSource.open(QIODevice::WriteOnly));
    const QByteArray text = source.readAll();
    QVERIFY(text.contains("Version=\"" + Version.toLatin1() + '"'));
    newerSource.write(QByteArray(text).replace("Version=\"" + Version.toLatin1() + '"',
                                               "Version=\"" + newer.toLatin1() + '"'));
    newerSource.close();
    const QString newerPackage = Scratch.filePath(u"newer.msi"_s);
    Run(u"wixl"_s, {u"--arch"_s, u"x64"_s, u"-D"_s, u"SourceDir="_s + WindowsBuild + u"/msi-files"_s, u"-D"_s,
                    u"Win64=yes"_s, u"-o"_s, newerPackage, newerSource.fileName(), WindowsBuild + u"/files.wxs"_s});
    QCOMPARE(install({u"/i"_s, WindowsPath(newerPackage)}), 0);
    const QStringList entries = OurUninstallEntries();
    QCOMPARE(entries.size(), 1);
    QVERIFY2(entries.first().contains(u"\"DisplayVersion\"=\"%1\""_s.arg(newer)), qPrintable(entries.first()));
    QVERIFY(QFile::exists(Prefix + u'/' + Installed + u"/buchstabenfeld.exe"_s));

    QCOMPARE(install({u"/x"_s, WindowsPath(newerPackage)}), 0);
    QVERIFY(!QFileInfo::exists(Prefix + u'/' + Installed));
    QCOMPARE(StartMenuEntries(), QStringList());
    QCOMPARE(OurUninstallEntries(), QStringList());
    for (const QString &key : {u"HKEY_LOCAL_MACHINE\\Software"_s, u"HKEY_CURRENT_USER\\Software"_s}) {
        const QString exported = ExportRegistry(key);
        QVERIFY(exported.contains(u"Microsoft"_s));
        QVERIFY2(!exported.contains(u"Buchstaben"_s, Qt::CaseInsensitive), qPrintable(key));
    }
}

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
    QCOMPARE(Shown(elements, u"list"_s), QStringList{u"Feldelemente"_s});
    QStringList shown = ListItems(elements);
    // Twenty lines and the top of the next fit in the list.
    QCOMPARE(shown, QStringList(21, u"A"_s));
    QCOMPARE(Shown(elements, u"edit"_s), QStringList());

    Press(Zufallszeichen);
    QTRY_VERIFY_WITH_TIMEOUT((shown = ListItems(ReadWindow())) != QStringList(21, u"A"_s), 20000);
    QCOMPARE(shown.size(), 21);
    QCOMPARE(shown.filter(QRegularExpression(u"^[A-Z]$"_s)), shown);

    Press(Gleiche);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(elements = ReadWindow(), u"button"_s).contains(u"Füllen"_s), 20000);
    QCOMPARE(Shown(elements, u"edit"_s), QStringList{u"Zeichen für gleiche Elemente"_s});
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
        QTRY_COMPARE_WITH_TIMEOUT(follower.Focused().value(order.indexOf(next)), next, 20000);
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
    QTRY_VERIFY_WITH_TIMEOUT((shown = ListItems(ReadWindow())) != QStringList(21, u"A"_s), 20000);

    TFocusFollower follower(WineEnvironment(), UiaClient);
    QVERIFY(follower.Listening());
    const auto linesHeard = [&follower] { return follower.Focused().filter(QRegularExpression(u"^listitem "_s)); };
    // From the button just pressed back to the list, on its first line.
    Xdotool({u"key"_s, u"shift+Tab"_s});
    QTRY_COMPARE_WITH_TIMEOUT(linesHeard().size(), 1, 20000);
    for (int line = 1; line <= 100; ++line) {
        Xdotool({u"key"_s, u"Down"_s});
        QTRY_VERIFY_WITH_TIMEOUT(linesHeard().size() > line, 20000);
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
        QTRY_VERIFY2_WITH_TIMEOUT(Recorded().size() > patterns.size(), step.Name, 10000);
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

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestWine test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_wine.moc"
