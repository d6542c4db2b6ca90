#include "../FormGeometry.h"
#include "platform/Application.h"
#include "platform/ListBox.h"

#include <QAccessible>
#include <QTest>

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
    void linesAreDescribedWhenAsked();
    void newLinesHaveTheirCursorOnTheFirst();
};

void TestTListBox::linesAreItemHeightHigh_data()
{
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<QString>("text");
    QTest::newRow("the form's") << FormLineHeight << u"Ê"_s;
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
    QCOMPARE(fixture.List->visualItemRect(fixture.List->item(0)).height(), FormLineHeight);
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
// one only when a screen reader reads it, through the list's cells, and
// asks the new describer after the lines are replaced.
void TestTListBox::linesAreDescribedWhenAsked()
{
    TListFixture fixture;
    QList<int> asked;
    const auto describer = [&asked](const QString &word) {
        return [&asked, word](int row) {
            asked.append(row);
            return u"%1 %2"_s.arg(word).arg(row);
        };
    };
    fixture.List->SetLines({u"A"_s, u"B"_s, u"C"_s}, describer(u"Zeile"_s));
    fixture.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.Window));
    QVERIFY(asked.isEmpty());

    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(fixture.List);
    QVERIFY(list && list->tableInterface());
    const auto description = [list](int row) {
        return list->tableInterface()->cellAt(row, 0)->text(QAccessible::Description);
    };
    QCOMPARE(description(2), u"Zeile 2"_s);
    QCOMPARE(asked, QList<int>{2});

    fixture.List->SetLines({u"D"_s, u"E"_s}, describer(u"Zelle"_s));
    QCOMPARE(fixture.List->count(), 2);
    QCOMPARE(fixture.List->item(1)->text(), u"E"_s);
    QCOMPARE(description(1), u"Zelle 1"_s);
    QCOMPARE(asked, (QList<int>{2, 1}));
}

// The cursor stands on the first of new lines, unselected, so that taking
// the focus makes no line current; in a list that has the focus, Qt's own
// way stands, and no line is made current by a refill.
void TestTListBox::newLinesHaveTheirCursorOnTheFirst()
{
    TListFixture fixture;
    fixture.List->SetLines({u"A"_s, u"B"_s}, {});
    QCOMPARE(fixture.List->currentRow(), 0);
    QVERIFY(fixture.List->selectedItems().isEmpty());

    fixture.Window.show();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.Window));
    fixture.List->setFocus();
    QTRY_VERIFY(fixture.List->hasFocus());
    QCOMPARE(fixture.List->currentRow(), 0);
    QVERIFY(fixture.List->selectedItems().isEmpty());
    fixture.List->SetLines({u"C"_s, u"D"_s}, {});
    QCOMPARE(fixture.List->currentRow(), -1);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTListBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_listbox.moc"
