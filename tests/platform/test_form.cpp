#include "../FormGeometry.h"
#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/ListBox.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A form with buttons in a group box and one beside it, a list and an entry
// box, placed and sized as the program's window is.
struct TFormFixture
{
    TFormFixture()
    {
        Form.resize(FormOuter.size());
        Form.setLeft(FormOuter.left());
        Form.setTop(FormOuter.top());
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

    TForm Form;
    TListBox *List = new TListBox(&Form);
    TEdit *Edit = new TEdit(&Form);
    QList<QPushButton *> Buttons;
    QStringList Pressed;
};

} // namespace

class TestTForm : public QObject
{
    Q_OBJECT

private slots:
    void outerSizeIncludesFrame();
    void placeStaysOnScreen();
    void accessKeys_data();
    void accessKeys();
    void missingFamiliesAreDrawnByStandIns_data();
    void missingFamiliesAreDrawnByStandIns();
};

// Offscreen windows have frames here, as a window manager draws them.
void TestTForm::outerSizeIncludesFrame()
{
    TFormFixture fixture;
    QTRY_COMPARE(fixture.Form.frameGeometry().size(), FormOuter.size());
    QVERIFY(fixture.Form.size() != FormOuter.size());
}

// Where the place would put part of the window off its screen, the window
// moves up and left just enough; where it fits, it is exactly there.
void TestTForm::placeStaysOnScreen()
{
    TFormFixture fixture;
    const QRect available = fixture.Form.screen()->availableGeometry();
    const QRect outer = fixture.Form.frameGeometry();
    QCOMPARE(outer.size(), FormOuter.size());
    QVERIFY2(available.contains(outer), qPrintable(u"%1,%2 on %3×%4"_s.arg(outer.x()).arg(outer.y())
                                                       .arg(available.width()).arg(available.height())));
    // Just enough: at a fractional scale the last pixel may be given up.
    const QPoint fitted(qMin(FormOuter.left(), available.right() + 1 - outer.width()),
                        qMin(FormOuter.top(), available.bottom() + 1 - outer.height()));
    QVERIFY(outer.x() <= fitted.x() && outer.x() >= fitted.x() - (fitted.x() < FormOuter.left() ? 1 : 0));
    QVERIFY(outer.y() <= fitted.y() && outer.y() >= fitted.y() - (fitted.y() < FormOuter.top() ? 1 : 0));
    QCOMPARE(QPoint(fixture.Form.Left(), fixture.Form.Top()), outer.topLeft());
}

void TestTForm::accessKeys_data()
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
void TestTForm::accessKeys()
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

void TestTForm::missingFamiliesAreDrawnByStandIns_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnWith");

    for (const QString &control : {u"form"_s, u"group box"_s, u"button in the group box"_s, u"list"_s}) {
        const QByteArray name = control.toUtf8();
        QTest::addRow("%s, MS Sans Serif", name.constData()) << control << u"MS Sans Serif"_s << u"Liberation Sans"_s;
        QTest::addRow("%s, Times New Roman", name.constData()) << control << u"Times New Roman"_s << u"Liberation Serif"_s;
        QTest::addRow("%s, an installed family", name.constData()) << control << u"Liberation Mono"_s << u"Liberation Mono"_s;
    }
}

// Each control given a family the system lacks takes its stand-in as soon
// as it is given it, before its text is ever measured.
void TestTForm::missingFamiliesAreDrawnByStandIns()
{
    QFETCH(QString, control);
    QFETCH(QString, family);
    QFETCH(QString, drawnWith);

    TForm form;
    auto *group = new QGroupBox(&form);
    auto *button = new QPushButton(group);
    auto *list = new TListBox(&form);
    const QHash<QString, QWidget *> controls{
        {u"form"_s, &form}, {u"group box"_s, group}, {u"button in the group box"_s, button}, {u"list"_s, list}};
    QWidget *given = controls.value(control);
    given->setFont(QFont(family, 8));
    QCOMPARE(given->font().families(), QStringList{drawnWith});
    // What is inside takes the same.
    if (given != button && given != list)
        QCOMPARE(button->font().families(), QStringList{drawnWith});
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_form.moc"
