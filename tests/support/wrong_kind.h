// Things of the wrong kind put in the place of one of our files, and a
// watchdog that turns a hang into a failure instead of a stuck test run.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace olv::test {

enum class WrongKind {
    fifo,         // a FIFO no one writes to
    directory,    // an empty directory
    linkToFifo,   // a symbolic link to a FIFO beside it
    linkToDevice, // a symbolic link to /dev/null
};

struct WrongKindCase {
    WrongKind kind;
    const char* name; // for the test's trace
    const char* told; // the kind's words in the box or result
};

// Every kind, with the words that tell it.
std::vector<WrongKindCase> wrongKinds();

// Puts a thing of `kind` at `path` (which must not exist yet).
void placeWrongKind(const std::string& path, WrongKind kind);

// Ends the whole test program with a message when it is still alive after
// `limit`: a generous bound, there only so that a regression that blocks
// fails the run instead of hanging it.
class HangGuard {
public:
    explicit HangGuard(std::string what, std::chrono::seconds limit = std::chrono::seconds(20));
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
    ~HangGuard();

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watcher_;
};

} // namespace olv::test
