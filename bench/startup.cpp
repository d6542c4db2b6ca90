// Start-up benchmark: starts a program on the X display, measures the wall
// time until its window is mapped, asks it to close as a window manager
// would, and reads its peak resident memory. The two programs are measured in
// turns, so that both see the same state of the machine.
//
//   startup ROUNDS PROGRAM REFERENCE
#include <X11/Xlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run
{
    double MapMilliseconds;
    long PeakKilobytes;
};

Window WaitForMap(Display *display)
{
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect)
            return event.xmap.window;
    }
}

void AskToClose(Display *display, Window window)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

Run Measure(Display *display, const char *program)
{
    XSync(display, True);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    const Window window = WaitForMap(display);
    const std::chrono::duration<double, std::milli> mapped = std::chrono::steady_clock::now() - start;
    AskToClose(display, window);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly\n", program);
        std::exit(1);
    }
    return {mapped.count(), usage.ru_maxrss};
}

template <typename T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM REFERENCE\n", argv[0]);
        return 2;
    }
    const int rounds = std::stoi(argv[1]);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<double> programMs, referenceMs;
    std::vector<long> programKb, referenceKb;
    Measure(display, argv[2]); // warm the file cache for both
    Measure(display, argv[3]);
    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first, so that neither always follows the other.
        const bool programFirst = round % 2 == 0;
        const Run first = Measure(display, argv[programFirst ? 2 : 3]);
        const Run second = Measure(display, argv[programFirst ? 3 : 2]);
        const Run &program = programFirst ? first : second;
        const Run &reference = programFirst ? second : first;
        programMs.push_back(program.MapMilliseconds);
        programKb.push_back(program.PeakKilobytes);
        referenceMs.push_back(reference.MapMilliseconds);
        referenceKb.push_back(reference.PeakKilobytes);
    }
    const double ms = Median(programMs), refMs = Median(referenceMs);
    const long kb = Median(programKb), refKb = Median(referenceKb);
    std::printf("start-up over %d runs each (medians)\n", rounds);
    std::printf("  %-28s %8s %10s\n", "", "mapped", "peak RSS");
    std::printf("  %-28s %6.1f ms %7ld KiB\n", "buchstabenfeld", ms, kb);
    std::printf("  %-28s %6.1f ms %7ld KiB\n", "bare Qt window, 101 lines", refMs, refKb);
    std::printf("  %-28s %8.2f %10.2f   (target: at most 1.10)\n", "ratio", ms / refMs, double(kb) / double(refKb));
    XCloseDisplay(display);
    return 0;
}
