#include "platform/AccessKeys.h"
#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/ListBox.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A form with its access keys, buttons in a group box and one beside it, a
// list and an entry box.
struct TFormFixture
{
    TFormFixture()
    {
        Form.resize(520, 240);
        auto *group = new QGroupBox(u"Gruppe"_s, &Form);
        group->setGeometry(300, 20, 200, 200);
        for (const QString &caption : {u"S&chließen"_s, u"&Wiederholen"_s, u"Aufsteigend"_s})
            AddButton(group, caption);
        AddButton(&Form, u"&Neu"_s);
        List->setObjectName(u"ListBox"_s);
        List->addItems({u"A"_s, u"B"_s});
        List->setGeometry(10, 20, 120, 200);
        Edit->setObjectName(u"Edit"_s);
        Edit->setText(u"A"_s);
        Edit->setGeometry(150, 20, 50, 21);
        Form.show();
        Form.activateWindow();
        if (!QTest::qWaitForWindowActive(&Form))
            qFatal("the form did not become active");
    }

    void AddButton(QWidget *parent, const QString &caption)
    {
        auto *button = new QPushButton(caption, parent);
        button->setObjectName(QString(caption).remove(u'&'));
        button->setGeometry(10, 20 + 30 * static_cast<int>(Buttons.size()), 150, 25);
        QObject::connect(button, &QPushButton::clicked, [this, button] { Pressed.append(button->objectName()); });
        Buttons.append(button);
    }

    QWidget *Control(const QString &name) const
    {
        QWidget *control = Form.findChild<QWidget *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }

    QWidget Form;
    TAccessKeys AccessKeys{&Form};
    TListBox *List = new TListBox(&Form);
    TEdit *Edit = new TEdit(&Form);
    QList<QPushButton *> Buttons;
    QStringList Pressed;
};

} // namespace

class TestTAccessKeys : public QObject
{
    Q_OBJECT

private slots:
    void accessKeys_data();
    void accessKeys();
    void onlyShownEnabledButtonsArePressed_data();
    void onlyShownEnabledButtonsArePressed();
};

void TestTAccessKeys::accessKeys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("boxText");

    const auto row = [](const char *name, const char *focus, int key, Qt::KeyboardModifiers modifiers,
                        const char *pressed, const QString &boxText = u"A"_s) {
        QTest::newRow(name) << QString::fromUtf8(focus) << key << modifiers << QString::fromUtf8(pressed) << boxText;
    };

    row("Alt+W in the list", "ListBox", Qt::Key_W, Qt::AltModifier, "Wiederholen");
    row("Alt+W in the box", "Edit", Qt::Key_W, Qt::AltModifier, "Wiederholen");
    row("Alt+W on a button", "Aufsteigend", Qt::Key_W, Qt::AltModifier, "Wiederholen");
    row("W alone on a button", "Aufsteigend", Qt::Key_W, Qt::NoModifier, "Wiederholen");
    row("W alone on Schließen", "Schließen", Qt::Key_W, Qt::NoModifier, "Wiederholen");
    row("W typed into the box", "Edit", Qt::Key_W, Qt::NoModifier, "", u"Aw"_s);
    row("W in the list", "ListBox", Qt::Key_W, Qt::NoModifier, "");
    row("Z alone on a button", "Aufsteigend", Qt::Key_Z, Qt::NoModifier, "");
    row("Alt+C in the list", "ListBox", Qt::Key_C, Qt::AltModifier, "Schließen");
    row("Alt+C in the box", "Edit", Qt::Key_C, Qt::AltModifier, "Schließen");
    row("C alone on a button", "Wiederholen", Qt::Key_C, Qt::NoModifier, "Schließen");
    row("C typed into the box", "Edit", Qt::Key_C, Qt::NoModifier, "", u"Ac"_s);
    row("N alone presses a button outside the group", "Aufsteigend", Qt::Key_N, Qt::NoModifier, "Neu");
    row("W alone on the button outside the group", "Neu", Qt::Key_W, Qt::NoModifier, "Wiederholen");
    // Held with another modifier, the letter is no access key.
    row("Ctrl+C on a button", "Wiederholen", Qt::Key_C, Qt::ControlModifier, "");
    row("Ctrl+W on a button", "Aufsteigend", Qt::Key_W, Qt::ControlModifier, "");
    row("Ctrl+Shift+W on a button", "Aufsteigend", Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, "");
    row("Meta+W on a button", "Aufsteigend", Qt::Key_W, Qt::MetaModifier, "");
}

// The button is pressed before the key event returns: at once, not after
// the pressed look that Qt shows for a mnemonic.
void TestTAccessKeys::accessKeys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, pressed);
    QFETCH(QString, boxText);

    TFormFixture fixture;
    QWidget *target = fixture.Control(focus);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key(key), modifiers);

    QCOMPARE(fixture.Pressed.join(u','), pressed);
    QCOMPARE(fixture.Edit->text(), boxText);
}

void TestTAccessKeys::onlyShownEnabledButtonsArePressed_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("hidden, Alt+N in the list") << true << u"ListBox"_s << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("hidden, N alone on a button") << true << u"Aufsteigend"_s << Qt::KeyboardModifiers();
    QTest::newRow("disabled, Alt+N in the list") << false << u"ListBox"_s << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("disabled, N alone on a button") << false << u"Aufsteigend"_s << Qt::KeyboardModifiers();
}

// A button the user cannot see or press is not pressed by its letter
// either, as Qt's own shortcuts never press one.
void TestTAccessKeys::onlyShownEnabledButtonsArePressed()
{
    QFETCH(bool, hidden);
    QFETCH(QString, focus);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    TFormFixture fixture;
    QWidget *button = fixture.Control(u"Neu"_s);
    if (hidden)
        button->hide();
    else
        button->setEnabled(false);
    QWidget *target = fixture.Control(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_N, modifiers);
    QCOMPARE(fixture.Pressed, QStringList());
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTAccessKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_access_keys.moc"
