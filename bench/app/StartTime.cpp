// StartTime: how long programs take from their start to a window mapped on the X display, each
// started many times in turn; prints each one's median and their ratio to the first.
//
//   start_time RUNS PROGRAM [PROGRAM...]      (run under Xvfb, with no window manager)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Starts the program and waits for the first top-level window mapped after it; milliseconds,
// or a negative number when the display went away.
double TimeToWindow(xcb_connection_t* display, const char* program)
{
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0)
        return -1.0;
    double ms = -1.0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(display)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
        if (mapped) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // The unmap and destroy of the killed program's windows are not the next one's.
    free(xcb_get_input_focus_reply(display, xcb_get_input_focus(display), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(display))
        std::free(event);
    return ms;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: start_time RUNS PROGRAM [PROGRAM...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    xcb_connection_t* display = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(display)) {
        std::fprintf(stderr, "start_time: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(display, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(display);

    const int programs = argc - 2;
    std::vector<std::vector<double>> times(programs);
    // In turn, so that a change in the machine's load falls on every program alike; the first
    // round warms the caches and is not counted.
    for (int run = 0; run <= runs; ++run)
        for (int p = 0; p < programs; ++p) {
            const double ms = TimeToWindow(display, argv[2 + p]);
            if (ms < 0) {
                std::fprintf(stderr, "start_time: %s showed no window\n", argv[2 + p]);
                return 1;
            }
            if (run > 0)
                times[p].push_back(ms);
        }
    const double first = Median(times[0]);
    for (int p = 0; p < programs; ++p) {
        std::vector<double> sorted = times[p];
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-40s median %7.1f ms (%.1f..%.1f), %.2f x the first\n", argv[2 + p],
            Median(times[p]), sorted.front(), sorted.back(), Median(times[p]) / first);
    }
    xcb_disconnect(display);
    return 0;
}
