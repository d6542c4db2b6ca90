#include "ScriptedRandom.h"
#include "field/LetterField.h"
#include "field/RandomSource.h"

#include <QTest>

#include <array>
#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

enum class Fill { Constant, Random, Ascending, Descending, Same };

constexpr int CellCount = TLetterField::FieldHigh + 1;

QString Text(const TCharacter &character)
{
    const std::u32string_view codePoints = character.CodePointsView();
    return QString::fromUcs4(codePoints.data(), static_cast<qsizetype>(codePoints.size()));
}

QString Cells(const TLetterField &field)
{
    QString cells;
    for (int i = 0; i <= TLetterField::FieldHigh; ++i)
        cells += Text(field.Cell(i));
    return cells;
}

// The letter code of a cell that holds one letter.
int Letter(const TLetterField &field, int index)
{
    const std::u32string_view codePoints = field.Cell(index).CodePointsView();
    return codePoints.size() == 1 ? static_cast<int>(codePoints.front()) : -1;
}

QList<int> Repeated(int value, int count)
{
    return QList<int>(count, value);
}

QString Letters(const QString &head, QChar rest)
{
    return head + QString(CellCount - head.size(), rest);
}

} // namespace

class TestLetterField : public QObject
{
    Q_OBJECT

private slots:
    void fillsTakeExactlyTheirDraws_data();
    void fillsTakeExactlyTheirDraws();
    void sameFillRejectsEmptyText();
    void failedFillChangesNothing_data();
    void failedFillChangesNothing();
    void walkLeavesCurrentLetterAtLastCell();
    void randomFillsStayInRangeAndReachEveryLetter();
    void walksKeepTheirDirection_data();
    void walksKeepTheirDirection();
    void nextBelowIsUniform_data();
    void nextBelowIsUniform();
    void clockSeedsByItsReading();
};

void TestLetterField::fillsTakeExactlyTheirDraws_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("firstShown");
    QTest::addColumn<QList<int>>("bounds");

    QString alphabetRun;
    QList<int> alphabetDraws;
    for (int i = 0; i < CellCount; ++i) {
        alphabetRun += QChar(u'A' + i % 26);
        alphabetDraws.append(i % 26);
    }

    QTest::newRow("constant A") << Fill::Constant << QString() << QList<int>() << Letters({}, u'A') << 0 << QList<int>();
    QTest::newRow("random, A to Z in turn") << Fill::Random << QString() << alphabetDraws << alphabetRun << 0
                                            << Repeated(26, CellCount);
    QTest::newRow("ascending, steps 0, 1, 24 reach Z") << Fill::Ascending << QString() << QList<int>{0, 0, 1, 24}
                                                       << Letters(u"AABZ"_s, u'Z') << 1 << QList<int>{26, 25, 25, 25};
    QTest::newRow("ascending from Y redraws steps past Z")
        << Fill::Ascending << QString() << QList<int>{24, 5, 2, 1} << Letters(u"Y"_s, u'Z') << 1
        << QList<int>{26, 25, 25, 25};
    QTest::newRow("ascending from Z draws no step") << Fill::Ascending << QString() << QList<int>{25}
                                                    << Letters({}, u'Z') << 1 << QList<int>{26};
    QTest::newRow("ascending, a step of 0 every time")
        << Fill::Ascending << QString() << (QList<int>{3} + Repeated(0, 100)) << Letters({}, u'D') << 1
        << (QList<int>{26} + Repeated(25, 100));
    QTest::newRow("descending from Z, steps 24 and 1") << Fill::Descending << QString() << QList<int>{25, 24, 1}
                                                       << Letters(u"ZB"_s, u'A') << 1 << QList<int>{26, 25, 25};
    QTest::newRow("descending from B redraws steps past A")
        << Fill::Descending << QString() << QList<int>{1, 2, 24, 0, 1} << Letters(u"BB"_s, u'A') << 1
        << QList<int>{26, 25, 25, 25, 25};
    QTest::newRow("descending from A draws no step") << Fill::Descending << QString() << QList<int>{0}
                                                     << Letters({}, u'A') << 1 << QList<int>{26};
    QTest::newRow("same, a letter") << Fill::Same << u"H"_s << QList<int>() << Letters({}, u'H') << 0 << QList<int>();
    QTest::newRow("same, lower case") << Fill::Same << u"x"_s << QList<int>() << Letters({}, u'x') << 0 << QList<int>();
    QTest::newRow("same, a digit") << Fill::Same << u"7"_s << QList<int>() << Letters({}, u'7') << 0 << QList<int>();
    QTest::newRow("same, a space") << Fill::Same << u" "_s << QList<int>() << Letters({}, u' ') << 0 << QList<int>();
    QTest::newRow("same, sharp s") << Fill::Same << u"ß"_s << QList<int>() << Letters({}, u'ß') << 0 << QList<int>();
    QTest::newRow("same, beyond 16 bits") << Fill::Same << u"😀"_s << QList<int>() << u"😀"_s.repeated(CellCount)
                                          << 0 << QList<int>();
    QTest::newRow("same, a flag of two code points")
        << Fill::Same << u"🇩🇪"_s << QList<int>() << u"🇩🇪"_s.repeated(CellCount) << 0 << QList<int>();
    QTest::newRow("same, a base with 30 marks is kept whole")
        << Fill::Same << u"e"_s + u"\u0301"_s.repeated(30) << QList<int>()
        << (u"e"_s + u"\u0301"_s.repeated(30)).repeated(CellCount) << 0 << QList<int>();
    QTest::newRow("same, a 32nd code point is cut off")
        << Fill::Same << u"e"_s + u"\u0301"_s.repeated(40) << QList<int>()
        << (u"e"_s + u"\u0301"_s.repeated(30)).repeated(CellCount) << 0 << QList<int>();
}

void TestLetterField::fillsTakeExactlyTheirDraws()
{
    QFETCH(Fill, fill);
    QFETCH(QString, text);
    QFETCH(QList<int>, draws);
    QFETCH(QString, cells);
    QFETCH(int, firstShown);
    QFETCH(QList<int>, bounds);

    TScriptedRandom random;
    random.Script(draws);
    TLetterField field(random);
    const QList<uint> text32 = text.toUcs4();
    const std::u32string textCells(text32.begin(), text32.end());

    int shown = -1;
    switch (fill) {
    case Fill::Constant: shown = field.FillConstant(U'A'); break;
    case Fill::Random: shown = field.FillRandom(); break;
    case Fill::Ascending: shown = field.FillAscending(); break;
    case Fill::Descending: shown = field.FillDescending(); break;
    case Fill::Same: shown = field.FillSame(TCharacter(textCells)).value_or(-1); break;
    }

    QCOMPARE(Cells(field), cells);
    QCOMPARE(shown, firstShown);
    QCOMPARE(random.Bounds, bounds);
    QVERIFY2(random.Draws.isEmpty(), "the fill left scripted draws unused");
}

void TestLetterField::sameFillRejectsEmptyText()
{
    TScriptedRandom random;
    TLetterField field(random);
    field.FillConstant(U'Q');
    QVERIFY(!field.FillSame(TCharacter()).has_value());
    QCOMPARE(Cells(field), Letters({}, u'Q'));
}

void TestLetterField::failedFillChangesNothing_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QList<int>>("drawsBeforeFailure");

    QTest::newRow("random, at its first draw") << Fill::Random << QList<int>();
    QTest::newRow("random, half way") << Fill::Random << Repeated(3, 50);
    QTest::newRow("ascending, at its start letter") << Fill::Ascending << QList<int>();
    QTest::newRow("ascending, after ten steps") << Fill::Ascending << (QList<int>{2} + Repeated(1, 10));
    QTest::newRow("descending, at its last step") << Fill::Descending << (QList<int>{25} + Repeated(0, 99));
}

// The field and the walk's letter stay as the last fill left them.
void TestLetterField::failedFillChangesNothing()
{
    QFETCH(Fill, fill);
    QFETCH(QList<int>, drawsBeforeFailure);

    TScriptedRandom random;
    random.Script(QList<int>{10} + Repeated(1, 100));
    TLetterField field(random);
    field.FillAscending();
    const QString before = Cells(field);
    const int letterBefore = field.CurrentLetter();

    random.Draws = drawsBeforeFailure + QList<int>{TScriptedRandom::Failure};
    if (fill == Fill::Random)
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, field.FillRandom());
    else if (fill == Fill::Ascending)
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, field.FillAscending());
    else
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, field.FillDescending());
    QVERIFY(random.Draws.isEmpty());
    QCOMPARE(Cells(field), before);
    QCOMPARE(field.CurrentLetter(), letterBefore);
}

void TestLetterField::walkLeavesCurrentLetterAtLastCell()
{
    TScriptedRandom random;
    random.Script(QList<int>{10} + Repeated(0, 99) + QList<int>{7});
    TLetterField field(random);
    field.FillAscending();
    QCOMPARE(field.CurrentLetter(), int(U'K' + 7));
    QCOMPARE(Letter(field, TLetterField::FieldHigh), int(U'K' + 7));
}

void TestLetterField::randomFillsStayInRangeAndReachEveryLetter()
{
    TStandardRandomSource random;
    random.Seed(20261214);
    TLetterField field(random);
    std::array<std::array<int, 26>, CellCount> seen{};
    for (int fill = 0; fill < 2000; ++fill) {
        QCOMPARE(field.FillRandom(), 0);
        for (int i = 0; i < CellCount; ++i) {
            const int cell = Letter(field, i);
            QVERIFY2(cell >= 'A' && cell <= 'Z', qPrintable(u"cell %1 out of range"_s.arg(i)));
            ++seen[i][cell - 'A'];
        }
    }
    for (int i = 0; i < CellCount; ++i)
        for (int letter = 0; letter < 26; ++letter)
            QVERIFY2(seen[i][letter] > 0, qPrintable(u"cell %1 never held %2"_s.arg(i).arg(QChar(u'A' + letter))));
}

void TestLetterField::walksKeepTheirDirection_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("ascending") << +1;
    QTest::newRow("descending") << -1;
}

void TestLetterField::walksKeepTheirDirection()
{
    QFETCH(int, direction);
    TStandardRandomSource random;
    random.Seed(direction > 0 ? 1 : 2);
    TLetterField field(random);
    std::array<int, 26> starts{};
    // Steps taken from the letter next to the end letter: redrawing makes 0
    // and 1 equally likely, where cutting a long step short would favour 1.
    const int nextToEnd = direction > 0 ? 'Y' : 'B';
    int stepsNextToEnd = 0;
    int standstillsNextToEnd = 0;
    for (int walk = 0; walk < 20000; ++walk) {
        QCOMPARE(direction > 0 ? field.FillAscending() : field.FillDescending(), 1);
        ++starts[Letter(field, 0) - 'A'];
        for (int i = 0; i <= TLetterField::FieldHigh; ++i) {
            const int cell = Letter(field, i);
            QVERIFY(cell >= 'A' && cell <= 'Z');
            if (i == 0)
                continue;
            const int step = (cell - Letter(field, i - 1)) * direction;
            QVERIFY2(step >= 0 && step < TLetterField::StepRange,
                     qPrintable(u"step %1 into cell %2"_s.arg(step).arg(i)));
            if (Letter(field, i - 1) == nextToEnd) {
                ++stepsNextToEnd;
                standstillsNextToEnd += step == 0;
            }
        }
    }
    for (int letter = 0; letter < 26; ++letter)
        QVERIFY2(starts[letter] > 0, qPrintable(u"no walk started at %1"_s.arg(QChar(u'A' + letter))));
    QVERIFY(stepsNextToEnd > 1000);
    const double standstillShare = double(standstillsNextToEnd) / stepsNextToEnd;
    QVERIFY2(standstillShare > 0.4 && standstillShare < 0.6, qPrintable(QString::number(standstillShare)));
}

void TestLetterField::nextBelowIsUniform_data()
{
    QTest::addColumn<int>("bound");
    QTest::newRow("letters") << TLetterField::LetterCount;
    QTest::newRow("steps") << TLetterField::StepRange;
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
}

void TestLetterField::nextBelowIsUniform()
{
    QFETCH(int, bound);
    TStandardRandomSource random;
    random.Seed(static_cast<std::uint64_t>(bound) * 7919);
    constexpr int Draws = 1'000'000;
    QList<int> counts(bound, 0);
    for (int i = 0; i < Draws; ++i) {
        const int draw = random.NextBelow(bound);
        QVERIFY2(draw >= 0 && draw < bound, qPrintable(u"drew %1"_s.arg(draw)));
        ++counts[draw];
    }
    const double expected = double(Draws) / bound;
    double chiSquare = 0;
    for (int count : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    // With at most 25 degrees of freedom, 120 is exceeded by chance with a
    // probability far below one in a billion; a biased draw exceeds it at once.
    QVERIFY2(chiSquare < 120, qPrintable(u"chi-square %1"_s.arg(chiSquare)));
}

namespace {

// The first draws of a source, which tell its seed.
QList<int> FirstDraws(TStandardRandomSource &source)
{
    QList<int> draws;
    for (int i = 0; i < 20; ++i)
        draws.append(source.NextBelow(26));
    return draws;
}

} // namespace

// Seeded from the clock, a source draws as one seeded with the clock's
// reading at that moment: a tick between two readings around it. Seeds a
// tick apart draw differently, so each start of the program differs from
// the last.
void TestLetterField::clockSeedsByItsReading()
{
    using std::chrono::system_clock;
    TStandardRandomSource fromClock;
    // Two readings close enough to try every tick between them.
    constexpr system_clock::rep TicksToTry = 1'000'000;
    system_clock::rep before = 0;
    system_clock::rep after = TicksToTry + 1;
    for (int attempt = 0; attempt < 100 && after - before > TicksToTry; ++attempt) {
        before = system_clock::now().time_since_epoch().count();
        fromClock.SeedFromClock();
        after = system_clock::now().time_since_epoch().count();
    }
    QVERIFY2(after - before <= TicksToTry, "the clock's readings were never close");
    const QList<int> drawn = FirstDraws(fromClock);
    bool found = false;
    for (system_clock::rep tick = before; tick <= after && !found; ++tick) {
        TStandardRandomSource seeded;
        seeded.Seed(static_cast<std::uint64_t>(tick));
        found = FirstDraws(seeded) == drawn;
    }
    QVERIFY(found);

    TStandardRandomSource first;
    TStandardRandomSource next;
    first.Seed(static_cast<std::uint64_t>(before));
    next.Seed(static_cast<std::uint64_t>(before) + 1);
    QVERIFY(FirstDraws(first) != FirstDraws(next));
}

QTEST_APPLESS_MAIN(TestLetterField)
#include "test_letterfield.moc"
