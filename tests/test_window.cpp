#include "FontSystems.h"
#include "FormFixture.h"
#include "FormGeometry.h"
#include "platform/Application.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

QString Text(QWidget *control)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *box = qobject_cast<QGroupBox *>(control))
        return box->title();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    return {};
}

// Where a control is and how large, as described; a control sized to its
// text is as large as its text.
QRect Described(const TControlRow &row, const QWidget *control)
{
    return row.SizedToText ? QRect(row.Geometry.topLeft(), control->sizeHint()) : row.Geometry;
}

QStringList TabWalk(const TFormFixture &window, int steps)
{
    window.List()->setFocus();
    QStringList names{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names.append(QApplication::focusWidget()->objectName());
    }
    return names;
}

QString AccessibleName(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void formMatchesDescription();
    void windowOpensAsDescribed();
    void fontsAndColours();
    void listShowsThirteenPixelLines();
    void resizingMovesNothing();
    void iconIsSixteenColourMonitor();
    void tabOrder();
    void focusStartsInList();
    void keyboard_data();
    void keyboard();
    void failingHandlerShowsMessage();
    void accessibleNames();
    void accessibleRoles();
    void toolkitTextsAreGerman();
};

void TestWindow::formMatchesDescription()
{
    TFormFixture window;
    QCOMPARE(window.Form.objectName(), u"Form1"_s);
    for (const TControlRow &row : FormRows) {
        QWidget *control = window.Control(QString::fromLatin1(row.Name));
        const QString where = QString::fromLatin1(row.Name);
        QVERIFY2(control->inherits(row.ClassName), qPrintable(where));
        QCOMPARE(control->parentWidget()->objectName(), QString::fromLatin1(row.Parent));
        QCOMPARE(control->geometry(), Described(row, control));
        QCOMPARE(Text(control), QString::fromUtf8(row.Text));
    }
    auto *panel = window.Control<QFrame>(u"Panel1"_s);
    QCOMPARE(panel->frameShape(), QFrame::Panel);
    QCOMPARE(panel->frameShadow(), QFrame::Raised);
    QVERIFY(!window.Edit()->isVisible());
    for (QPushButton *button : window.Form.findChildren<QPushButton *>()) {
        QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
    }
    QVERIFY(!window.Button(u"BitBtn1"_s)->icon().isNull());
    QVERIFY(!window.Button(u"BitBtn2"_s)->icon().isNull());
}

void TestWindow::windowOpensAsDescribed()
{
    TFormFixture window;
    QCOMPARE(window.Form.windowTitle(), FormWords::Title);
    // No window manager draws a frame here, so the window is its outer size.
    QCOMPARE(window.Form.frameGeometry(), FormOuter);
    QVERIFY(window.Form.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    QCOMPARE(window.Form.devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s).toDouble());
}

void TestWindow::fontsAndColours()
{
    TFormFixture window;
    const QFontInfo formFont(window.Form.font());
    // Asked for by the form's own families where the system has them, and by
    // their stand-ins where it lacks them, rather than found by Qt after the
    // missing ones.
    const TFontSystem fonts = FontSystem();
    QCOMPARE(window.Form.font().family(), fonts.Sans);
    QCOMPARE(formFont.family(), fonts.Sans);
    QCOMPARE(formFont.pixelSize(), 11);
    QCOMPARE(QFontInfo(window.Button(u"Button1"_s)->font()).family(), fonts.Sans);

    auto *label = window.Control<QLabel>(u"Label1"_s);
    const QFontInfo labelFont(label->font());
    QCOMPARE(label->font().family(), fonts.Serif);
    QCOMPARE(labelFont.family(), fonts.Serif);
    QCOMPARE(labelFont.pixelSize(), 19);
    QVERIFY(labelFont.bold());
    QVERIFY(labelFont.italic());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    // Sized to its text: the metric-compatible font gives the text nearly the
    // width and the height the label was laid out for, and never more.
    QCOMPARE(label->height(), 22);
    const int textWidth = label->width();
    QVERIFY2(textWidth <= 433 && textWidth >= 433 - 8, qPrintable(QString::number(textWidth)));

    QCOMPARE(window.Form.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
}

void TestWindow::listShowsThirteenPixelLines()
{
    TFormFixture window;
    QListWidget *list = window.List();
    QCOMPARE(list->visualItemRect(list->item(0)).height(), FormLineHeight);
    QVERIFY(list->verticalScrollBar()->isVisible());
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!list->isSortingEnabled());
}

void TestWindow::resizingMovesNothing()
{
    TFormFixture window;
    for (const QSize size : {QSize(1000, 800), QSize(200, 150)}) {
        window.Form.resize(size);
        QTRY_COMPARE(window.Form.size(), size);
        for (const TControlRow &row : FormRows) {
            QWidget *control = window.Control(QString::fromLatin1(row.Name));
            QCOMPARE(control->geometry(), Described(row, control));
        }
    }
}

void TestWindow::iconIsSixteenColourMonitor()
{
    TFormFixture window;
    const QIcon icon = window.Form.windowIcon();
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    const QImage image = icon.pixmap(32, 32).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() <= 16 + 1, qPrintable(QString::number(colours.size())));
    // A dark screen in the middle of a grey frame.
    QVERIFY(qGray(image.pixel(16, 12)) < 64);
    QCOMPARE(QColor(image.pixel(4, 3)), QColor(0xC0, 0xC0, 0xC0));
}

void TestWindow::tabOrder()
{
    TFormFixture window;
    // The box is last, and reached only while it is shown.
    const QStringList withBox = FormWords::TabOrder();
    const QStringList withoutBox = withBox.first(withBox.size() - 1);
    QCOMPARE(TabWalk(window, withoutBox.size()), withoutBox + withoutBox.first(1));

    window.Click(u"Button3"_s);
    QCOMPARE(TabWalk(window, withBox.size()), withBox + withBox.first(1));
}

void TestWindow::focusStartsInList()
{
    TFormFixture window;
    QCOMPARE(QApplication::focusWidget(), window.List());
}

void TestWindow::keyboard_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("state");

    // Before each key: the box is open and "Zufallszeichen" listed 101 "B".
    const QString untouched = FormWords::BoxOpenCaption + u"|shown|101×B"_s;
    const QString refilled = FormWords::BoxOpenCaption + u"|shown|101×A"_s;
    const QString closed = u"closed"_s;
    const auto row = [](const char *name, const char *focus, int key, Qt::KeyboardModifiers modifiers,
                        const QString &state) {
        QTest::newRow(name) << QString::fromLatin1(focus) << key << modifiers << state;
    };

    row("Enter on Zufallszeichen", "Button1", Qt::Key_Return, Qt::NoModifier, FormWords::BoxOpenCaption + u"|shown|101×C"_s);
    row("keypad Enter on Zufallszeichen", "Button1", Qt::Key_Enter, Qt::KeypadModifier, FormWords::BoxOpenCaption + u"|shown|101×C"_s);
    row("Enter on Füllen", "Button3", Qt::Key_Return, Qt::NoModifier, FormWords::FilledCaption + u"|hidden|101×A"_s);
    row("Space on Wiederholen", "BitBtn2", Qt::Key_Space, Qt::NoModifier, refilled);
    row("Enter on Schließen", "BitBtn1", Qt::Key_Return, Qt::NoModifier, closed);
    row("Enter in the list", "ListBox1", Qt::Key_Return, Qt::NoModifier, untouched);
    row("Escape in the list", "ListBox1", Qt::Key_Escape, Qt::NoModifier, untouched);
    row("Enter in the box", "Edit1", Qt::Key_Return, Qt::NoModifier, untouched);
    row("Escape in the box", "Edit1", Qt::Key_Escape, Qt::NoModifier, untouched);
    row("Escape on a button", "Button1", Qt::Key_Escape, Qt::NoModifier, untouched);
    // A button's access letter alone presses it; with Ctrl, as typed to copy
    // or to close a tab, it does nothing.
    row("W on Zufallszeichen", "Button1", Qt::Key_W, Qt::NoModifier, refilled);
    row("C on Zufallszeichen", "Button1", Qt::Key_C, Qt::NoModifier, closed);
    row("Ctrl+W on Zufallszeichen", "Button1", Qt::Key_W, Qt::ControlModifier, untouched);
    row("Ctrl+C on Wiederholen", "BitBtn2", Qt::Key_C, Qt::ControlModifier, untouched);
}

void TestWindow::keyboard()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, state);

    TFormFixture window;
    window.Random.Script(QList<int>(101, 1));
    window.Click(u"Button3"_s);
    window.Click(u"Button1"_s);
    window.Random.Script(QList<int>(101, 2));
    QWidget *target = window.Control(focus);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key(key), modifiers);

    QCOMPARE(window.Form.isVisible() ? window.Describe() : u"closed"_s, state);
    QCOMPARE(window.Edit()->text(), u"A"_s);
}

// A random source whose draws fail, as one whose device has gone away would.
class TFailingRandom final : public TRandomSource
{
public:
    void SeedFromClock() override {}
    int NextBelow(int) override { throw std::runtime_error("Zufallsquelle nicht erreichbar"); }
};

// What a failing handler throws is shown in one message box, titled as the
// window, while a second failure in the meantime opens none on top of it;
// the run goes on.
void TestWindow::failingHandlerShowsMessage()
{
    TFormFixtureOf<TFailingRandom> window;

    QStringList shown;
    qsizetype mostBoxesOpen = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QList<QMessageBox *> boxes;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                boxes.append(box);
        mostBoxesOpen = std::max(mostBoxesOpen, boxes.size());
        if (boxes.isEmpty())
            return;
        if (shown.isEmpty()) {
            shown.append(boxes.first()->windowTitle() + u'|' + boxes.first()->text());
            window.Button(u"Button2"_s)->click();
            return;
        }
        for (QMessageBox *box : boxes)
            box->accept();
    });
    answer.start(10);
    window.Click(u"Button1"_s);

    QCOMPARE(shown, QStringList{FormWords::Title + u"|Zufallsquelle nicht erreichbar"_s});
    QCOMPARE(mostBoxesOpen, 1);
    QVERIFY(window.Form.isVisible());
    window.Click(u"BitBtn2"_s);
    QCOMPARE(window.DescribeLines(), u"101×A"_s);
}

void TestWindow::accessibleNames()
{
    TFormFixture window;
    // Each control by its caption, the entry box and the list by their names.
    for (const char *control : {"Button1", "Button2", "Button4", "Button3", "BitBtn2", "BitBtn1", "GroupBox1", "Label1"})
        QCOMPARE(AccessibleName(window.Control(QString::fromLatin1(control))), FormWords::Caption(control));
    for (const QString &control : {u"Edit1"_s, u"ListBox1"_s})
        QCOMPARE(AccessibleName(window.Control(control)), FormWords::AccessibleName(control));

    window.Random.Script({0, 0, 1, 24});
    window.Click(u"Button2"_s);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(window.List());
    QCOMPARE(list->childCount(), 100);
    QCOMPARE(list->child(0)->text(QAccessible::Name), u"A"_s);
    QCOMPARE(list->child(1)->text(QAccessible::Name), u"B"_s);
    QCOMPARE(list->child(99)->text(QAccessible::Name), u"Z"_s);
}

void TestWindow::accessibleRoles()
{
    TFormFixture window;
    QAccessibleInterface *form = QAccessible::queryAccessibleInterface(&window.Form);
    QCOMPARE(form->role(), QAccessible::Window);
    QCOMPARE(form->text(QAccessible::Name), FormWords::Title);
    QCOMPARE(QAccessible::queryAccessibleInterface(window.Control(u"Panel1"_s))->role(), QAccessible::Pane);
    for (QWidget *control : window.Form.findChildren<QWidget *>()) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(!accessible || accessible->role() != QAccessible::Window, qPrintable(control->objectName()));
    }
}

// Qt's own texts, such as the entry box's context menu and the buttons of
// a message box, are German too.
void TestWindow::toolkitTextsAreGerman()
{
    TFormFixture window;
    window.Click(u"Button3"_s);
    const QPoint centre = window.Edit()->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, centre, window.Edit()->mapToGlobal(centre));
    QApplication::sendEvent(window.Edit(), &rightClick);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QStringList menuTexts;
    for (QAction *action : menu->actions())
        menuTexts.append(action->text());
    menu->close();
    QCOMPARE(menuTexts, (QStringList{u"&Rückgängig\tStrg+Z"_s, u"Wieder&herstellen\tStrg+Y"_s, u""_s,
                                     u"&Ausschneiden\tStrg+X"_s, u"&Kopieren\tStrg+C"_s, u"Einf&ügen\tStrg+V"_s,
                                     u"Löschen"_s, u""_s, u"Alles auswählen\tStrg+A"_s}));

    QMessageBox question(QMessageBox::Question, {}, {}, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(question.button(QMessageBox::Yes)->text(), u"&Ja"_s);
    QCOMPARE(question.button(QMessageBox::No)->text(), u"&Nein"_s);
    QCOMPARE(question.button(QMessageBox::Cancel)->text(), u"Abbrechen"_s);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    TestWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window.moc"
