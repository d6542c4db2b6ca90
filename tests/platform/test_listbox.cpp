#include "../FormGeometry.h"
#include "platform/Application.h"
#include "platform/ListBox.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A list box as the form has it: in the form's font, 121 pixels wide.
struct TListFixture
{
    TListFixture()
    {
        Window.setFont(QFont(u"MS Sans Serif"_s, 8));
        Window.resize(200, 300);
        List->setGeometry(ControlRect("ListBox1"));
    }

    QWidget Window;
    TListBox *List = new TListBox(&Window);
};

// The runs of consecutive true values, as [first, last] pairs.
QList<std::pair<int, int>> Runs(const QList<bool> &marks)
{
    QList<std::pair<int, int>> runs;
    for (int i = 0; i < marks.size(); ++i) {
        if (!marks[i])
            continue;
        if (!runs.isEmpty() && runs.last().second == i - 1)
            runs.last().second = i;
        else
            runs.append({i, i});
    }
    return runs;
}

// A list line as a picture: '#' where the glyph has ink, '.' where the
// line's ground shows through.
QStringList Picture(const QImage &line)
{
    const QRgb ground = line.pixel(line.width() - 1, 0);
    QStringList rows;
    for (int y = 0; y < line.height(); ++y) {
        QString row;
        for (int x = 0; x < line.width(); ++x)
            row += line.pixel(x, y) == ground ? u'.' : u'#';
        rows.append(row);
    }
    return rows;
}

} // namespace

class TestTListBox : public QObject
{
    Q_OBJECT

private slots:
    void linesAreItemHeightHigh_data();
    void linesAreItemHeightHigh();
    void umlautDotsStandClear_data();
    void umlautDotsStandClear();
};

void TestTListBox::linesAreItemHeightHigh_data()
{
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<QString>("text");
    QTest::newRow("13, the form's") << 13 << u"Ê"_s;
    QTest::newRow("lower than the font") << 9 << u"g"_s;
    QTest::newRow("higher than the font") << 24 << u"A"_s;
}

void TestTListBox::linesAreItemHeightHigh()
{
    QFETCH(int, itemHeight);
    QFETCH(QString, text);

    TListFixture fixture;
    fixture.List->setItemHeight(itemHeight);
    fixture.List->addItems(QStringList(50, text));
    fixture.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.Window));
    QCOMPARE(fixture.List->ItemHeight(), itemHeight);
    for (int row : {0, 1, 49})
        QCOMPARE(fixture.List->visualItemRect(fixture.List->item(row)).height(), itemHeight);
    QCOMPARE(fixture.List->visualItemRect(fixture.List->item(1)).top(), itemHeight);
}

void TestTListBox::umlautDotsStandClear_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("marks");

    for (const QString &umlaut : {u"Ä"_s, u"Ö"_s, u"Ü"_s, u"ä"_s, u"ö"_s, u"ü"_s})
        QTest::newRow(qPrintable(umlaut)) << umlaut << 2;
    for (const QString &accented : {u"É"_s, u"é"_s, u"Ê"_s, u"Â"_s, u"Ô"_s})
        QTest::newRow(qPrintable(accented)) << accented << 1;
}

// Above the letter, its marks: a blank pixel row under them, and a blank
// pixel column between the two dots of an umlaut.
void TestTListBox::umlautDotsStandClear()
{
    QFETCH(QString, character);
    QFETCH(int, marks);

    TListFixture fixture;
    fixture.List->addItem(character);
    fixture.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.Window));
    // Without the focus mark of a current line.
    fixture.List->setCurrentItem(nullptr);
    const QRect line = fixture.List->visualItemRect(fixture.List->item(0));
    QCOMPARE(line.height(), 13);
    const QImage image = fixture.List->viewport()->grab(line).toImage();
    const QStringList picture = Picture(image);
    const QString shown = u"\n"_s + picture.join(u'\n');

    QList<bool> inkedRows;
    for (const QString &row : picture)
        inkedRows.append(row.contains(u'#'));
    const QList<std::pair<int, int>> rowRuns = Runs(inkedRows);
    QVERIFY2(rowRuns.size() == 2, qPrintable(u"marks and letter are not apart:"_s + shown));

    QList<bool> inkedColumns(image.width(), false);
    for (int y = rowRuns.first().first; y <= rowRuns.first().second; ++y)
        for (int x = 0; x < image.width(); ++x)
            inkedColumns[x] = inkedColumns[x] || picture[y][x] == u'#';
    QVERIFY2(Runs(inkedColumns).size() == marks, qPrintable(u"the marks run together:"_s + shown));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTListBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_listbox.moc"
