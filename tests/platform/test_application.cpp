#include "platform/Application.h"

#include <QFontDatabase>
#include <QtTest>

using namespace Qt::StringLiterals;

// The form's font families on a system that has Times New Roman but not MS
// Sans Serif (see tests/fonts/): the one is kept, the other stood in for.
class TestTApplication : public QObject
{
    Q_OBJECT

private slots:
    void realFontsAreKept_data();
    void realFontsAreKept();
};

void TestTApplication::realFontsAreKept_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnWith");
    QTest::newRow("Times New Roman, there") << u"Times New Roman"_s << u"Times New Roman"_s;
    QTest::newRow("MS Sans Serif, missing") << u"MS Sans Serif"_s << u"Liberation Sans"_s;
}

void TestTApplication::realFontsAreKept()
{
    QFETCH(QString, family);
    QFETCH(QString, drawnWith);

    QCOMPARE(QFontDatabase::hasFamily(family), family == drawnWith);
    QCOMPARE(QFontInfo(QFont(family, 14)).family(), drawnWith);
    QCOMPARE(TApplication::InstalledFont(QFont(family, 14)).families(), QStringList(drawnWith));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
