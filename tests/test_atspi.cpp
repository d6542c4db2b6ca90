#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>

#include "Announcements.h"
#include "X11Tools.h"

using namespace Qt::StringLiterals;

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

    QString Name(const TAccessibleRef &object) const { return Text(object, QStringLiteral("Name")); }

    // What a text control holds.
    QString Content(const TAccessibleRef &object) const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(object.Service, object.Path.path(),
                                                          QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"));
        get << 0 << -1;
        return QDBusReply<QString>(Connection.call(get)).value();
    }
    QString Description(const TAccessibleRef &object) const { return Text(object, QStringLiteral("Description")); }

    bool IsFocused(const TAccessibleRef &object) const
    {
        const QDBusReply<QList<uint>> state = Call(object, QStringLiteral("GetState"));
        constexpr uint Focused = 12;
        return state.isValid() && !state.value().isEmpty() && (state.value().first() & (1u << Focused));
    }

    // Asks the registry to have applications send these events, as a
    // screen reader does.
    bool ListenFor(const QString &events) const
    {
        QDBusMessage registration = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        registration << events;
        return Connection.call(registration).type() == QDBusMessage::ReplyMessage;
    }

    bool Subscribe(const QString &event, QObject *receiver, const char *slot)
    {
        return Connection.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), event,
                                  receiver, slot);
    }

    bool IsConnected() const { return Connection.isConnected(); }

private:
    QString Text(const TAccessibleRef &object, const QString &property) const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(object.Service, object.Path.path(),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.a11y.atspi.Accessible") << property;
        return QDBusReply<QDBusVariant>(Connection.call(get)).value().variant().toString();
    }

    QDBusMessage Call(const TAccessibleRef &object, const QString &method) const
    {
        return Connection.call(QDBusMessage::createMethodCall(object.Service, object.Path.path(),
                                                              QStringLiteral("org.a11y.atspi.Accessible"), method));
    }

    QDBusConnection Connection;
};

// A state change of one object, as the bus carries it.
struct TStateChange
{
    TAccessibleRef Object;
    QString State;
    bool Set;
};

const TAccessibleRef Registry{QStringLiteral("org.a11y.atspi.Registry"),
                              QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};

// What the program has sent on the bus since the last clear.
class TEventLog : public QObject
{
    Q_OBJECT

public:
    QList<TStateChange> Changes;
    QStringList Announcements;
    QStringList NewNames;

public slots:
    void HeardStateChange(const QDBusMessage &signal)
    {
        const QList<QVariant> arguments = signal.arguments();
        if (arguments.size() >= 2)
            Changes.append({{signal.service(), QDBusObjectPath(signal.path())},
                            arguments[0].toString(),
                            arguments[1].toInt() != 0});
    }

    // An announcement carries its text as the event's data.
    void HeardAnnouncement(const QDBusMessage &signal)
    {
        const QList<QVariant> arguments = signal.arguments();
        if (arguments.size() >= 4)
            Announcements.append(qvariant_cast<QDBusVariant>(arguments[3]).variant().toString());
    }

    void HeardPropertyChange(const QDBusMessage &signal)
    {
        const QList<QVariant> arguments = signal.arguments();
        if (arguments.size() >= 4 && arguments[0].toString() == u"accessible-name")
            NewNames.append(qvariant_cast<QDBusVariant>(arguments[3]).variant().toString());
    }

    void Clear()
    {
        Changes.clear();
        Announcements.clear();
        NewNames.clear();
    }
};

} // namespace

class TestAtSpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowIsAnnouncedAsWindow();
    void commandsAreAnnounced_data();
    void commandsAreAnnounced();
    void blankCellsAreNamed_data();
    void blankCellsAreNamed();
    void listFocusNamesTheLine();
    void cleanupTestCase();

private:
    // A control of the window by its accessible name, or by its role.
    TAccessibleRef Find(const QString &name, const QString &role = {}) const;
    // What a screen reader was given to say since the log was cleared: each
    // text, with the form it came in.
    QStringList Heard() const;
    // Waits until the log holds all that the program sent so far.
    void SettleEvents() const;

    QProcess Program;
    std::unique_ptr<TAccessibilityBus> Bus;
    TAccessibleRef Window;
    TEventLog Log;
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
    QVERIFY(Bus->ListenFor(u"object:state-changed"_s));
    QVERIFY(Bus->ListenFor(u"object:announcement"_s));
    QVERIFY(Bus->ListenFor(u"object:property-change:accessible-name"_s));
    QVERIFY(Bus->Subscribe(u"StateChanged"_s, &Log, SLOT(HeardStateChange(QDBusMessage))));
    QVERIFY(Bus->Subscribe(u"Announcement"_s, &Log, SLOT(HeardAnnouncement(QDBusMessage))));
    QVERIFY(Bus->Subscribe(u"PropertyChange"_s, &Log, SLOT(HeardPropertyChange(QDBusMessage))));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    Program.setProcessEnvironment(environment);
    Program.start(QStringLiteral(BUCHSTABENFELD_PROGRAM), {});
    QVERIFY(Program.waitForStarted());

    // The program's one window, once it has registered with the bus.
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
        SlowStepLimit);
    QCOMPARE(windows.size(), 1);
    Window = windows.first();
    // Keys are sent once the window has the keyboard.
    QVERIFY(HasTheKeyboard(
        FindWindow({u"--pid"_s, QString::number(Program.processId()), u"--name"_s, FormWords::Title})));
}

void TestAtSpi::windowIsAnnouncedAsWindow()
{
    const TAccessibleRef window = Window;
    QCOMPARE(Bus->RoleName(window), u"frame"_s);
    QCOMPARE(Bus->Name(window), FormWords::Title);

    const QList<TAccessibleRef> inWindow = Bus->Children(window);
    QCOMPARE(inWindow.size(), 1);
    QVERIFY2(QStringList({u"panel"_s, u"filler"_s}).contains(Bus->RoleName(inWindow.first())),
             qPrintable(Bus->RoleName(inWindow.first())));

    // Nothing inside the window is announced as a window of its own.
    QList<TAccessibleRef> toVisit = inWindow;
    QStringList heard;
    while (!toVisit.isEmpty()) {
        const TAccessibleRef object = toVisit.takeFirst();
        const QString role = Bus->RoleName(object);
        QVERIFY2(role != u"frame" && role != u"window" && role != u"dialog",
                 qPrintable(u"%1 is announced as %2"_s.arg(Bus->Name(object), role)));
        heard.append(u"%1 %2"_s.arg(role, Bus->Name(object)));
        toVisit += Bus->Children(object);
    }
    QVERIFY2(heard.contains(u"push button Zufallszeichen"_s), qPrintable(heard.join(u", ")));
    QVERIFY2(heard.contains(u"list item A"_s), qPrintable(heard.join(u", ")));
}

TAccessibleRef TestAtSpi::Find(const QString &name, const QString &role) const
{
    QList<TAccessibleRef> toVisit{Window};
    while (!toVisit.isEmpty()) {
        const TAccessibleRef object = toVisit.takeFirst();
        const QString objectRole = Bus->RoleName(object);
        if (role.isEmpty() ? Bus->Name(object) == name : objectRole == role)
            return object;
        if (objectRole != u"list")
            toVisit += Bus->Children(object);
    }
    qFatal("nothing named %s in the window", qPrintable(name + role));
}

QStringList TestAtSpi::Heard() const
{
    QStringList heard;
    for (const QString &text : Log.Announcements)
        heard.append(u"announcement: "_s + text);
    for (const TStateChange &change : Log.Changes) {
        // A notification is presented by the labels inside it, which a
        // screen reader puts on a braille display too, and not by its name.
        if (change.State == u"showing" && change.Set && Bus->RoleName(change.Object) == u"notification") {
            QStringList labels;
            for (const TAccessibleRef &child : Bus->Children(change.Object))
                labels.append(Bus->RoleName(child) + u' ' + Bus->Name(child));
            heard.append(u"notification: "_s + Bus->Name(change.Object) + u" | "_s + labels.join(u" | "_s));
        }
    }
    return heard;
}

// Whatever the program sent before it answers a question comes before the
// answer: two round trips through its event loop leave nothing of it on its
// way but what is queued here to be logged.
void TestAtSpi::SettleEvents() const
{
    for (int roundTrip = 0; roundTrip < 2; ++roundTrip)
        QCOMPARE(Bus->Name(Window), FormWords::Title);
    QCoreApplication::processEvents();
}

void TestAtSpi::commandsAreAnnounced_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<int>("firstCell");

    for (const TAnnouncedStep &step : AnnouncedSteps())
        QTest::newRow(step.Name) << step.Keys << HeardMessage(step, u"xcb") << step.Focus << step.Caption
                                 << step.Renamed << step.FirstCell;
}

// Each command is heard once, in words; the focus stays where it was, but
// for the empty box, which takes it.
void TestAtSpi::commandsAreAnnounced()
{
    QFETCH(QString, keys);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, caption);
    QFETCH(bool, renamed);
    QFETCH(int, firstCell);

    // The keys that move the focus to the command's button, and then the
    // command's own key, whose events alone are logged.
    QStringList toCommand = keys.split(u' ');
    const QString command = toCommand.takeLast();
    if (!toCommand.isEmpty())
        Xdotool(QStringList{u"key"_s} + toCommand);
    SettleEvents();
    Log.Clear();
    Xdotool({u"key"_s, command});
    QTRY_VERIFY_WITH_TIMEOUT(!Heard().isEmpty(), SlowStepLimit);
    SettleEvents();
    const QList<TAccessibleRef> lines = Bus->Children(Find({}, u"list"_s));
    QCOMPARE(lines.size(), 101 - firstCell);
    if (message.contains(u"%1"))
        message = message.arg(Bus->Name(lines.first()), Bus->Name(lines.last()));
    // Qt 6.8 has announcements; before it, a notification appears. Where
    // the bridge tells of the focused button's new caption, the message
    // leaves it out, and the new name is heard.
    constexpr bool announcements = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
    QCOMPARE(Heard(), QStringList{announcements ? u"announcement: "_s + message : u"notification:  | label "_s + message});
    if (renamed && CaptionToldByBridge(u"xcb"))
        QVERIFY2(Log.NewNames.contains(caption), qPrintable(Log.NewNames.join(u", ")));
    QVERIFY2(Bus->IsFocused(Find(focus)), qPrintable(focus));
    // Nothing but the control that keeps or takes the focus was told to
    // have it: a screen reader would follow it there.
    const TAccessibleRef focused = Find(focus);
    for (const TStateChange &change : Log.Changes) {
        if (change.State == u"focused" && change.Set && change.Object.Path != focused.Path)
            QFAIL(qPrintable(u"%1 %2 was told to have the focus"_s.arg(Bus->RoleName(change.Object),
                                                                       Bus->Name(change.Object))));
    }
    QCOMPARE(Bus->Name(Find(caption)), caption);
    // Each line tells its cell, which after a walk is not its place in the list.
    for (const qsizetype row : {qsizetype(0), qsizetype(37), lines.size() - 1})
        QCOMPARE(Bus->Description(lines[row]), FormWords::CellWord(firstCell + row));
}

void TestAtSpi::blankCellsAreNamed_data()
{
    QTest::addColumn<QStringList>("typing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");

    // A German keyboard with the no-break space on its third level, as the
    // desktops offer it, types one with AltGr+Space.
    QTest::newRow("a no-break space, by AltGr+Space")
        << QStringList{u"key"_s, u"ISO_Level3_Shift+space"_s} << u"\u00A0"_s << FormWords::BlankWord(u"U+00A0"_s);
    QTest::newRow("an em space") << QStringList{u"type"_s, u"\u2003"_s} << u"\u2003"_s << FormWords::BlankWord(u"U+2003"_s);
    QTest::newRow("a zero-width space") << QStringList{u"type"_s, u"\u200B"_s} << u"\u200B"_s
                                        << FormWords::BlankWord(u"U+200B"_s);
}

// A character that shows nothing fills lines that are named in words, as
// the message names it; the focus stays on the button.
void TestAtSpi::blankCellsAreNamed()
{
    QFETCH(QStringList, typing);
    QFETCH(QString, typed);
    QFETCH(QString, name);

    Run(u"setxkbmap"_s, {u"-layout"_s, u"de"_s, u"-option"_s, u"nbsp:level3"_s});
    // From the button of the rule with a choice: the box opened, emptied and
    // typed into, then the button once more. xdotool types a character of no
    // key by mapping a key to it for the moment; where the program reads the
    // key after the moment, it is typed again.
    Xdotool({u"key"_s, u"space"_s, u"Tab"_s, u"Tab"_s});
    const TAccessibleRef box = Find(FormWords::AccessibleName(u"Edit1"));
    for (int attempt = 0; attempt < 5 && Bus->Content(box) != typed; ++attempt) {
        Xdotool({u"key"_s, u"ctrl+a"_s, u"BackSpace"_s});
        Xdotool(typing);
        SettleEvents();
    }
    QCOMPARE(Bus->Content(box), typed);
    Xdotool({u"key"_s, u"shift+Tab"_s, u"shift+Tab"_s});
    SettleEvents();
    Log.Clear();
    Xdotool({u"key"_s, u"space"_s});
    QTRY_VERIFY_WITH_TIMEOUT(!Heard().isEmpty(), SlowStepLimit);
    SettleEvents();
    const QString message = Heard().constFirst();
    QVERIFY2(message.contains(FormWords::Sentence(u"sameFill").arg(FormWords::BoxOpenCaption).arg(101).arg(name)),
             qPrintable(message));
    const QList<TAccessibleRef> lines = Bus->Children(Find({}, u"list"_s));
    QCOMPARE(lines.size(), 101);
    for (const qsizetype row : {qsizetype(0), lines.size() - 1})
        QCOMPARE(Bus->Name(lines[row]), name);
    const TAccessibleRef button = Find(FormWords::FilledCaption);
    QVERIFY(Bus->IsFocused(button));
    for (const TStateChange &change : Log.Changes)
        QVERIFY(!(change.State == u"focused" && change.Set && change.Object.Path != button.Path));
}

// Tabbing into the list, from wherever the focus is, a screen reader hears
// the line under the cursor after the list itself.
void TestAtSpi::listFocusNamesTheLine()
{
    const TAccessibleRef list = Find({}, u"list"_s);
    const QString firstLine = u"list item "_s + Bus->Name(Bus->Children(list).first());
    const auto lastFocused = [this] {
        for (qsizetype i = Log.Changes.size() - 1; i >= 0; --i)
            if (Log.Changes[i].State == u"focused" && Log.Changes[i].Set)
                return Bus->RoleName(Log.Changes[i].Object) + u' ' + Bus->Name(Log.Changes[i].Object);
        return QString();
    };
    // Eight controls at most take the focus in turn.
    for (int tabs = 0; tabs < 8 && !Bus->IsFocused(list); ++tabs) {
        Log.Clear();
        Xdotool({u"key"_s, u"Tab"_s});
        QTRY_VERIFY_WITH_TIMEOUT(!lastFocused().isEmpty(), SlowStepLimit);
    }
    QVERIFY(Bus->IsFocused(list));
    QTRY_COMPARE_WITH_TIMEOUT(lastFocused(), firstLine, SlowStepLimit);
}

void TestAtSpi::cleanupTestCase()
{
    Bus.reset();
    Program.terminate();
    QVERIFY(Program.waitForFinished(SlowStepLimit));
}

QTEST_GUILESS_MAIN(TestAtSpi)
#include "test_atspi.moc"
