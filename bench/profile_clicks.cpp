// Clicks one button of the program's window, or of the floor's, many times,
// for a profiler to count what a click and its repaint cost:
//
//   valgrind --tool=callgrind --toggle-collect=ClickAndRepaint
//            profile_clicks program|floor BUTTON ROUNDS
//
// Gleiche Elemente is clicked twice a round, and only the second click,
// which fills, is counted.
#include "Unit1.h"
#include "bare_form.h"
#include "settle.h"
#include "field/RandomSource.h"
#include "platform/Application.h"

#include <QAbstractButton>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

[[gnu::noinline]] void ClickAndRepaint(QAbstractButton *button)
{
    button->click();
    Settle();
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    if (argc != 4 || (std::strcmp(argv[1], "program") != 0 && std::strcmp(argv[1], "floor") != 0)) {
        std::fprintf(stderr, "usage: %s program|floor BUTTON ROUNDS\n", argv[0]);
        return 2;
    }
    TStandardRandomSource random;
    std::unique_ptr<QWidget> window;
    if (std::strcmp(argv[1], "program") == 0)
        window = std::make_unique<TForm1>(random);
    else
        window = std::make_unique<TBareForm>();
    auto *button = window->findChild<QAbstractButton *>(QLatin1StringView(argv[2]));
    if (!button || !ShowAndWait(*window))
        return 1;
    const bool opensFirst = std::strcmp(argv[2], "Button3") == 0;
    for (int round = std::atoi(argv[3]); round > 0; --round) {
        if (opensFirst) {
            button->click();
            Settle();
        }
        ClickAndRepaint(button);
    }
    return 0;
}
