#include "Announcer.h"

#include <QWidget>

#include <utility>

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// An accessible that no widget stands behind and nothing can change: its
// parent, role and name are all it has.
class TFixedAccessible : public QAccessibleInterface
{
public:
    TFixedAccessible(QWidget *form, QAccessibleInterface *parent, QAccessible::Role role, const QString &name)
        : Form(form), Parent(parent), Role(role), Name(name)
    {
    }

    bool isValid() const override { return true; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return Form->windowHandle(); }
    QAccessibleInterface *parent() const override { return Parent; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? Name : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return Role; }
    QAccessible::State state() const override { return {}; }

private:
    QWidget *Form;
    QAccessibleInterface *Parent;
    QAccessible::Role Role;
    QString Name;
};

// A notification of the form's, never shown on the screen: a screen reader
// presents it when told that it appeared. As a desktop's notifications do,
// it holds its message as a text inside it rather than as its name, for
// that text is what a screen reader puts on a braille display.
class TNotification : public TFixedAccessible
{
public:
    TNotification(QWidget *form, const QString &message)
        : TFixedAccessible(form, QAccessible::queryAccessibleInterface(form), QAccessible::Notification, {}),
          Text(QAccessible::registerAccessibleInterface(
              new TFixedAccessible(form, this, QAccessible::StaticText, message)))
    {
    }
    ~TNotification() override { QAccessible::deleteAccessibleInterface(Text); }

    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::accessibleInterface(Text) : nullptr;
    }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child == QAccessible::accessibleInterface(Text) ? 0 : -1;
    }

private:
    QAccessible::Id Text;
};
#endif

} // namespace

TAnnouncer::~TAnnouncer()
{
    if (Notification)
        QAccessible::deleteAccessibleInterface(Notification);
}

void TAnnouncer::Announce(const QString &message)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(Form, message);
    QAccessible::updateAccessibility(&announcement);
#else
    // Before Qt 6.8 there are no announcements; a notification that appears
    // is presented instead. Each message gets a notification of its own, since
    // a screen reader keeps the name of an object it has once asked for.
    if (!QAccessible::isActive())
        return;
    auto *notification = new TNotification(Form, message);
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
