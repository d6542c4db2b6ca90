#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "resources/buchstabenfeld.xpm"

using namespace Qt::StringLiterals;

// The program's icon as Windows and macOS take it, written by make_icons
// and read back by Qt's own readers of those formats.
class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void iconFileHoldsEverySize_data();
    void iconFileHoldsEverySize();
};

void TestIcons::iconFileHoldsEverySize_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("Windows") << u"ico"_s << QList<int>{16, 24, 32, 48, 64, 256};
    QTest::newRow("macOS") << u"icns"_s << QList<int>{16, 32, 64, 128, 256, 512};
}

// Sizes that are a multiple of the window icon's are exact blow-ups of it.
void TestIcons::iconFileHoldsEverySize()
{
    QFETCH(QString, format);
    QFETCH(QList<int>, sizes);

    QTemporaryDir folder;
    const QString file = folder.filePath(u"buchstabenfeld."_s + format);
    QCOMPARE(QProcess::execute(QStringLiteral(BUCHSTABENFELD_MAKE_ICONS), {format, file}), 0);

    QImageReader reader(file);
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QCOMPARE(reader.format(), format.toLatin1());
    const QImage window = QImage(buchstabenfeld).convertToFormat(QImage::Format_ARGB32);
    QList<int> found;
    do {
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.width(), image.height());
        found.append(image.width());
        if (image.width() % window.width() == 0)
            QCOMPARE(image, window.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    } while (reader.jumpToNextImage());
    std::sort(found.begin(), found.end());
    QCOMPARE(found, sizes);
}

QTEST_GUILESS_MAIN(TestIcons)
#include "test_icons.moc"
