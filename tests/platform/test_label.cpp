#include "platform/Application.h"
#include "platform/Label.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QColor Maroon(128, 0, 0);

QColor Shown(const TLabel &label)
{
    return label.palette().color(QPalette::WindowText);
}

} // namespace

class TestTLabel : public QObject
{
    Q_OBJECT

private slots:
    void fontColorReadsOnItsGround_data();
    void fontColorReadsOnItsGround();
    void followsPaletteChanges();
    void sizedToItsText_data();
    void sizedToItsText();
    void refitsOnEveryChange_data();
    void refitsOnEveryChange();
};

void TestTLabel::fontColorReadsOnItsGround_data()
{
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("keepsItsColour");

    QTest::newRow("white") << QColor(Qt::white) << true;
    QTest::newRow("button face") << QColor(240, 240, 240) << true;
    QTest::newRow("light grey") << QColor(192, 192, 192) << true;
    QTest::newRow("mid grey: darker") << QColor(128, 128, 128) << false;
    QTest::newRow("Adwaita dark: lighter") << QColor(50, 50, 50) << false;
    QTest::newRow("Breeze dark: lighter") << QColor(32, 35, 38) << false;
    QTest::newRow("black: lighter") << QColor(Qt::black) << false;
    QTest::newRow("the same red") << Maroon << false;
}

// On its window's colour, the label's text keeps its own colour where that
// reads, and otherwise takes a red that does.
void TestTLabel::fontColorReadsOnItsGround()
{
    QFETCH(QColor, ground);
    QFETCH(bool, keepsItsColour);

    QWidget window;
    QPalette windowColour;
    windowColour.setColor(QPalette::Window, ground);
    window.setPalette(windowColour);
    auto *label = new TLabel(&window);
    label->setText(u"Überschrift"_s);
    label->setFontColor(Maroon);

    const QColor shown = Shown(*label);
    QCOMPARE(label->FontColor(), Maroon);
    QVERIFY2(TLabel::Contrast(shown, ground) >= TLabel::LeastContrast,
             qPrintable(u"%1 on %2: %3"_s.arg(shown.name(), ground.name()).arg(TLabel::Contrast(shown, ground))));
    if (keepsItsColour) {
        QCOMPARE(shown, Maroon);
    } else {
        QCOMPARE(shown.hslHue(), Maroon.hslHue());
        QCOMPARE(shown.hslSaturation(), Maroon.hslSaturation());
        const bool lighter = shown.lightness() > Maroon.lightness();
        QCOMPARE(lighter, qGray(ground.rgb()) < 128);
        // The nearest that reads: one step less would not.
        const int lessLightness = shown.lightness() + (lighter ? -1 : 1);
        const QColor less = QColor::fromHsl(shown.hslHue(), shown.hslSaturation(), lessLightness);
        QVERIFY(TLabel::Contrast(less, ground) < TLabel::LeastContrast);
    }
}

void TestTLabel::followsPaletteChanges()
{
    const QPalette light = QApplication::palette();
    TLabel label;
    label.setText(u"Überschrift"_s);
    label.setFontColor(Maroon);
    QCOMPARE(Shown(label), Maroon);

    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(50, 50, 50));
    dark.setColor(QPalette::WindowText, Qt::white);
    // The application hands a new palette on to its widgets in an event.
    QApplication::setPalette(dark);
    QTRY_VERIFY(TLabel::Contrast(Shown(label), QColor(50, 50, 50)) >= TLabel::LeastContrast);
    QCOMPARE(Shown(label).hslHue(), 0);

    QApplication::setPalette(light);
    QTRY_COMPARE(Shown(label), Maroon);
}

void TestTLabel::sizedToItsText_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("autoSize");

    QTest::newRow("serif") << u"Liberation Serif"_s << true;
    QTest::newRow("a wider sans serif") << u"Liberation Sans"_s << true;
    QTest::newRow("a missing family") << u"MS Sans Serif"_s << true;
    QTest::newRow("not sized") << u"Liberation Sans"_s << false;
}

// Given its place, its font and its text in the order a form gives them, a
// label grows or shrinks to its text, whose every column it then shows, and
// keeps its corner; so it does when its font grows later. Not sized, it
// keeps the size it was given.
void TestTLabel::sizedToItsText()
{
    QFETCH(QString, family);
    QFETCH(bool, autoSize);

    const QString text = u"Füllen eines Feldes der Mächtigkeit n mit Buchstaben"_s;
    const QRect given(88, 32, 300, 22);
    QWidget window;
    auto *label = new TLabel(&window);
    label->setAutoSize(autoSize);
    label->setGeometry(given);
    QFont font(family);
    font.setPixelSize(19);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->setText(text);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const auto whole = [&] { return label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(text); };
    QCOMPARE(label->pos(), given.topLeft());
    QCOMPARE(whole(), autoSize);
    QCOMPARE(label->size() == given.size(), !autoSize);
    if (!autoSize)
        return;
    QCOMPARE(label->size(), label->sizeHint());
    font.setPixelSize(28);
    label->setFont(font);
    QVERIFY(whole());
    QCOMPARE(label->pos(), given.topLeft());
    QVERIFY(label->height() > 22);
}

void TestTLabel::refitsOnEveryChange_data()
{
    using TChange = std::function<void(QLabel *)>;
    QTest::addColumn<TChange>("change");

    QTest::newRow("setText through a QLabel") << TChange([](QLabel *label) { label->setText(u"Ein längerer Text"_s); });
    QTest::newRow("setNum") << TChange([](QLabel *label) { label->setNum(1234567890); });
    QTest::newRow("clear") << TChange([](QLabel *label) { label->clear(); });
    QTest::newRow("a larger font") << TChange([](QLabel *label) {
        QFont font = label->font();
        font.setPixelSize(40);
        label->setFont(font);
    });
    QTest::newRow("a style sheet") << TChange([](QLabel *label) { label->setStyleSheet(u"font-size: 40px"_s); });
    QTest::newRow("while hidden") << TChange([](QLabel *label) {
        label->hide();
        label->setText(u"Ein längerer Text"_s);
        label->show();
    });
}

// However its text, font or style change, and through whatever call, the
// shown label takes the size of its new text.
void TestTLabel::refitsOnEveryChange()
{
    QFETCH(std::function<void(QLabel *)>, change);

    QWidget window;
    auto *label = new TLabel(&window);
    label->move(88, 32);
    static_cast<QLabel *>(label)->setText(u"Text"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize before = label->size();
    QCOMPARE(before, label->sizeHint());

    change(label);
    QTRY_COMPARE(label->size(), label->sizeHint());
    QVERIFY(label->size() != before);
    QCOMPARE(label->pos(), QPoint(88, 32));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTLabel test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_label.moc"
