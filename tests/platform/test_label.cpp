#include "platform/Application.h"
#include "platform/Label.h"

#include <QtTest>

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

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTLabel test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_label.moc"
