#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class QWidget;

// A window's place and size as the desktop the form comes from has them:
// - it opens at its Left and Top, moved only as far as it must be to stay
//   on the free area of its screen;
// - the size it is given is its outer size, frame included.
// A window manager tells the frame only once the window is shown, and may
// tell it late, so the window is watched until it does.
class TFormPlacement : public QObject
{
    Q_OBJECT

public:
    explicit TFormPlacement(QWidget *window);

    // The outer rectangle's left edge, hidden border included, as setLeft
    // takes it.
    int Left() const;
    int Top() const;
    void setLeft(int left);
    void setTop(int top);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlaceOnScreen(QPoint place);
    QSize OuterSize() const;
    int HiddenBorder() const;
    void FitFrame();

    QWidget *Window;
    bool FrameFitted = false;
    // Where the window was last asked to be, before it was fitted to the screen.
    std::optional<QPoint> Place;
};
