#pragma once

#include <QAbstractEventDispatcher>
#include <QThread>

// Delivers what a click set going until nothing is left: the list lays its
// lines out only after the click, and paints them only after that, each in
// an event of its own. One pass of the event loop would time a part of it.
inline void Settle()
{
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
    for (int pass = 0; pass < 100 && dispatcher->processEvents(QEventLoop::AllEvents); ++pass) {
    }
}
