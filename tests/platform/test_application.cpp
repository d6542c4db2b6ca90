#include "platform/Application.h"
#include "platform/FormFonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QProcess>
#include <QTest>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// What draws the form's families on each system of tests/fonts/, each its
// own run: empty where Qt is to find a face of the same kind.
struct TFontSystem
{
    const char *Configuration;
    const char *SansSerif;
    const char *Serif;
};

constexpr TFontSystem FontSystems[] = {
    {"windows-like.conf", "Arial", "Times New Roman"},
    {"liberation-with-bitmaps.conf", "Liberation Sans", "Liberation Serif"},
    {"liberation-without-bitmaps.conf", "Liberation Sans", "Liberation Serif"},
    {"no-stand-ins.conf", "", ""},
};

const TFontSystem *ThisFontSystem()
{
    const QString configuration = QFileInfo(qEnvironmentVariable("FONTCONFIG_FILE")).fileName();
    for (const TFontSystem &system : FontSystems) {
        if (configuration == QLatin1StringView(system.Configuration))
            return &system;
    }
    return nullptr;
}

// The newest revision of a family's outlines, as fontconfig's own tool
// reads it from the font files.
int OutlineRevision(const QString &family)
{
    QProcess list;
    list.start(u"fc-list"_s, {family + u":scalable=true"_s, u"fontversion"_s});
    if (!list.waitForFinished(30000))
        return -1;
    int newest = 0;
    for (const QByteArray &line : list.readAllStandardOutput().split('\n')) {
        if (line.startsWith(":fontversion="))
            newest = qMax(newest, line.mid(int(std::strlen(":fontversion="))).toInt());
    }
    return newest;
}

} // namespace

// The form's font families on systems with and without its fonts, their
// stand-ins and bitmap fonts (see tests/fonts/).
class TestTApplication : public QObject
{
    Q_OBJECT

private slots:
    void oneChoiceDrawsEachFamily_data();
    void oneChoiceDrawsEachFamily();
    void realFontsAreKept_data();
    void realFontsAreKept();
    void kindOfFaceIsKept_data();
    void kindOfFaceIsKept();
};

void TestTApplication::oneChoiceDrawsEachFamily_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnWith");
    const TFontSystem *system = ThisFontSystem();
    if (!system)
        QFAIL("FONTCONFIG_FILE names none of the systems of tests/fonts/");
    QTest::newRow("MS Sans Serif") << u"MS Sans Serif"_s << QString::fromLatin1(system->SansSerif);
    QTest::newRow("Times New Roman") << u"Times New Roman"_s << QString::fromLatin1(system->Serif);
}

// What draws a family of the form's is chosen once: the controls' fonts,
// Qt's own lookups of a family the system lacks, and FreeType's
// interpreter all follow the same choice.
// Liberation Sans from version 2 on is drawn by the classic interpreter, and
// nothing else sets it.
void TestTApplication::oneChoiceDrawsEachFamily()
{
    QFETCH(QString, family);
    QFETCH(QString, drawnWith);

    const QFont drawn = FormFonts::InstalledFont(QFont(family, 14));
    QCOMPARE(drawn.families(), QStringList(drawnWith.isEmpty() ? family : drawnWith));
    if (!drawnWith.isEmpty())
        QCOMPARE(QFontInfo(drawn).family(), drawnWith);
    // Qt keeps a family the system has, even as a bitmap font.
    if (!drawnWith.isEmpty() && !QFontDatabase::hasFamily(family))
        QCOMPARE(QFontInfo(QFont(family, 14)).family(), drawnWith);
    if (family == u"MS Sans Serif") {
        constexpr int Revision2 = 2 << 16;
        const bool classic = drawnWith == u"Liberation Sans" && OutlineRevision(drawnWith) >= Revision2;
        QCOMPARE(qgetenv("FREETYPE_PROPERTIES"), classic ? QByteArray("truetype:interpreter-version=35") : QByteArray());
    }
}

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
