#include <QIcon>
#include <QImage>
#include <QTest>

#include "resources/buchstabenfeld.xpm"

using namespace Qt::StringLiterals;

// The installed program as a desktop finds it: its icon in the icon theme
// by the program's ID, at every size a launcher asks for. Run with
// XDG_DATA_DIRS naming the installed share folder.
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void iconFoundByDesktopId_data();
    void iconFoundByDesktopId();
};

void TestDesktop::iconFoundByDesktopId_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {32, 64, 128, 256})
        QTest::newRow(qPrintable(u"%1 px"_s.arg(size))) << size;
}

// Each size is drawn for that size, not blown up from a smaller picture:
// an exact nearest-neighbour enlargement of the 32-pixel window icon.
void TestDesktop::iconFoundByDesktopId()
{
    QFETCH(int, size);
    const QIcon icon = QIcon::fromTheme(QStringLiteral(BUCHSTABENFELD_DESKTOP_ID));
    QVERIFY2(!icon.isNull(), qPrintable(u"not found in %1"_s.arg(QIcon::themeSearchPaths().join(u':'))));
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    QCOMPARE(icon.actualSize(QSize(size, size)), QSize(size, size));

    const QImage drawn = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = QImage(buchstabenfeld)
                                .convertToFormat(QImage::Format_ARGB32)
                                .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(drawn, expected);
}

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
