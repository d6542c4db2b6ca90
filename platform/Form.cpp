#include "Form.h"

#include "FormFonts.h"
#include "ScreenReaderBridge.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QChildEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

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

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A notification of the form's, named by its message and never shown on the
// screen: a screen reader speaks it when told that it appeared.
class TNotification : public QAccessibleInterface
{
public:
    TNotification(QWidget *form, const QString &message) : Form(form), Message(message) {}

    bool isValid() const override { return true; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return Form->windowHandle(); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(Form); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? Message : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QWidget *Form;
    QString Message;
};
#endif

} // namespace

TForm::TForm(QWidget *parent) : QWidget(parent) {}

TForm::~TForm()
{
    if (Notification)
        QAccessible::deleteAccessibleInterface(Notification);
}

void TForm::Announce(const QString &message)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(this, message);
    QAccessible::updateAccessibility(&announcement);
#else
    // Before Qt 6.8 there are no announcements; a notification that appears
    // is spoken instead. Each message gets a notification of its own, since
    // a screen reader keeps the name of an object it has once asked for.
    if (!QAccessible::isActive())
        return;
    auto *notification = new TNotification(this, message);
    const QAccessible::Id previous =
        std::exchange(Notification, QAccessible::registerAccessibleInterface(notification));
    for (const QAccessible::Event change : {QAccessible::ObjectHide, QAccessible::ObjectShow}) {
        QAccessibleEvent event(notification, change);
        QAccessible::updateAccessibility(&event);
    }
    if (previous)
        QAccessible::deleteAccessibleInterface(previous);
#endif
}

bool TForm::CaptionChangeIsHeard(const QWidget *control)
{
    return TScreenReaderBridge::Current().TellsFocusedCaptionChange && control->hasFocus();
}

int TForm::Left() const
{
    return FrameFitted ? x() - HiddenBorder() : x();
}

void TForm::setLeft(int left)
{
    PlaceOnScreen({left, y()});
}

void TForm::setTop(int top)
{
    PlaceOnScreen({x(), top});
}

// Until the frame is known, the size is the outer size.
void TForm::PlaceOnScreen(QPoint place)
{
    Place = place;
    if (!FrameFitted) {
        move(FittedPlace(QRect(place, size())));
        return;
    }
    move(FittedPlace(QRect(place, OuterSize())) + QPoint(HiddenBorder(), 0));
}

// The window's outer size as the window system has it. Since Windows 10,
// Windows draws the left, right and bottom borders invisibly, yet counts
// them as the window's, and a program there sizes and places its window by
// them; Qt leaves them out of its frame.
QSize TForm::OuterSize() const
{
#ifdef Q_OS_WIN
    RECT outer;
    if (GetWindowRect(reinterpret_cast<HWND>(winId()), &outer))
        return (QSizeF(outer.right - outer.left, outer.bottom - outer.top) / devicePixelRatio()).toSize();
#endif
    return frameGeometry().size();
}

// The width of the border left of Qt's frame that Qt does not count: as
// wide as the one on the right.
int TForm::HiddenBorder() const
{
    return (OuterSize().width() - frameGeometry().width()) / 2;
}

void TForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FormFonts::UseInstalledFamilies(this);
}

// A window manager tells the size of its frame only once the window is
// shown, and may tell it late: fit the frame in as soon as it is known.
bool TForm::event(QEvent *event)
{
    if (!FrameFitted && (event->type() == QEvent::Show || event->type() == QEvent::Move))
        FitFrame();
    else if (event->type() == QEvent::ChildAdded)
        Watch(static_cast<QChildEvent *>(event)->child());
    return QWidget::event(event);
}

// Each control of the form is watched from the moment it is made, before it
// is given a font or a text: its access key, and a font family it is given
// that the system lacks, which would otherwise be looked for among all
// installed fonts as soon as the text is measured. A window of its own,
// such as a message box, is not the form's control.
void TForm::Watch(QObject *child)
{
    if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
        child->installEventFilter(this);
}

void TForm::FitFrame()
{
    const QSize frame = OuterSize() - size();
    if (frame.isNull())
        return;
    FrameFitted = true;
    // Until now the size was the outer size; from now on it is the inside's.
    const QSize outer = size();
    const int hiddenBorder = HiddenBorder();
    resize(outer - frame);
    // A window manager may have moved the window while framing it, as Weston
    // does: the form asks for its own place again, now by its outer corner.
    move(FittedPlace(QRect(Place.value_or(pos()), outer)) + QPoint(hiddenBorder, 0));
}

void TForm::ShowFailure(const QString &message)
{
    if (ShowingFailure)
        return;
    ShowingFailure = true;
    QMessageBox::critical(this, windowTitle(), message);
    ShowingFailure = false;
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The keyboard comes with the window, so that its access keys work at
    // once, even where no window manager hands the focus to a new window.
    activateWindow();
}

// What the form does for its controls: watches the controls made inside
// them, draws a family they are given that the system lacks by its
// stand-in, and presses a button by its access key at once, not after the
// pressed-look delay that Qt gives a mnemonic.
bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        Watch(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::FontChange:
        FormFonts::UseInstalledFamilies(static_cast<QWidget *>(watched));
        break;
    case QEvent::Shortcut:
        if (auto *button = qobject_cast<QAbstractButton *>(watched)) {
            button->click();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Keys that a focused button does not take come here; keys typed into a
// list or an entry box never do.
void TForm::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier && qobject_cast<QAbstractButton *>(focusWidget())) {
        const QKeySequence accessKey(QKeyCombination(Qt::AltModifier, Qt::Key(event->key())));
        for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
            if (QKeySequence::mnemonic(button->text()) == accessKey) {
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}
