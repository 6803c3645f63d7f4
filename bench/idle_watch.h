// Tells when a program and the X server have both gone quiet: no thread of
// the program is running or waiting on the disk and together they have used
// next to no CPU time, and the X server has used next to none, since the
// last look. For the timers that must not stop while a long open, on the
// main thread or on a worker it waits for, holds a still picture.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/types.h>
#include <system_error>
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

// Whether any thread of the process is running or waiting on the disk, from
// the state letter of each /proc/PID/task/TID/stat: a main thread that waits
// for a worker sleeps while the work goes on.
inline bool anyThreadActive(pid_t pid) {
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')'); // the command name may hold blanks
        if (close != std::string::npos && close + 2 < line.size() &&
            (line[close + 2] == 'R' || line[close + 2] == 'D')) {
            return true;
        }
    }
    return false;
}

class IdleWatch {
public:
    IdleWatch(pid_t program, pid_t xServer) : program_(program), xServer_(xServer) { rebase(); }

    // True when either was busy since the last call or rebase: for the
    // program, any of its threads, as its open may run on a worker.
    bool busy() {
        const std::int64_t programNow = processCpuNanoseconds(program_);
        const bool programBusy =
            anyThreadActive(program_) || programNow - programCpu_ > cpuAllowance;
        programCpu_ = programNow;
        const std::int64_t xNow = processCpuNanoseconds(xServer_);
        const bool xBusy = xServer_ > 0 && xNow - xCpu_ > cpuAllowance;
        xCpu_ = xNow;
        return programBusy || xBusy;
    }

    // Forgets what both did so far: the watcher's own requests (a picture
    // taken) are not the program's.
    void rebase() {
        programCpu_ = processCpuNanoseconds(program_);
        xCpu_ = processCpuNanoseconds(xServer_);
    }

private:
    // Less than this between two looks is housekeeping: the server's own, or
    // a helper thread's of the toolkit answering an event.
    static constexpr std::int64_t cpuAllowance = 300'000;

    pid_t program_;
    pid_t xServer_;
    std::int64_t programCpu_ = 0;
    std::int64_t xCpu_ = 0;
};

} // namespace olv::bench
