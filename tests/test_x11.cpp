#include "FormFixture.h"
#include "platform/Application.h"
#include "platform/Label.h"
#include "X11Program.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The window on a real X server, driven by real X input from xdotool, and
// the program itself as a user starts it.

namespace {

void ClickOn(QWidget *widget)
{
    ClickAt(widget->mapToGlobal(widget->rect().center()));
}

// The name of an X display where no server runs.
QString GoneXDisplay()
{
    int number = 90;
    while (QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(number)) || QFile::exists(u"/tmp/.X%1-lock"_s.arg(number)))
        ++number;
    return u":%1"_s.arg(number);
}

// A socket that a Wayland compositor would listen on, and that takes
// connections without answering them.
class TListeningSocket
{
public:
    explicit TListeningSocket(const QString &path) : Socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (Socket < 0 || name.size() >= qsizetype(sizeof address.sun_path))
            qFatal("no socket for %s", qPrintable(path));
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        if (::bind(Socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::listen(Socket, 4) != 0)
            qFatal("cannot listen on %s", qPrintable(path));
    }
    ~TListeningSocket() { ::close(Socket); }
    TListeningSocket(const TListeningSocket &) = delete;
    TListeningSocket &operator=(const TListeningSocket &) = delete;

private:
    int Socket;
};

} // namespace

class TestX11 : public QObject
{
    Q_OBJECT

private slots:
    void clicksAndKeysReachTheHandlers();
    void programOpensAndAltCEndsIt();
    void schliessenEndsTheProgram();
    void keysWorkRightAfterStart();
    void windowStaysOnSmallScaledScreen();
    void unreachableDisplayGetsAClearWord_data();
    void unreachableDisplayGetsAClearWord();
    void windowOpensOnTheDisplayGiven_data();
    void windowOpensOnTheDisplayGiven();
    void windowClassMatchesDesktopEntry();
    void headingReadsOnAnyPalette_data();
    void headingReadsOnAnyPalette();
};

void TestX11::clicksAndKeysReachTheHandlers()
{
    TFormFixture window;
    window.Random.Script(QList<int>(101, 1));
    QCOMPARE(XGeometry(QString::number(window.Form.winId())), FormOuter);

    ClickOn(window.Button(u"Button1"_s));
    QTRY_COMPARE(window.Describe(), FormWords::Caption("Button3") + u"|hidden|101×B"_s);

    ClickOn(window.Button(u"Button3"_s));
    QTRY_COMPARE(window.Describe(), FormWords::BoxOpenCaption + u"|shown|101×B"_s);
    ClickOn(window.Edit());
    QTRY_COMPARE(QApplication::focusWidget(), window.Edit());
    Xdotool({u"key"_s, u"BackSpace"_s});
    Xdotool({u"type"_s, u"xy"_s});
    QTRY_COMPARE(window.Edit()->text(), u"xy"_s);
    ClickOn(window.Button(u"Button3"_s));
    QTRY_COMPARE(window.Describe(), FormWords::FilledCaption + u"|hidden|101×x"_s);

    Xdotool({u"key"_s, u"alt+w"_s});
    QTRY_COMPARE(window.Describe(), FormWords::FilledCaption + u"|hidden|101×A"_s);
}

void TestX11::programOpensAndAltCEndsIt()
{
    QProcess program;
    const QString windowId = StartAndFind(program);
    QCOMPARE(Xdotool({u"getwindowname"_s, windowId}), Title);
    const QRect outer = XGeometry(windowId);
    QCOMPARE(outer, FormOuter);

    // The list at its place on the screen: "Zufallszeichen" changes it and
    // "Wiederholen" brings back what it showed before.
    const WId window = windowId.toULongLong();
    const QRect list = ControlRect("ListBox1");
    const QPoint wiederholen = ControlCentre(outer.topLeft(), "BitBtn2");
    const QPoint zufallszeichen = ControlCentre(outer.topLeft(), "Button1");
    // The list's white ground shows once the window has been painted.
    QTRY_VERIFY(Grab(window, list).pixelColor(60, 200) == Qt::white);
    // Its lines are compared below the first: the focus mark on the first
    // line comes and goes with the keyboard, at a moment of its own (a
    // button takes the focus as it is pressed, and fills as it is
    // released), and is no part of what a fill shows.
    const QRect lines = list.adjusted(0, 2 + 13 + 1, 0, 0);
    const QImage startLines = Grab(window, lines);
    ClickAt(zufallszeichen);
    QTRY_VERIFY(Grab(window, lines) != startLines);
    const QImage randomLines = Grab(window, lines);
    ClickAt(wiederholen);
    QTRY_VERIFY(Grab(window, lines) != randomLines);
    const QImage linesA = Grab(window, lines);
    QCOMPARE(linesA, startLines);
    ClickAt(zufallszeichen);
    QTRY_VERIFY(Grab(window, lines) != linesA);
    ClickAt(wiederholen);
    QTRY_VERIFY(Grab(window, lines) == linesA);

    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
}

void TestX11::schliessenEndsTheProgram()
{
    QProcess program;
    StartAndFind(program);
    ClickAt(ControlCentre(FormOuter.topLeft(), "BitBtn1"));
    QVERIFY(EndedCleanly(program));
}

void TestX11::keysWorkRightAfterStart()
{
    QVERIFY(AltCEndsTheProgramRightAfterStart());
}

// Scaled by one and a half, a 1024×768 screen is 683×512 pixels at 96 dpi:
// too small for the window at its place, so the window moves up and left
// until all of it, title bar and buttons, is on the screen.
void TestX11::windowStaysOnSmallScaledScreen()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(screen, QSize(1024, 768));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_SCALE_FACTOR"_s, u"1.5"_s);
    QProcess program;
    const QString windowId = StartAndFind(program, environment);
    const QRect outer = XGeometry(windowId);
    QVERIFY2(QRect(QPoint(0, 0), screen).contains(outer),
             qPrintable(u"%1,%2 %3×%4"_s.arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())));
    QVERIFY(outer.width() >= FormOuter.width() * 3 / 2 - 1 && outer.height() >= FormOuter.height() * 3 / 2 - 1);
    QVERIFY(outer.right() >= screen.width() - 2 && outer.bottom() >= screen.height() - 2);
    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
}

void TestX11::unreachableDisplayGetsAClearWord_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("sentence");

    const QString goneX = GoneXDisplay();
    const QString noX = u"DISPLAY="_s + goneX;
    const QString liveX = u"DISPLAY="_s + qEnvironmentVariable("DISPLAY");
    const QString noWayland = u"WAYLAND_DISPLAY=wayland-gone"_s;
    const QString tried = u"buchstabenfeld: Keine grafische Anzeige antwortet: %1. Bitte in einer laufenden "
                          u"grafischen Sitzung starten oder DISPLAY (X11) bzw. WAYLAND_DISPLAY (Wayland) auf eine "
                          u"laufende Anzeige setzen."_s;
    const QString xServer = u"X11 auf „%1“"_s.arg(goneX);
    const QString compositor = u"Wayland auf „wayland-gone“"_s;

    QTest::newRow("no display named")
        << QStringList{} << QStringList{}
        << u"buchstabenfeld: Keine grafische Anzeige gefunden. Bitte in einer grafischen Sitzung starten oder "
           u"DISPLAY (X11) bzw. WAYLAND_DISPLAY (Wayland) setzen."_s;
    QTest::newRow("X server gone") << QStringList{noX} << QStringList{}
                                   << tried.arg(xServer + u" (DISPLAY)"_s);
    QTest::newRow("compositor gone") << QStringList{noWayland} << QStringList{}
                                     << tried.arg(compositor + u" (WAYLAND_DISPLAY)"_s);
    QTest::newRow("both gone") << QStringList{noX, noWayland} << QStringList{}
                               << tried.arg(xServer + u" (DISPLAY), "_s + compositor + u" (WAYLAND_DISPLAY)"_s);
    QTest::newRow("X11 chosen by QT_QPA_PLATFORM")
        << QStringList{noX, u"QT_QPA_PLATFORM=xcb"_s} << QStringList{}
        << tried.arg(xServer) + u" Gewählt mit QT_QPA_PLATFORM=xcb."_s;
    QTest::newRow("X11 then Wayland chosen by QT_QPA_PLATFORM")
        << QStringList{noX, noWayland, u"QT_QPA_PLATFORM=xcb;wayland"_s} << QStringList{}
        << tried.arg(xServer + u", "_s + compositor) + u" Gewählt mit QT_QPA_PLATFORM=xcb;wayland."_s;
    QTest::newRow("Wayland chosen by -platform, over QT_QPA_PLATFORM")
        << QStringList{noWayland, u"QT_QPA_PLATFORM=xcb"_s} << QStringList{u"-platform"_s, u"wayland"_s}
        << tried.arg(compositor) + u" Gewählt mit -platform wayland."_s;
    QTest::newRow("X11 display given by -display")
        << QStringList{u"QT_QPA_PLATFORM=xcb"_s} << QStringList{u"-display"_s, goneX}
        << tried.arg(xServer) + u" Gewählt mit QT_QPA_PLATFORM=xcb."_s;
    // The X server named on Qt's command line is the one Qt would take, so
    // it is the one asked; where it is gone, no other stands in for it.
    QTest::newRow("-display gone, DISPLAY answering")
        << QStringList{liveX} << QStringList{u"-display"_s, goneX} << tried.arg(xServer + u" (-display)"_s);
    QTest::newRow("-display gone, a compositor listening")
        << QStringList{u"WAYLAND_DISPLAY=wayland-listening"_s} << QStringList{u"-display"_s, goneX}
        << tried.arg(xServer + u" (-display)"_s);
    QTest::newRow("-display gone, chosen by -platform")
        << QStringList{liveX} << QStringList{u"-platform"_s, u"xcb"_s, u"-display"_s, goneX}
        << tried.arg(xServer) + u" Gewählt mit -platform xcb."_s;
}

// Where nothing answers, the program says so in German and ends with a plain
// failure, before Qt would abort with its own words.
void TestX11::unreachableDisplayGetsAClearWord()
{
    QFETCH(QStringList, variables);
    QFETCH(QStringList, arguments);
    QFETCH(QString, sentence);

    const QTemporaryDir runtimeDir;
    QVERIFY(runtimeDir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"WAYLAND_SOCKET"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeDir.path());
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    const TListeningSocket compositor(runtimeDir.filePath(u"wayland-listening"_s));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BUCHSTABENFELD_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(SlowStepLimit));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QStringList lines = QString::fromUtf8(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, QStringList{sentence});
    QVERIFY(program.readAllStandardOutput().isEmpty());
}

void TestX11::windowOpensOnTheDisplayGiven_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("displayAsArgument");

    const QString noX = u"DISPLAY="_s + GoneXDisplay();
    // As on Windows and macOS, where neither variable is ever set, the
    // window system Qt is given is taken.
    QTest::newRow("-display alone") << QStringList{} << true;
    QTest::newRow("-display with QT_QPA_PLATFORM") << QStringList{u"QT_QPA_PLATFORM=xcb"_s} << true;
    QTest::newRow("-display over a DISPLAY that is gone") << QStringList{noX} << true;
    QTest::newRow("-display over a DISPLAY that is gone, with QT_QPA_PLATFORM")
        << QStringList{noX, u"QT_QPA_PLATFORM=xcb"_s} << true;
    QTest::newRow("DISPLAY over a compositor that is gone")
        << QStringList{u"DISPLAY="_s + qEnvironmentVariable("DISPLAY"), u"WAYLAND_DISPLAY=wayland-gone"_s} << false;
}

// The window opens on this X server, wherever it was named, and at its place.
void TestX11::windowOpensOnTheDisplayGiven()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, displayAsArgument);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString display = environment.value(u"DISPLAY"_s);
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"WAYLAND_SOCKET"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess program;
    const QString windowId =
        StartAndFind(program, environment, displayAsArgument ? QStringList{u"-display"_s, display} : QStringList{});
    QCOMPARE(XGeometry(windowId), FormOuter);
    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
}

// A dock matches the running window to the desktop entry, and so shows
// the program's own icon, by the window's class.
void TestX11::windowClassMatchesDesktopEntry()
{
    QFile entry(QStringLiteral(BUCHSTABENFELD_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QRegularExpressionMatch wmClass =
        QRegularExpression(u"^StartupWMClass=(.+)$"_s, QRegularExpression::MultilineOption).match(QString::fromUtf8(entry.readAll()));
    QVERIFY(wmClass.hasMatch());

    QProcess program;
    const QString windowId = StartAndFind(program);
    const QString property = Run(u"xprop"_s, {u"-id"_s, windowId, u"WM_CLASS"_s}).trimmed();
    QCOMPARE(property, u"WM_CLASS(STRING) = \"buchstabenfeld\", \"%1\""_s.arg(wmClass.captured(1)));
    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
}

void TestX11::headingReadsOnAnyPalette_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("dark");
    QTest::newRow("the toolkit's light palette") << QString() << false;
    QTest::newRow("GTK's Adwaita dark") << u"Adwaita:dark"_s << true;
}

// The heading's text against the window's colour, as the screen shows it:
// the ground is the commonest pixel, the text the one that stands out most.
void TestX11::headingReadsOnAnyPalette()
{
    QFETCH(QString, theme);
    QFETCH(bool, dark);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!theme.isEmpty()) {
        environment.insert(u"QT_QPA_PLATFORMTHEME"_s, u"gtk3"_s);
        environment.insert(u"GTK_THEME"_s, theme);
    }
    QProcess program;
    const WId window = StartAndFind(program, environment).toULongLong();
    const QRect heading = ControlRect("Label1");
    QImage picture;
    QHash<QRgb, int> counts;
    QTRY_VERIFY([&] {
        picture = Grab(window, heading);
        counts.clear();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ++counts[picture.pixel(x, y)];
        return counts.size() > 2;
    }());
    QRgb ground = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > counts[ground])
            ground = it.key();
    QRgb text = ground;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (TLabel::Contrast(QColor(it.key()), QColor(ground)) > TLabel::Contrast(QColor(text), QColor(ground)))
            text = it.key();

    const QString seen = u"%1 on %2"_s.arg(QColor(text).name(), QColor(ground).name());
    QCOMPARE(qGray(ground) < 128, dark);
    QVERIFY2(TLabel::Contrast(QColor(text), QColor(ground)) >= TLabel::LeastContrast, qPrintable(seen));
    QCOMPARE(QColor(text).hslHue(), 0);
    if (!dark)
        QVERIFY2(counts.contains(qRgb(128, 0, 0)), qPrintable(seen));
    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    TestX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_x11.moc"
