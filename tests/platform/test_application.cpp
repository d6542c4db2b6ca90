#include "platform/Application.h"
#include "platform/FormFonts.h"

#include <QFontDatabase>
#include <QtTest>

using namespace Qt::StringLiterals;

// The form's font families on two systems (see tests/fonts/), each its own
// run: one with the fonts of a Windows machine, whose MS Sans Serif is a
// bitmap font, and one with none of the form's fonts nor their stand-ins.
class TestTApplication : public QObject
{
    Q_OBJECT

private slots:
    void realFontsAreKept_data();
    void realFontsAreKept();
    void kindOfFaceIsKept_data();
    void kindOfFaceIsKept();
};

void TestTApplication::realFontsAreKept_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnWith");
    QTest::newRow("Times New Roman, there") << u"Times New Roman"_s << u"Times New Roman"_s;
    QTest::newRow("MS Sans Serif, a bitmap font") << u"MS Sans Serif"_s << u"Arial"_s;
    QTest::newRow("not the form's") << u"DejaVu Serif"_s << u"DejaVu Serif"_s;
}

// An outline font of the form's family is kept; a bitmap font, which does
// not scale with the screen, gives way to the first stand-in there is.
void TestTApplication::realFontsAreKept()
{
    QFETCH(QString, family);
    QFETCH(QString, drawnWith);

    QVERIFY(QFontDatabase::hasFamily(family));
    const QFont drawn = FormFonts::InstalledFont(QFont(family, 14));
    QCOMPARE(drawn.families(), QStringList(drawnWith));
    QCOMPARE(QFontInfo(drawn).family(), drawnWith);
}

void TestTApplication::kindOfFaceIsKept_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnWith");
    QTest::newRow("MS Sans Serif") << u"MS Sans Serif"_s << u"DejaVu Sans"_s;
    QTest::newRow("Times New Roman") << u"Times New Roman"_s << u"DejaVu Serif"_s;
}

// Where neither a family nor any of its stand-ins is there, the face that
// Qt falls back on is of the same kind: never a serif for the sans serif.
void TestTApplication::kindOfFaceIsKept()
{
    QFETCH(QString, family);
    QFETCH(QString, drawnWith);

    QVERIFY(!QFontDatabase::hasFamily(family));
    QCOMPARE(QFontInfo(FormFonts::InstalledFont(QFont(family, 14))).family(), drawnWith);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
