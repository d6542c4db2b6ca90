#include "ControlWatch.h"

#include <QChildEvent>
#include <QWidget>

TControlWatch::TControlWatch(QWidget *form) : WatchedForm(form)
{
    form->installEventFilter(this);
}

bool TControlWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            child->installEventFilter(this);
    }
    // Only widgets are ever watched.
    return ControlEvent(static_cast<QWidget *>(watched), event);
}
