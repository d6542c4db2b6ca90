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

// The first line of the list as a picture, without the focus mark of a
// current line.
QStringList FirstLine(TListBox *list)
{
    list->setCurrentItem(nullptr);
    return Picture(list->viewport()->grab(list->visualItemRect(list->item(0))).toImage());
}

// Above the letter, its marks: a blank pixel row under them, and a blank
// pixel column between the two dots of an umlaut. Empty where they do,
// else what is wrong, and the picture.
QString MarksStandClear(const QStringList &picture, int marks)
{
    const QString shown = u"\n"_s + picture.join(u'\n');
    QList<bool> inkedRows;
    for (const QString &row : picture)
        inkedRows.append(row.contains(u'#'));
    const QList<std::pair<int, int>> rowRuns = Runs(inkedRows);
    if (rowRuns.size() != 2)
        return u"marks and letter are not apart:"_s + shown;

    QList<bool> inkedColumns(picture.first().size(), false);
    for (int y = rowRuns.first().first; y <= rowRuns.first().second; ++y)
        for (int x = 0; x < inkedColumns.size(); ++x)
            inkedColumns[x] = inkedColumns[x] || picture[y][x] == u'#';
    if (Runs(inkedColumns).size() != marks)
        return u"the marks run together or are cut off:"_s + shown;
    return {};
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
    void marksShowAfterTheFontChanges();
    void linesAreDescribedWhileAScreenReaderListens();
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

void TestTListBox::umlautDotsStandClear()
{
    QFETCH(QString, character);
    QFETCH(int, marks);

    TListFixture fixture;
    fixture.List->addItem(character);
    fixture.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.Window));
    QCOMPARE(fixture.List->visualItemRect(fixture.List->item(0)).height(), 13);
    const QString fault = MarksStandClear(FirstLine(fixture.List), marks);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// A circumflex that fits into the line at a larger size rises above it at
// the form's: the text is lowered as far as the font it is drawn in needs.
void TestTListBox::marksShowAfterTheFontChanges()
{
    TListFixture fixture;
    fixture.List->addItem(u"Ê"_s);
    QFont font = fixture.List->font();
    font.setPointSize(10);
    fixture.List->setFont(font);
    fixture.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.Window));
    FirstLine(fixture.List);

    font.setPointSize(8);
    fixture.List->setFont(font);
    const QString fault = MarksStandClear(FirstLine(fixture.List), 1);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Only a screen reader reads a line's description, so the list asks for
// them while one listens, and when one starts listening.
void TestTListBox::linesAreDescribedWhileAScreenReaderListens()
{
    QVERIFY(!QAccessible::isActive());
    TListFixture fixture;
    fixture.List->addItems({u"A"_s, u"B"_s, u"C"_s});
    int asked = 0;
    fixture.List->setLineDescriber([&asked](int row) {
        ++asked;
        return QVariant(u"Zeile %1"_s.arg(row));
    });
    QCOMPARE(asked, 0);
    QVERIFY(!fixture.List->item(0)->data(Qt::AccessibleDescriptionRole).isValid());

    QAccessible::setActive(true);
    QAccessible::setActive(false);
    QCOMPARE(asked, 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(fixture.List->item(row)->data(Qt::AccessibleDescriptionRole).toString(), u"Zeile %1"_s.arg(row));
}

int main(int argc, char *argv[])
{
    TApplication::KeepUmlautDotsApart();
    TApplication application(argc, argv);
    TestTListBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_listbox.moc"
