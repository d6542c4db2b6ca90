#include "FormRoles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface *FormAccessible(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == u"QWidget" && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == u"QFrame" && !widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}

} // namespace

void InstallFormRoles()
{
    QAccessible::installFactory(FormAccessible);
}
