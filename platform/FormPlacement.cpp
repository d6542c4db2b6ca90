#include "FormPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

// The place for a window, unless it would reach past the free area of its
// screen there, as on a small or strongly scaled screen: then it is moved up
// and left just enough to fit, but never past the area's top-left corner.
QPoint FittedPlace(const QRect &window)
{
    const QScreen *screen = QGuiApplication::screenAt(window.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return window.topLeft();
    QRect available = screen->availableGeometry();
    // At a fractional scale Qt rounds the screen's size up to whole pixels,
    // so its last pixel may not wholly be there.
    const qreal scale = screen->devicePixelRatio();
    if (scale != std::floor(scale))
        available.adjust(0, 0, -1, -1);
    const QPoint farthest = available.bottomRight() - QPoint(window.width() - 1, window.height() - 1);
    return {std::max(available.left(), std::min(window.left(), farthest.x())),
            std::max(available.top(), std::min(window.top(), farthest.y()))};
}

} // namespace

TFormPlacement::TFormPlacement(QWidget *window) : Window(window)
{
    Window->installEventFilter(this);
}

int TFormPlacement::Left() const
{
    return FrameFitted ? Window->x() - HiddenBorder() : Window->x();
}

int TFormPlacement::Top() const
{
    return Window->y();
}

void TFormPlacement::setLeft(int left)
{
    PlaceOnScreen({left, Window->y()});
}

void TFormPlacement::setTop(int top)
{
    PlaceOnScreen({Window->x(), top});
}

// Until the frame is known, the size is the outer size.
void TFormPlacement::PlaceOnScreen(QPoint place)
{
    Place = place;
    if (!FrameFitted) {
        Window->move(FittedPlace(QRect(place, Window->size())));
        return;
    }
    Window->move(FittedPlace(QRect(place, OuterSize())) + QPoint(HiddenBorder(), 0));
}

// The window's outer size as the window system has it. Since Windows 10,
// Windows draws the left, right and bottom borders invisibly, yet counts
// them as the window's, and a program there sizes and places its window by
// them; Qt leaves them out of its frame.
QSize TFormPlacement::OuterSize() const
{
#ifdef Q_OS_WIN
    RECT outer;
    if (GetWindowRect(reinterpret_cast<HWND>(Window->winId()), &outer))
        return (QSizeF(outer.right - outer.left, outer.bottom - outer.top) / Window->devicePixelRatio()).toSize();
#endif
    return Window->frameGeometry().size();
}

// The width of the border left of Qt's frame that Qt does not count: as
// wide as the one on the right.
int TFormPlacement::HiddenBorder() const
{
    return (OuterSize().width() - Window->frameGeometry().width()) / 2;
}

// The frame is fitted in as soon as it is known.
bool TFormPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (!FrameFitted && (event->type() == QEvent::Show || event->type() == QEvent::Move))
        FitFrame();
    return QObject::eventFilter(watched, event);
}

void TFormPlacement::FitFrame()
{
    const QSize frame = OuterSize() - Window->size();
    if (frame.isNull())
        return;
    FrameFitted = true;
    // Until now the size was the outer size; from now on it is the inside's.
    const QSize outer = Window->size();
    const int hiddenBorder = HiddenBorder();
    Window->resize(outer - frame);
    // A window manager may have moved the window while framing it, as Weston
    // does: the window asks for its own place again, now by its outer corner.
    Window->move(FittedPlace(QRect(Place.value_or(Window->pos()), outer)) + QPoint(hiddenBorder, 0));
}
