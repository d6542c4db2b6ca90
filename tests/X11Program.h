#pragma once

#include "FormWords.h"
#include "X11Tools.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

// The program itself, started as a user starts it, on the test's X server.

inline const QString Title = FormWords::Title;

inline QString StartAndFind(QProcess &program,
                            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                            const QStringList &arguments = {})
{
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BUCHSTABENFELD_PROGRAM), arguments);
    if (!program.waitForStarted())
        qFatal("the program did not start");
    const QString windowId =
        FindWindow({QStringLiteral("--pid"), QString::number(program.processId()), QStringLiteral("--name"), Title});
    if (!HasTheKeyboard(windowId))
        qFatal("the window did not take the keyboard");
    return windowId;
}

// With or without a window manager, the window takes the keyboard as it
// opens, and its keys work at once.
inline bool AltCEndsTheProgramRightAfterStart()
{
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    QProcess program;
    StartAndFind(program);
    Xdotool({QStringLiteral("key"), QStringLiteral("alt+c")});
    return EndedCleanly(program);
}

// left, right, top, bottom; empty until a window manager has framed the window.
inline QList<int> FrameExtents(const QString &windowId)
{
    const QString property = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, QStringLiteral("_NET_FRAME_EXTENTS")});
    QList<int> extents;
    for (const QRegularExpressionMatch &number : QRegularExpression(QStringLiteral("(\\d+)")).globalMatch(property.section(u'=', 1)))
        extents.append(number.captured(1).toInt());
    return extents;
}
