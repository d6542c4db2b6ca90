#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

// Delivers what a click set going until nothing is left: the list lays its
// lines out only after the click, and paints them only after that, each in
// an event of its own. One pass of the event loop would time a part of it.
inline void Settle()
{
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
    for (int pass = 0; pass < 100 && dispatcher->processEvents(QEventLoop::AllEvents); ++pass) {
    }
}

// Shows the window and waits, at most ten seconds, until it can be seen.
inline bool ShowAndWait(QWidget &window)
{
    window.show();
    const QDeadlineTimer deadline(10000);
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}
