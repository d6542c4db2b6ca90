#pragma once

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>

// What the tests of a real window on an X server ask of that server: the
// X tools' answers, real input from xdotool, and the screen's pixels.

// The longest a test waits for what a slow machine may take long to do: a
// window to appear, above all Wine's, which may first remake its prefix's
// settings. A limit, never a pace: 20 s were too few on two loaded cores.
constexpr int SlowStepLimit = 90000;

inline QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(SlowStepLimit) || process.exitCode() != 0)
        qFatal("%s %s failed: %s", qPrintable(program), qPrintable(arguments.join(u' ')),
               process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString Xdotool(const QStringList &arguments)
{
    return Run(QStringLiteral("xdotool"), arguments).trimmed();
}

// The visible window that matches the search, once there is one. A window
// that closes while xdotool looks it over, as Wine's passing ones do, makes
// xdotool fail with an X error; the search is then made again.
inline QString FindWindow(const QStringList &search)
{
    const QDeadlineTimer deadline(SlowStepLimit);
    for (;;) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"),
                      QStringList{QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible")}
                          + search);
        const bool finished = xdotool.waitForFinished(deadline.remainingTime());
        if (finished && xdotool.exitCode() == 0)
            return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
        const QByteArray error = xdotool.readAllStandardError();
        if (!finished || !error.contains("BadWindow") || deadline.hasExpired())
            qFatal("xdotool found no window for %s: %s", qPrintable(search.join(u' ')), error.constData());
    }
}

// Waits until the window has the keyboard: keys sent before would go to
// whichever window had it. Until any window has it, xdotool fails.
inline bool HasTheKeyboard(const QString &windowId)
{
    return QTest::qWaitFor(
        [&] {
            QProcess xdotool;
            xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
            return xdotool.waitForFinished(SlowStepLimit) && xdotool.exitCode() == 0
                && QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed() == windowId;
        },
        SlowStepLimit);
}

inline void ClickAt(QPoint screenPoint)
{
    Xdotool({QStringLiteral("mousemove"), QString::number(screenPoint.x()), QString::number(screenPoint.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

// The outer geometry of an X window as the X server has it.
inline QRect XGeometry(const QString &windowId)
{
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId});
    const auto field = [&](const char *name) {
        const QRegularExpression pattern(QLatin1StringView(name) + QStringLiteral(":\\s+(-?\\d+)"));
        return pattern.match(info).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

inline bool EndedCleanly(QProcess &program)
{
    return program.waitForFinished(SlowStepLimit) && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

inline QImage Grab(WId window, const QRect &area)
{
    return QGuiApplication::primaryScreen()->grabWindow(window, area.x(), area.y(), area.width(), area.height()).toImage();
}
