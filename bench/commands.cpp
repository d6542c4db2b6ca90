// Command benchmark: the time of each filling command through its button,
// the handler, the list update and the repaint that follows, against the
// floor of clearing a bare list and appending 101 one-character lines.
#include "Unit1.h"
#include "field/RandomSource.h"
#include "platform/Application.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Rounds = 2000;

// Median microseconds of action followed by the repaint it caused; prepare
// runs untimed before each round.
double Measure(const std::function<void()> &action, const std::function<void()> &prepare = [] {})
{
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        prepare();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        action();
        QCoreApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + Rounds / 2, times.end());
    return times[Rounds / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);

    // The floor as a plain list widget has it, and as the program's list,
    // which knows that all its lines are equally high, has it.
    QWidget bare;
    bare.resize(611, 495);
    auto *bareList = new QListWidget(&bare);
    bareList->setGeometry(16, 80, 121, 265);
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return 1;
    const QStringList lines(101, QStringLiteral("A"));
    const auto refill = [&] {
        bareList->clear();
        bareList->addItems(lines);
    };
    const double floor = Measure(refill);
    bareList->setUniformItemSizes(true);
    const double uniformFloor = Measure(refill);
    bare.hide();

    TStandardRandomSource random;
    TForm1 form(random);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const auto button = [&](const char *name) { return form.findChild<QAbstractButton *>(QLatin1StringView(name)); };
    const auto click = [&](const char *name) { return [&, name] { button(name)->click(); }; };
    auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));

    struct Row
    {
        const char *Command;
        double Microseconds;
    };
    const Row rows[] = {
        {"Zufallszeichen", Measure(click("Button1"))},
        {"Aufsteigend", Measure(click("Button2"))},
        {"Absteigend", Measure(click("Button4"))},
        {"Wiederholen", Measure(click("BitBtn2"))},
        {"Gleiche Elemente (Füllen)", Measure(click("Button3"), click("Button3"))},
    };

    std::printf("commands, median of %d clicks each, repaint included\n", Rounds);
    std::printf("  %-30s %9.1f µs\n", "floor: bare list, 101 lines", floor);
    std::printf("  %-30s %9.1f µs\n", "floor, uniform line height", uniformFloor);
    std::printf("  %-30s %12s %8s %8s\n", "", "", "ratio", "uniform");
    for (const Row &row : rows)
        std::printf("  %-30s %9.1f µs %8.2f %8.2f\n", row.Command, row.Microseconds, row.Microseconds / floor,
                    row.Microseconds / uniformFloor);
    std::printf("  (target: ratio at most 1.25)\n");

    // A megabyte in the entry box: the paste is the line edit's own work,
    // the fill only looks at the first character.
    button("Button3")->click();
    QGuiApplication::clipboard()->setText(QString(1 << 20, u'x'));
    QElapsedTimer timer;
    timer.start();
    edit->selectAll();
    edit->paste();
    QCoreApplication::processEvents();
    const double pasteMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    button("Button3")->click();
    QCoreApplication::processEvents();
    std::printf("  a megabyte in the entry box: paste %.1f ms (Qt's line edit), fill %.2f ms\n", pasteMs,
                timer.nsecsElapsed() / 1e6);
    return 0;
}
