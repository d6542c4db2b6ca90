#pragma once

#include <QByteArray>
#include <QString>

// The window system a program is to open its window on, picked before the
// application object exists: Qt aborts when none of those it is given can
// be started, so each is first asked whether it answers.
struct TWindowSystem
{
    // What QT_QPA_PLATFORM is to say; empty where Qt's own choice stands.
    QByteArray Platform;
    // Why no window can open, in German; empty where one can.
    QString Unreachable;
};

// Looks at the window systems the user named, by QT_QPA_PLATFORM,
// -platform and -display, or else the session's, by DISPLAY, WAYLAND_DISPLAY
// and WAYLAND_SOCKET, and asks each in turn whether it answers.
TWindowSystem ChooseWindowSystem(int argc, char **argv);

// Lets go of what ChooseWindowSystem asked the window system with, once Qt
// has a connection of its own.
void EndWindowSystemQuestion();
