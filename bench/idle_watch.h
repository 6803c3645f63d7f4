// Tells when a program and the X server have both gone quiet: the program's
// main thread is neither running nor waiting on the disk and has used no CPU
// time, and the X server has used next to none, since the last look. For
// the timers that must not stop while a long open holds the main thread
// with a still picture on the screen.
#pragma once

#include <cstdint>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/types.h>
#include <xcb/xcb.h>

namespace olv::bench {

// The X server's process, from the credentials of the connection's socket;
// 0 when they are not known (a connection over TCP).
inline pid_t xServerProcess(xcb_connection_t* x) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(xcb_get_file_descriptor(x), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        return 0;
    }
    return peer.pid;
}

// CPU time of a whole process in nanoseconds, -1 once it is gone.
inline std::int64_t processCpuNanoseconds(pid_t pid) {
    clockid_t clock{};
    timespec used{};
    if (pid <= 0 || clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return -1;
    }
    return std::int64_t{used.tv_sec} * 1'000'000'000 + used.tv_nsec;
}

// The main thread's state letter and its user and system ticks, from
// /proc/PID/task/PID/stat.
struct ThreadSample {
    char state = '?';
    std::uint64_t ticks = 0;
};

inline ThreadSample mainThreadSample(pid_t pid) {
    const std::string id = std::to_string(pid);
    std::ifstream stat("/proc/" + id + "/task/" + id + "/stat");
    std::string line;
    std::getline(stat, line);
    ThreadSample sample;
    const std::size_t close = line.rfind(')'); // the command name may hold blanks
    if (close == std::string::npos || close + 2 >= line.size()) {
        return sample;
    }
    std::string field;
    std::istringstream fields(line.substr(close + 2));
    fields >> sample.state;
    std::uint64_t utime = 0, stime = 0;
    for (int i = 4; i <= 13 && fields >> field; ++i) {
    }
    fields >> utime >> stime;
    sample.ticks = utime + stime;
    return sample;
}

class IdleWatch {
public:
    IdleWatch(pid_t program, pid_t xServer) : program_(program), xServer_(xServer) { rebase(); }

    // True when either was busy since the last call or rebase.
    bool busy() {
        const ThreadSample now = mainThreadSample(program_);
        const bool programBusy = now.state == 'R' || now.state == 'D' || now.ticks != programTicks_;
        programTicks_ = now.ticks;
        const std::int64_t xNow = processCpuNanoseconds(xServer_);
        const bool xBusy = xServer_ > 0 && xNow - xCpu_ > xAllowance;
        xCpu_ = xNow;
        return programBusy || xBusy;
    }

    // Forgets what the X server did so far: the watcher's own requests (a
    // picture taken) are not the program's.
    void rebase() {
        programTicks_ = mainThreadSample(program_).ticks;
        xCpu_ = processCpuNanoseconds(xServer_);
    }

private:
    // Less than this between two looks is the server's own housekeeping.
    static constexpr std::int64_t xAllowance = 300'000;

    pid_t program_;
    pid_t xServer_;
    std::uint64_t programTicks_ = 0;
    std::int64_t xCpu_ = 0;
};

} // namespace olv::bench
