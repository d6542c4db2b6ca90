#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>
#include <QtTest>

// What a screen reader hears of the program: its window over the real
// accessibility bus (AT-SPI on D-Bus), as Orca asks for it.

namespace {

// An accessible object on the bus: the connection that serves it, and its path.
struct TAccessibleRef
{
    QString Service;
    QDBusObjectPath Path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const TAccessibleRef &object)
{
    argument.beginStructure();
    argument << object.Service << object.Path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, TAccessibleRef &object)
{
    argument.beginStructure();
    argument >> object.Service >> object.Path;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(TAccessibleRef)

namespace {

class TAccessibilityBus
{
public:
    explicit TAccessibilityBus(const QString &address)
        : Connection(QDBusConnection::connectToBus(address, QStringLiteral("a11y")))
    {
    }

    ~TAccessibilityBus() { QDBusConnection::disconnectFromBus(Connection.name()); }

    QList<TAccessibleRef> Children(const TAccessibleRef &object) const
    {
        const QDBusReply<QList<TAccessibleRef>> children = Call(object, QStringLiteral("GetChildren"));
        return children.isValid() ? children.value() : QList<TAccessibleRef>();
    }

    QString RoleName(const TAccessibleRef &object) const
    {
        return QDBusReply<QString>(Call(object, QStringLiteral("GetRoleName"))).value();
    }

    QString Name(const TAccessibleRef &object) const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(object.Service, object.Path.path(),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.a11y.atspi.Accessible") << QStringLiteral("Name");
        return QDBusReply<QDBusVariant>(Connection.call(get)).value().variant().toString();
    }

    bool IsConnected() const { return Connection.isConnected(); }

private:
    QDBusMessage Call(const TAccessibleRef &object, const QString &method) const
    {
        return Connection.call(QDBusMessage::createMethodCall(object.Service, object.Path.path(),
                                                              QStringLiteral("org.a11y.atspi.Accessible"), method));
    }

    QDBusConnection Connection;
};

const TAccessibleRef Registry{QStringLiteral("org.a11y.atspi.Registry"),
                              QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};

} // namespace

class TestAtSpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowIsAnnouncedAsWindow();
    void cleanupTestCase();

private:
    QProcess Program;
    std::unique_ptr<TAccessibilityBus> Bus;
};

void TestAtSpi::initTestCase()
{
    qDBusRegisterMetaType<TAccessibleRef>();
    qDBusRegisterMetaType<QList<TAccessibleRef>>();
    // The session bus starts the accessibility bus when first asked for it.
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
        QStringLiteral("GetAddress")));
    QVERIFY2(address.isValid(), qPrintable(address.error().message()));
    Bus = std::make_unique<TAccessibilityBus>(address.value());
    QVERIFY(Bus->IsConnected());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    Program.setProcessEnvironment(environment);
    Program.start(QStringLiteral(BUCHSTABENFELD_PROGRAM), {});
    QVERIFY(Program.waitForStarted());
}

void TestAtSpi::windowIsAnnouncedAsWindow()
{
    // The program's windows, once it has registered with the bus.
    QList<TAccessibleRef> windows;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const TAccessibleRef &application : Bus->Children(Registry)) {
                if (Bus->Name(application) == u"buchstabenfeld") {
                    windows = Bus->Children(application);
                    return !windows.isEmpty();
                }
            }
            return false;
        }(),
        10000);
    QCOMPARE(windows.size(), 1);
    const TAccessibleRef window = windows.first();
    QCOMPARE(Bus->RoleName(window), u"frame"_qs);
    QCOMPARE(Bus->Name(window), u"Feld mit Buchstaben füllen"_qs);

    const QList<TAccessibleRef> inWindow = Bus->Children(window);
    QCOMPARE(inWindow.size(), 1);
    QVERIFY2(QStringList({u"panel"_qs, u"filler"_qs}).contains(Bus->RoleName(inWindow.first())),
             qPrintable(Bus->RoleName(inWindow.first())));

    // Nothing inside the window is announced as a window of its own.
    QList<TAccessibleRef> toVisit = inWindow;
    QStringList heard;
    while (!toVisit.isEmpty()) {
        const TAccessibleRef object = toVisit.takeFirst();
        const QString role = Bus->RoleName(object);
        QVERIFY2(role != u"frame" && role != u"window" && role != u"dialog",
                 qPrintable(u"%1 is announced as %2"_qs.arg(Bus->Name(object), role)));
        heard.append(u"%1 %2"_qs.arg(role, Bus->Name(object)));
        toVisit += Bus->Children(object);
    }
    QVERIFY2(heard.contains(u"push button Zufallszeichen"_qs), qPrintable(heard.join(u", ")));
    QVERIFY2(heard.contains(u"list item A"_qs), qPrintable(heard.join(u", ")));
}

void TestAtSpi::cleanupTestCase()
{
    Bus.reset();
    Program.terminate();
    QVERIFY(Program.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestAtSpi)
#include "test_atspi.moc"
