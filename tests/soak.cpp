#include "FormFixture.h"
#include "platform/Application.h"

#include <QElapsedTimer>
#include <QTest>

#include <random>

using namespace Qt::StringLiterals;

// Drives the window through a long random sequence of user actions and checks
// after every one that the list and the dialogue say what they must.
// SOAK_SEED and SOAK_ACTIONS override the fixed seed and the length.

namespace {

struct THardInput
{
    QString Text;
    QString Line; // what every line must then be; empty: the fill is refused
    double Weight;
};

QList<THardInput> HardInputs()
{
    return {
        {u""_s, u""_s, 10},
        {u" "_s, u" "_s, 10},
        // Qt's line edit takes about a second over a megabyte: a handful of
        // these in a run is enough.
        {u"x"_s.repeated(1 << 20), u"x"_s, 0.1},
        {u"😀 Gesicht"_s, u"😀"_s, 10},
        {u"e\u0301t\u00e9"_s, u"\u00e9"_s, 10},
        {u"שלום"_s, u"ש"_s, 10},
        {u"\u0001\u0007Steuerzeichen"_s, u"\u0001"_s, 10},
        {QString(QChar(0xDC00)) + u"halb"_s, u"\uFFFD"_s, 10},
        {u"Buchstaben"_s, u"B"_s, 10},
        {u"ßüÄ€"_s, u"ß"_s, 10},
        {u"🇩🇪🇦🇹"_s, u"🇩🇪"_s, 10},
        {u"👨\u200D👩\u200D👧 Familie"_s, u"👨\u200D👩\u200D👧"_s, 10},
        {u"กำลัง"_s, u"กำ"_s, 10},
        // Past what a cell holds: it keeps the first 31 code points.
        {u"a"_s + u"\u0301"_s.repeated(100), u"á"_s + u"\u0301"_s.repeated(30), 10},
        // Line breaks never reach the box.
        {u"\nÄ\r\n"_s, u"Ä"_s, 10},
        {u"\r\n"_s, u""_s, 10},
    };
}

std::discrete_distribution<int> ChoiceByWeight(const QList<THardInput> &inputs)
{
    std::vector<double> weights;
    for (const THardInput &input : inputs)
        weights.push_back(input.Weight);
    return std::discrete_distribution<int>(weights.begin(), weights.end());
}

bool IsLetter(const QString &line)
{
    return line.size() == 1 && line[0] >= u'A' && line[0] <= u'Z';
}

enum class TRule { Constant, Random, Ascending, Descending, Same };

class TSoak
{
public:
    explicit TSoak(std::uint64_t seed) : Actions(seed), InputChoice(ChoiceByWeight(Inputs))
    {
        // The window seeded the source from the clock; reseed it so that a
        // printed seed repeats the whole run.
        Window.Random.Seed(seed);
    }

    void Step()
    {
        switch (std::uniform_int_distribution<int>(0, 7)(Actions)) {
        case 0: Click(u"Button1"_s, TRule::Random); break;
        case 1: Click(u"Button2"_s, TRule::Ascending); break;
        case 2: Click(u"Button4"_s, TRule::Descending); break;
        case 3: Click(u"BitBtn2"_s, TRule::Constant); break;
        case 4:
        case 5: ClickButton3(); break;
        case 6: TypeIntoBox(); break;
        case 7: CloseAndReopen(); break;
        }
    }

    QString PastedCounts() const
    {
        QStringList counts;
        for (qsizetype i = 0; i < Inputs.size(); ++i)
            counts.append(u"%1 × %2 characters"_s.arg(Pasted[i]).arg(Inputs[i].Text.size()));
        return counts.join(u", "_s);
    }

    void CheckInvariants() const
    {
        const QStringList lines = Window.Lines();
        const bool entry = !AskForChar;
        QCOMPARE(Window.Edit()->isVisible(), entry);
        QCOMPARE(Window.Button(u"Button3"_s)->text(),
                 entry ? FormWords::BoxOpenCaption : (Filled ? FormWords::FilledCaption : FormWords::Caption("Button3")));
        QVERIFY(Window.Form.isVisible());
        switch (Rule) {
        case TRule::Constant: QCOMPARE(lines, QStringList(101, FormWords::StartLetter)); break;
        case TRule::Same: QCOMPARE(lines, QStringList(101, SameLine)); break;
        case TRule::Random:
            QCOMPARE(lines.size(), 101);
            for (const QString &line : lines)
                QVERIFY2(IsLetter(line), qPrintable(line));
            break;
        case TRule::Ascending:
        case TRule::Descending:
            QCOMPARE(lines.size(), 100);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                QVERIFY2(IsLetter(lines[i]), qPrintable(lines[i]));
                if (i == 0)
                    continue;
                const int step = (lines[i][0].unicode() - lines[i - 1][0].unicode()) * (Rule == TRule::Ascending ? 1 : -1);
                QVERIFY2(step >= 0 && step <= 24, qPrintable(lines.join(u"")));
            }
            break;
        }
    }

private:
    void Click(const QString &name, TRule rule)
    {
        Window.Click(name);
        Rule = rule;
    }

    void ClickButton3()
    {
        Window.Click(u"Button3"_s);
        if (AskForChar) {
            AskForChar = false;
        } else if (!BoxLine.isEmpty()) {
            AskForChar = true;
            Filled = true;
            Rule = TRule::Same;
            SameLine = BoxLine;
        }
    }

    void TypeIntoBox()
    {
        if (!Window.Edit()->isVisible())
            return;
        const int choice = InputChoice(Actions);
        const THardInput &input = Inputs[choice];
        ++Pasted[choice];
        Window.Paste(input.Text);
        QCOMPARE(Window.Edit()->text(), QString(input.Text).remove(u'\n').remove(u'\r'));
        BoxLine = input.Line;
    }

    void CloseAndReopen()
    {
        Window.Click(u"BitBtn1"_s);
        QVERIFY(!Window.Form.isVisible());
        Window.Form.show();
    }

    std::mt19937_64 Actions;
    const QList<THardInput> Inputs = HardInputs();
    std::discrete_distribution<int> InputChoice;
    QList<int> Pasted = QList<int>(Inputs.size(), 0);
    TFormFixtureOf<TStandardRandomSource> Window;

    // What the window must show, kept apart from the window.
    TRule Rule = TRule::Constant;
    bool AskForChar = true;
    bool Filled = false;
    QString BoxLine = u"A"_s;
    QString SameLine;
};

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void randomUse();
};

void TestSoak::randomUse()
{
    const std::uint64_t seed = qEnvironmentVariable("SOAK_SEED", u"20261214"_s).toULongLong();
    const int leastActions = qEnvironmentVariableIsSet("SOAK_ACTIONS") ? qEnvironmentVariableIntValue("SOAK_ACTIONS") : 10'000;
    const qint64 budget = qEnvironmentVariableIntValue("SOAK_SECONDS") * qint64{1000};
    qInfo("soak: at least %d actions from seed %llu, and more for %lld s", leastActions,
          static_cast<unsigned long long>(seed), budget / 1000);
    QElapsedTimer elapsed;
    elapsed.start();
    TSoak soak(seed);
    soak.CheckInvariants();
    int action = 1;
    for (; action <= leastActions || !elapsed.hasExpired(budget); ++action) {
        soak.Step();
        soak.CheckInvariants();
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"after action %1"_s.arg(action)));
        // Let the window paint now and then, as it would between clicks.
        if (action % 16 == 0)
            QCoreApplication::processEvents();
    }
    qInfo("soak: %d actions in %lld ms (SOAK_SEED=%llu SOAK_ACTIONS=%d SOAK_SECONDS=0 repeats them), pasted %s",
          action - 1, elapsed.elapsed(), static_cast<unsigned long long>(seed), action - 1,
          qPrintable(soak.PastedCounts()));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    TestSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "soak.moc"
