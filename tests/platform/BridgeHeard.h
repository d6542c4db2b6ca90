#pragma once

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>

// Qt tells a screen reader anything only once its bridge has found the
// accessibility bus, which the session bus starts when first asked for it.
// What the bridge is then told is heard by the handler instead. Called from
// a test's initTestCase, which fails where there is no such bus.
inline void HearTheBridge(QAccessible::UpdateHandler handler)
{
    using namespace Qt::StringLiterals;
    const QDBusMessage address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.a11y.Bus"_s, u"GetAddress"_s));
    QCOMPARE(address.type(), QDBusMessage::ReplyMessage);
    QTRY_VERIFY(QAccessible::isActive());
    QAccessible::installUpdateHandler(handler);
}
