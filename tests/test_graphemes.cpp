#include "UnicodeCases.h"
#include "field/Graphemes.h"

#include <QTest>

// Where the first character ends, against the Unicode Consortium's own cases:
// each cluster of a case is the first of the text that begins with it.
class TestGraphemes : public QObject
{
    Q_OBJECT

private slots:
    void clustersEndAsUnicodeSays_data()
    {
        // A row names its case; the case's code points, surrogates among
        // them, which no QString carries alone, stay in the list.
        QTest::addColumn<qsizetype>("index");
        Cases = UnicodeClusterCases();
        QVERIFY(Cases.size() > 1000);
        for (qsizetype i = 0; i < Cases.size(); ++i)
            QTest::newRow(qPrintable(Cases[i].Name)) << i;
    }

    void clustersEndAsUnicodeSays()
    {
        QFETCH(qsizetype, index);
        const TClusterCase &unicodeCase = Cases[index];
        const std::u32string_view text = unicodeCase.CodePoints;
        std::size_t start = 0;
        for (const std::size_t end : unicodeCase.Ends) {
            QCOMPARE(FirstClusterLength(text.substr(start)), end - start);
            start = end;
        }
    }

    void conjunctsAreWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("first");
        for (const TConjunctCase &conjunct : ConjunctCases())
            QTest::newRow(qPrintable(conjunct.Script)) << conjunct.Typed << conjunct.First;
    }

    void conjunctsAreWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, first);
        const QList<uint> codePoints = typed.toUcs4();
        QCOMPARE(FirstClusterLength(std::u32string(codePoints.cbegin(), codePoints.cend())),
                 std::size_t(first.toUcs4().size()));
    }

    void emptyTextHasNoCluster() { QCOMPARE(FirstClusterLength(U""), std::size_t{0}); }

private:
    QList<TClusterCase> Cases;
};

QTEST_APPLESS_MAIN(TestGraphemes)
#include "test_graphemes.moc"
