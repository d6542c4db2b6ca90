#pragma once

#include <QAccessible>

class QString;
class QWidget;

// What a screen reader hears of a form beyond what Qt tells it: what
// happened, said without showing anything.
class TAnnouncer
{
public:
    explicit TAnnouncer(QWidget *form) : Form(form) {}
    ~TAnnouncer();
    TAnnouncer(const TAnnouncer &) = delete;
    TAnnouncer &operator=(const TAnnouncer &) = delete;

    // Has a screen reader say the message once. The focus stays where it is.
    void Announce(const QString &message);
    // Whether a screen reader says by itself that the control's caption
    // changed, as Qt's bridge to it tells of a focused control's.
    static bool CaptionChangeIsHeard(const QWidget *control);

private:
    QWidget *Form;
    QAccessible::Id Notification = 0;
};

// Has a form announced as a window and a panel as a panel: Qt would
// announce the one, a plain widget that is a window, as a filler, and the
// other, a plain frame inside it, as a window. Installed once, by the
// application object.
void InstallFormRoles();
