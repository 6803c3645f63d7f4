// Bounded attempts at an exclusive flock, its release, and the lock that
// stays with an open file.
#include "common/file_lock.h"

#include <cerrno>
#include <chrono>
#include <sys/file.h>
#include <thread>

namespace olv {
namespace {

// Another instance holds a file only for the moment it reads or
// writes it, so a few short retries cover that without risking a hang.
constexpr int lockAttempts = 25;
constexpr std::chrono::milliseconds lockRetryDelay{20};

} // namespace

FileLock::FileLock(int fd) {
    for (int attempt = 0; attempt < lockAttempts; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return;
        }
        std::this_thread::sleep_for(lockRetryDelay);
    }
}

int lockWhileOpen(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
    }
}

} // namespace olv
