// Each window system is asked whether it answers before Qt is started, and
// the user is told in words where none does.

#include "WindowSystem.h"

#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

#ifdef BUCHSTABENFELD_FREEDESKTOP

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// The connection by which an X server answered, held until Qt has its own:
// an X server whose last client leaves resets itself, as a bare Xvfb does,
// and Qt's connection would meet it resetting.
xcb_connection_t *AnsweringConnection = nullptr;

// An X server answers when it accepts a connection, its authorisation
// included. An empty name is the one DISPLAY gives.
bool XServerAnswers(const QByteArray &display)
{
    xcb_connection_t *connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    AnsweringConnection = connection;
    return true;
}

// A Wayland compositor answers on its socket: the display's name as a path,
// or relative to XDG_RUNTIME_DIR. A socket handed down in WAYLAND_SOCKET is
// taken as it is.
bool CompositorAnswers(const QString &display)
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isRelativePath(display) && runtimeDir.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(QDir::isRelativePath(display) ? runtimeDir + u'/' + display : display);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

QString WaylandDisplay()
{
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    return display.isEmpty() ? u"wayland-0"_s : display;
}

// The value of an option Qt reads from the command line, as "-name value"
// or "--name value".
QByteArray Option(int argc, char **argv, const char *name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const char *argument = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1 : argv[i];
        if (argument[0] == '-' && std::strcmp(argument + 1, name) == 0)
            return argv[i + 1];
    }
    return {};
}

QString XServerName(const QByteArray &display, const char *source)
{
    if (display.isEmpty())
        return u"X11 (DISPLAY nicht gesetzt)"_s;
    return u"X11 auf „%1“%2"_s.arg(QString::fromLocal8Bit(display), QString::fromLatin1(source));
}

QString Unreachable(const QStringList &tried)
{
    return u"Keine grafische Anzeige antwortet: %1. Bitte in einer laufenden grafischen Sitzung starten oder "
           u"DISPLAY (X11) bzw. WAYLAND_DISPLAY (Wayland) auf eine laufende Anzeige setzen."_s.arg(tried.join(u", "));
}

// The X server Qt connects to: the one named by -display, or else DISPLAY's.
struct TXServer
{
    QByteArray Display;
    bool GivenToQt;

    const char *NamedBy() const { return GivenToQt ? " (-display)" : " (DISPLAY)"; }
};

TXServer XServer(int argc, char **argv)
{
    const QByteArray option = Option(argc, argv, "display");
    return option.isEmpty() ? TXServer{qgetenv("DISPLAY"), false} : TXServer{option, true};
}

// The window systems the user named, by QT_QPA_PLATFORM or -platform, in
// Qt's order: one that is not X11 or Wayland is left to Qt.
TWindowSystem CheckChosenWindowSystems(const QString &chosen, const QString &chosenBy, const TXServer &xServer)
{
    QStringList tried;
    for (const QString &platform : chosen.split(u';', Qt::SkipEmptyParts)) {
        const QString name = platform.section(u':', 0, 0);
        if (name == u"xcb") {
            if (XServerAnswers(xServer.Display))
                return {};
            tried.append(XServerName(xServer.Display, ""));
        } else if (name.startsWith(u"wayland")) {
            if (CompositorAnswers(WaylandDisplay()))
                return {};
            tried.append(u"Wayland auf „%1“"_s.arg(WaylandDisplay()));
        } else {
            return {};
        }
    }
    if (tried.isEmpty())
        return {};
    return {{}, Unreachable(tried) + u" Gewählt mit %1."_s.arg(chosenBy)};
}

} // namespace

TWindowSystem ChooseWindowSystem(int argc, char **argv)
{
    const TXServer xServer = XServer(argc, argv);
    const QByteArray platformOption = Option(argc, argv, "platform");
    if (!platformOption.isEmpty())
        return CheckChosenWindowSystems(QString::fromLocal8Bit(platformOption),
                                        u"-platform "_s + QString::fromLocal8Bit(platformOption), xServer);
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return CheckChosenWindowSystems(qEnvironmentVariable("QT_QPA_PLATFORM"),
                                        u"QT_QPA_PLATFORM="_s + qEnvironmentVariable("QT_QPA_PLATFORM"), xServer);

    const QString waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    const bool waylandNamed = !waylandDisplay.isEmpty() || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET");
    if (xServer.Display.isEmpty() && !waylandNamed)
        return {{}, u"Keine grafische Anzeige gefunden. Bitte in einer grafischen Sitzung starten oder DISPLAY (X11) "
                    u"bzw. WAYLAND_DISPLAY (Wayland) setzen."_s};
    // On X11 the window opens at its own place; a Wayland session lets no
    // program choose that, so its X server (XWayland) is preferred, and
    // Wayland itself taken only where that server does not answer. An X
    // server named by -display is the user's choice: no other stands in.
    QStringList tried;
    if (!xServer.Display.isEmpty()) {
        if (XServerAnswers(xServer.Display))
            return {"xcb;wayland", {}};
        tried.append(XServerName(xServer.Display, xServer.NamedBy()));
        if (xServer.GivenToQt)
            return {{}, Unreachable(tried)};
    }
    if (waylandNamed) {
        if (CompositorAnswers(WaylandDisplay()))
            return {"wayland", {}};
        tried.append(u"Wayland auf „%1“ (WAYLAND_DISPLAY)"_s.arg(WaylandDisplay()));
    }
    return {{}, Unreachable(tried)};
}

void EndWindowSystemQuestion()
{
    if (AnsweringConnection)
        xcb_disconnect(std::exchange(AnsweringConnection, nullptr));
}

#else

// Windows and macOS have one window system, and Qt takes it by itself.
TWindowSystem ChooseWindowSystem(int, char **)
{
    return {};
}

void EndWindowSystemQuestion() {}

#endif
