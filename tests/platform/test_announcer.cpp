#include "../FormWords.h"
#include "BridgeHeard.h"
#include "platform/Announcer.h"
#include "platform/Application.h"

#include <QAccessibleEvent>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What a screen reader is told, as Qt's bridge would pass it on: each
// message it would present, a notification's by the text it holds, and the
// notifications and texts heard of.
struct THeard
{
    QStringList Messages;
    QList<QAccessible::Id> Notifications;
    QList<QAccessible::Id> Texts;
};

THeard Heard;

void Hear(QAccessibleEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        Heard.Messages.append(static_cast<QAccessibleAnnouncementEvent *>(event)->message());
#endif
    QAccessibleInterface *shown = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && shown && shown->role() == QAccessible::Notification) {
        // A screen reader presents what the notification holds as a text.
        QAccessibleInterface *text = shown->childCount() == 1 ? shown->child(0) : nullptr;
        const bool held = text && text->role() == QAccessible::StaticText && text->parent() == shown
                          && shown->text(QAccessible::Name).isEmpty();
        Heard.Messages.append(held ? text->text(QAccessible::Name) : u"(a notification without a text inside)"_s);
        Heard.Notifications.append(QAccessible::uniqueId(shown));
        if (held)
            Heard.Texts.append(QAccessible::uniqueId(text));
    }
}

// Those of the objects heard of that are still there for a screen reader to ask.
QList<QAccessible::Id> Live(const QList<QAccessible::Id> &heard)
{
    QList<QAccessible::Id> live;
    for (const QAccessible::Id id : heard) {
        if (QAccessible::accessibleInterface(id))
            live.append(id);
    }
    return live;
}

} // namespace

class TestTAnnouncer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void eachMessageIsHeardOnce();
    void noNotificationOutlivesItsUse();
};

void TestTAnnouncer::initTestCase()
{
    HearTheBridge(Hear);
}

void TestTAnnouncer::init()
{
    Heard = {};
}

// Each message is said once, the same twice in a row too, and the focus
// stays where it was.
void TestTAnnouncer::eachMessageIsHeardOnce()
{
    QWidget form;
    auto *button = new QPushButton(u"Aufsteigend"_s, &form);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    button->setFocus();
    TAnnouncer announcer(&form);
    const QStringList messages{FormWords::Sentence(u"boxOpened"), FormWords::Sentence(u"nothingTyped"),
                               FormWords::Sentence(u"nothingTyped")};
    for (const QString &message : messages)
        announcer.Announce(message);
    QCOMPARE(Heard.Messages, messages);
    QCOMPARE(QApplication::focusWidget(), button);
}

// Before Qt 6.8 each message is a notification of its own: only the last is
// kept for a screen reader to ask for, and none outlives the form's announcer.
void TestTAnnouncer::noNotificationOutlivesItsUse()
{
    if (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))
        QSKIP("Qt 6.8 announces without notifications, so none is left to outlive its use.");
    QWidget form;
    {
        TAnnouncer announcer(&form);
        announcer.Announce(u"eins"_s);
        announcer.Announce(u"zwei"_s);
        QCOMPARE(Heard.Notifications.size(), 2);
        QCOMPARE(Live(Heard.Notifications), QList<QAccessible::Id>{Heard.Notifications.last()});
        QCOMPARE(Live(Heard.Texts), QList<QAccessible::Id>{Heard.Texts.last()});
    }
    QVERIFY(Live(Heard.Notifications).isEmpty());
    QVERIFY(Live(Heard.Texts).isEmpty());
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTAnnouncer test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_announcer.moc"
