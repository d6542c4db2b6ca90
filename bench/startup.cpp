// Start-up benchmark: starts a program on the X display, measures the wall
// time until its own window is mapped (another client's, such as a helper
// window of Wine's, does not count), asks it to close as a window manager
// would, and reads its peak resident memory. The program and its floors are
// measured in turns, so that all see the same state of the machine.
//
//   startup ROUNDS PROGRAM FLOOR...
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run
{
    double MapMilliseconds;
    long PeakKilobytes;
};

// The process that says it made the window, 0 where it says nothing.
pid_t WindowPid(Display *display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char *data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &left, &data) == Success
        && data && format == 32 && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

// The first window of the program's own that is mapped, or None when none
// is within the time given.
Window WaitForMap(Display *display, pid_t program, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        while (XPending(display) == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return None;
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left.count()));
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect && WindowPid(display, event.xmap.window) == program)
            return event.xmap.window;
    }
}

// A window may be gone by the time its owner is asked for.
int IgnoreXErrors(Display *, XErrorEvent *)
{
    return 0;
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
    const Window window = WaitForMap(display, child, start + std::chrono::seconds(30));
    const std::chrono::duration<double, std::milli> mapped = std::chrono::steady_clock::now() - start;
    if (window == None) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::fprintf(stderr, "%s showed no window of its own within 30 s\n", program);
        std::exit(1);
    }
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
    const int rounds = argc < 4 ? 0 : std::atoi(argv[1]);
    if (rounds < 1) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM FLOOR... (at least one round)\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    const std::vector<const char *> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> milliseconds(programs.size());
    std::vector<std::vector<long>> kilobytes(programs.size());
    for (const char *program : programs) // warms the file cache for all
        Measure(display, program);
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with the next program, so that none always
        // follows another.
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const std::size_t which = (round + turn) % programs.size();
            const Run run = Measure(display, programs[which]);
            milliseconds[which].push_back(run.MapMilliseconds);
            kilobytes[which].push_back(run.PeakKilobytes);
        }
    }
    // A round's runs follow each other closely, so the ratio within a round
    // sees the least of the machine's drift.
    const auto medianRatio = [&](const auto &values, std::size_t floor) {
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round)
            ratios.push_back(double(values[0][round]) / double(values[floor][round]));
        return Median(ratios);
    };
    std::printf("start-up over %d runs each (medians), and the program's ratio to each floor within a round\n", rounds);
    std::printf("  %-40s %8s %10s %7s %7s\n", "", "mapped", "peak RSS", "time", "memory");
    for (std::size_t which = 0; which < programs.size(); ++which) {
        const char *slash = std::strrchr(programs[which], '/');
        std::printf("  %-40s %6.1f ms %6ld KiB", slash ? slash + 1 : programs[which], Median(milliseconds[which]),
                    Median(kilobytes[which]));
        if (which > 0)
            std::printf(" %7.3f %7.3f", medianRatio(milliseconds, which), medianRatio(kilobytes, which));
        std::printf("\n");
    }
    XCloseDisplay(display);
    return 0;
}
