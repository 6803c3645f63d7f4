/*
 * Puts FIFOs, directories and links where a test expects a plain file, and watches for code that
 * blocks on them. A test walks the table of kinds, places one at its path, and keeps a guard alive
 * around the calls under test. The guard's thread sleeps on a condition variable until the
 * destructor sets the shared flag or the limit runs out, which ends the process.
 */
#include "support/wrong_kind.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace olv::test {

std::vector<WrongKindCase> wrongKinds() {
    return {
        {WrongKind::fifo, "a FIFO", "a FIFO"},
        {WrongKind::directory, "a directory", "a directory"},
        {WrongKind::linkToFifo, "a link to a FIFO", "a FIFO"},
        {WrongKind::linkToDevice, "a link to /dev/null", "a device"},
    };
}

void placeWrongKind(const std::string& path, WrongKind kind) {
    bool made = false;
    switch (kind) {
    case WrongKind::fifo:
        made = ::mkfifo(path.c_str(), 0644) == 0;
        break;
    case WrongKind::directory:
        made = ::mkdir(path.c_str(), 0755) == 0;
        break;
    case WrongKind::linkToFifo: {
        const std::string fifo = path + ".fifo-target";
        // The link holds only the FIFO's file name, so it resolves within its own directory.
        made = ::mkfifo(fifo.c_str(), 0644) == 0 &&
               ::symlink(std::filesystem::path(fifo).filename().c_str(), path.c_str()) == 0;
        break;
    }
    case WrongKind::linkToDevice:
        made = ::symlink("/dev/null", path.c_str()) == 0;
        break;
    }
    if (!made) {
        throw std::runtime_error("cannot place a thing of the wrong kind at " + path);
    }
}

// The thread uses the mutex, condition and flag at once, so the class must declare watcher_ after
// them.
HangGuard::HangGuard(std::string what, std::chrono::seconds limit)
    : watcher_([this, what = std::move(what), limit] {
          std::unique_lock lock(mutex_);
          // Testing the flag covers a guard that ends before this wait begins, when the
          // notification has no listener.
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
              std::fprintf(stderr, "HANG: %s did not return\n", what.c_str());
              // Leaves without running destructors, since the blocked thread cannot be unwound.
              std::_Exit(3);
          }
      }) {}

HangGuard::~HangGuard() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    done_.notify_all();
    watcher_.join();
}

} // namespace olv::test
