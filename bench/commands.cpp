// Command benchmark: each filling command clicked through its button, the
// handler, the list update and the repaint that follows, against the floor:
// the same click on the same window made by plain Qt (bare_form.h), which
// shows the same lines. The two are clicked in turns, so that both see the
// same state of the machine.
//
//   commands [ROUNDS]
#include "Unit1.h"
#include "bare_form.h"
#include "settle.h"
#include "field/RandomSource.h"
#include "platform/Application.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Action = std::function<void()>;

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Microseconds of the action and the repaint it caused; prepare runs
// untimed before it.
double TimeOnce(const Action &action, const Action &prepare)
{
    prepare();
    Settle();
    QElapsedTimer timer;
    timer.start();
    action();
    Settle();
    return timer.nsecsElapsed() / 1000.0;
}

struct Medians
{
    double Program;
    double Floor;
};

Medians MeasureInTurns(int rounds, const Action &program, const Action &floor, const Action &prepareProgram = [] {},
                       const Action &prepareFloor = [] {})
{
    std::vector<double> programTimes, floorTimes;
    for (int round = 0; round < rounds; ++round) {
        programTimes.push_back(TimeOnce(program, prepareProgram));
        floorTimes.push_back(TimeOnce(floor, prepareFloor));
    }
    return {Median(programTimes), Median(floorTimes)};
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (rounds < 1)
        return 2;

    TStandardRandomSource random;
    TForm1 form(random);
    TBareForm bare;
    if (!ShowAndWait(form) || !ShowAndWait(bare)) {
        std::fputs("the windows did not appear\n", stderr);
        return 1;
    }
    const auto click = [](QWidget &window, const char *name) {
        return [&window, name] { window.findChild<QAbstractButton *>(QLatin1StringView(name))->click(); };
    };

    // Qt's own least: a list of the program's line height refilled with 101
    // equal lines, with no window around it to repaint.
    QListWidget list;
    list.setUniformItemSizes(true);
    list.resize(121, 265);
    if (!ShowAndWait(list))
        return 1;
    const QStringList lines(101, QStringLiteral("A"));
    const Action refill = [&] {
        list.clear();
        list.addItems(lines);
    };
    const Medians bareList = MeasureInTurns(rounds, refill, refill);
    list.hide();

    std::printf("commands, median of %d clicks each, repaint included\n", rounds);
    std::printf("  %-28s %10s %12s %7s\n", "", "program", "floor", "ratio");
    const struct
    {
        const char *Command;
        const char *Button;
    } commands[] = {
        {"Zufallszeichen", "Button1"},
        {"Aufsteigend", "Button2"},
        {"Absteigend", "Button4"},
        {"Wiederholen", "BitBtn2"},
    };
    for (const auto &command : commands) {
        const Medians m = MeasureInTurns(rounds, click(form, command.Button), click(bare, command.Button));
        std::printf("  %-28s %7.1f µs %7.1f µs %7.2f\n", command.Command, m.Program, m.Floor, m.Program / m.Floor);
    }
    // Füllen is the second click of Gleiche Elemente; the first opens the
    // entry box.
    const Medians fill = MeasureInTurns(rounds, click(form, "Button3"), click(bare, "Button3"), click(form, "Button3"),
                                        click(bare, "Button3"));
    std::printf("  %-28s %7.1f µs %7.1f µs %7.2f\n", "Gleiche Elemente (Füllen)", fill.Program, fill.Floor,
                fill.Program / fill.Floor);
    std::printf("  %-28s %18.1f µs\n", "a bare list refilled alone", bareList.Program);

    // A megabyte in the entry box: the paste is the line edit's own work,
    // the fill only looks at the first character.
    click(form, "Button3")();
    auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    QGuiApplication::clipboard()->setText(QString(1 << 20, u'x'));
    QElapsedTimer timer;
    timer.start();
    edit->selectAll();
    edit->paste();
    Settle();
    const double pasteMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    click(form, "Button3")();
    Settle();
    std::printf("  a megabyte in the entry box: paste %.1f ms (Qt's line edit), fill %.2f ms\n", pasteMs,
                timer.nsecsElapsed() / 1e6);
    return 0;
}
