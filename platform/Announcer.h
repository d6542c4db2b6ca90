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

private:
    QWidget *Form;
    QAccessible::Id Notification = 0;
};
