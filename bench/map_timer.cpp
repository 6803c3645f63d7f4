// Times a program from its exec to the mapping of its first top-level
// window on the X display, and reads its resident size at that moment:
//   map_timer PROGRAM [ARG...]
// prints "<milliseconds> <resident kB>" and ends the program. Run it on a
// display without a window manager, where a top-level window is mapped as a
// child of the root window.
#include "x_root_watch.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_timer PROGRAM [ARG...]\n");
        return 2;
    }
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> x(xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(x.get()) != 0) {
        std::fprintf(stderr, "map_timer: no X display\n");
        return 2;
    }
    const xcb_window_t root = olv::bench::watchedRoot(x.get(), screenNumber);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        std::perror("map_timer: exec");
        _exit(127);
    }
    int result = 1;
    while (xcb_generic_event_t* raw = xcb_wait_for_event(x.get())) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, std::free);
        if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) {
            continue;
        }
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        if (map->override_redirect != 0 || map->event != root) {
            continue;
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        std::printf("%.2f %ld\n", ms, residentKilobytes(child));
        result = 0;
        break;
    }
    kill(child, SIGTERM);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return result;
}
