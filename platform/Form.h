#pragma once

#include <QAccessible>
#include <QWidget>

#include <exception>
#include <optional>

class QEvent;
class QKeyEvent;
class QShowEvent;

// A form as the desktop it comes from has it:
// - it opens at its Left and Top, moved only as far as it must be to stay on
//   the free area of its screen;
// - the size it is given is its outer size, frame included;
// - it takes the keyboard when it opens;
// - an access key presses its button at once, and while a button has the
//   focus, a button's access letter alone presses it too;
// - a font family that it or any of its controls is given and the system
//   lacks is drawn by its stand-in;
// - it can tell a screen reader what happened, without showing anything;
// - a failure that escapes an event handler is shown in a message box, and
//   the run goes on.
class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)

public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // The outer rectangle's left edge, hidden border included, as setLeft
    // takes it.
    int Left() const;
    int Top() const { return y(); }
    void setLeft(int left);
    void setTop(int top);

    // Has a screen reader say the message once. The focus stays where it is.
    void Announce(const QString &message);
    // Whether a screen reader says by itself that the control's caption
    // changed, as Qt's bridge to it tells of a focused control's.
    static bool CaptionChangeIsHeard(const QWidget *control);

protected:
    // Runs an event handler, catching what it throws before it could reach
    // the toolkit, which is built to pass on no exception.
    template <typename Handler> void Handle(Handler handler) noexcept
    {
        try {
            handler();
        } catch (const std::exception &failure) {
            ShowFailure(QString::fromUtf8(failure.what()));
        } catch (...) {
            ShowFailure(QStringLiteral("Unbekannter Fehler"));
        }
    }

    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Watch(QObject *child);
    void PlaceOnScreen(QPoint place);
    QSize OuterSize() const;
    int HiddenBorder() const;
    void FitFrame();
    void ShowFailure(const QString &message);

    bool FrameFitted = false;
    // Where the form was last asked to be, before it was fitted to the screen.
    std::optional<QPoint> Place;
    QAccessible::Id Notification = 0;
    // A failure while the box for another is open is not shown on top of it.
    bool ShowingFailure = false;
};
