// Times Olvanta from its exec to the first message shown, as a user opens
// the waiting packet: the Unzip dialog appears and is answered with Enter,
// the Message dialog appears and is answered with Enter, and the first
// message is painted in the main window.
//   first_message_timer PROGRAM [DECIDE_MS [qwk]]
// DECIDE_MS is how long the user looks at the Unzip dialog and at the
// Message dialog before each Enter (0 when not given). With "qwk" the
// packet waiting is a QWK packet: once the main window is up the user
// presses Ctrl+Shift+Q and Enter in the QWK Packet dialog, which is then
// the dialog whose end starts the wait for the first message.
// prints "<milliseconds> <peak resident kB>" and ends the program, and the
// time of each step (windows mapped, the Message dialog gone, idle) on
// standard error. The message counts as shown when, after the Message
// dialog went, the program's main thread and the X server have been idle
// and the main window's picture still for a while; the time is that of the
// last activity or change. It fails when no message appeared. Keys are sent
// with xdotool. Run it on a display without a window manager.
#include "idle_watch.h"
#include "x_root_watch.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

template <class Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;

long statusKilobytes(pid_t pid, std::string_view key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key)) {
            return std::stol(line.substr(key.size() + 1));
        }
    }
    return -1;
}

std::string windowName(xcb_connection_t* x, xcb_window_t window) {
    const ReplyOf<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            x, xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr),
        std::free);
    if (!reply) {
        return {};
    }
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

void pressKey(const char* key) {
    if (fork() == 0) {
        execlp("xdotool", "xdotool", "key", key, static_cast<char*>(nullptr));
        _exit(127);
    }
}

void pressEnter() {
    pressKey("Return");
}

// The main window has no window manager to give it the focus: it is given
// it, then the key.
void pressKeyIn(xcb_window_t window, const char* key) {
    if (fork() == 0) {
        const std::string id = std::to_string(window);
        execlp("xdotool", "xdotool", "windowfocus", id.c_str(), "key", key,
               static_cast<char*>(nullptr));
        _exit(127);
    }
}

// A digest of the window's picture, to tell whether it changed.
std::size_t pictureOf(xcb_connection_t* x, xcb_window_t window) {
    const ReplyOf<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr), std::free);
    if (!geometry) {
        return 0;
    }
    const ReplyOf<xcb_get_image_reply_t> image(
        xcb_get_image_reply(x,
                            xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          geometry->width, geometry->height, ~0u),
                            nullptr),
        std::free);
    if (!image) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(xcb_get_image_data(image.get())),
                                 static_cast<std::size_t>(xcb_get_image_data_length(image.get())));
    return std::hash<std::string_view>{}(bytes);
}

struct Step {
    const char* what;
    double at;
};

constexpr double settleMs = 150;
// Often enough that the time of a change is known within a few milliseconds:
// the picture is all that shows when the message appeared.
constexpr double pictureEveryMs = 4;
constexpr double timeoutMs = 120'000;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: first_message_timer PROGRAM [DECIDE_MS [qwk]]\n");
        return 2;
    }
    const bool qwk = argc == 4 && std::string_view(argv[3]) == "qwk";
    const char* readDialog = qwk ? "Olvanta QWK Packet Dialog" : "Olvanta Message Dialog";
    int screenNumber = 0;
    const Connection x(xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(x.get()) != 0) {
        std::fprintf(stderr, "first_message_timer: no X display\n");
        return 2;
    }
    const xcb_window_t root = olv::bench::watchedRoot(x.get(), screenNumber);
    const int decideMs = argc >= 3 ? std::atoi(argv[2]) : 0;

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        std::perror("first_message_timer: exec");
        _exit(127);
    }
    xcb_window_t mainWindow = 0, messageDialog = 0;
    std::size_t pictureBeforeRead = 0;
    std::vector<Step> steps; // for the timeline on stderr
    bool dialogGone = false;
    // A key sent before a window takes input is lost: on the QWK road each
    // is sent again, with the focus, until its window answers it.
    constexpr double pressAgainMs = 25;
    double pressedAt = -1e9;
    const auto pressAgain = [&](xcb_window_t window, const char* key) {
        if (msSince(start) - pressedAt >= pressAgainMs) {
            pressKeyIn(window, key);
            pressedAt = msSince(start);
        }
    };
    while (!dialogGone) {
        ReplyOf<xcb_generic_event_t> event(xcb_poll_for_event(x.get()), std::free);
        if (!event) {
            if (xcb_connection_has_error(x.get()) != 0 || msSince(start) > timeoutMs) {
                break;
            }
            if (qwk && mainWindow != 0 && messageDialog == 0) {
                pressAgain(mainWindow, "ctrl+shift+q");
            } else if (qwk && messageDialog != 0) {
                pressAgain(messageDialog, "Return");
            }
            usleep(1000);
            continue;
        }
        const auto type = event->response_type & 0x7F;
        if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (map->override_redirect != 0 || map->event != root) {
                continue;
            }
            const std::string name = windowName(x.get(), map->window);
            if (mainWindow == 0) {
                mainWindow = map->window;
                steps.push_back({"main window mapped", msSince(start)});
            } else if (name == "Olvanta Unzip Dialog") {
                steps.push_back({"Unzip dialog mapped", msSince(start)});
                usleep(static_cast<useconds_t>(decideMs) * 1000); // the user deciding
                pressEnter();
            } else if (name == readDialog) {
                messageDialog = map->window;
                steps.push_back({"read dialog mapped", msSince(start)});
                pictureBeforeRead = pictureOf(x.get(), mainWindow);
                usleep(static_cast<useconds_t>(decideMs) * 1000); // the user deciding
                if (qwk) {
                    pressedAt = -1e9;
                    pressAgain(messageDialog, "Return");
                } else {
                    pressEnter();
                }
            }
        } else if (type == XCB_UNMAP_NOTIFY) {
            const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get());
            dialogGone = messageDialog != 0 && unmap->window == messageDialog;
            if (dialogGone) {
                steps.push_back({"read dialog gone", msSince(start)});
            }
        }
    }
    // Shown once the program's main thread and the X server have been idle
    // and the picture still for a stretch; the time is that of the last
    // activity of either, or of the last change of the picture. A long open
    // holds the picture still while it runs, so the picture alone would stop
    // the timer in its middle.
    olv::bench::IdleWatch idle(child, olv::bench::xServerProcess(x.get()));
    double shownAt = msSince(start);
    std::size_t picture = pictureOf(x.get(), mainWindow);
    idle.rebase();
    bool pictureSeenStill = false; // since the last activity
    for (auto lastPicture = Clock::now();;) {
        if (msSince(start) > timeoutMs) {
            std::fprintf(stderr, "first_message_timer: the program never went idle\n");
            kill(child, SIGKILL);
            return 1;
        }
        usleep(1000);
        if (idle.busy()) {
            shownAt = msSince(start);
            pictureSeenStill = false;
        }
        const bool settled = msSince(start) - shownAt >= settleMs;
        if (settled && pictureSeenStill) {
            break;
        }
        if (settled || msSince(lastPicture) >= pictureEveryMs) {
            const std::size_t now = pictureOf(x.get(), mainWindow);
            idle.rebase();
            lastPicture = Clock::now();
            pictureSeenStill = now == picture;
            if (!pictureSeenStill) {
                picture = now;
                shownAt = msSince(start);
            }
        }
    }
    // What was timed must have appeared: the main window shows something
    // other than its picture while the Message dialog was up.
    if (picture == pictureBeforeRead) {
        std::fprintf(stderr, "first_message_timer: no message appeared\n");
        kill(child, SIGKILL);
        return 1;
    }
    std::printf("%.2f %ld\n", shownAt, statusKilobytes(child, "VmHWM:"));
    for (const Step& step : steps) {
        std::fprintf(stderr, "%s at %.2f ms; ", step.what, step.at);
    }
    std::fprintf(stderr, "idle from %.2f ms\n", shownAt);
    kill(child, SIGTERM);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return dialogGone ? 0 : 1;
}
