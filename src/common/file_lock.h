// An exclusive advisory lock (flock) on an open file, held for the lifetime
// of the FileLock: while a configuration or a reply file is read or
// replaced, no other instance may do the same to it.
#pragma once

namespace olv {

class FileLock {
public:
    // Tries for a short while to lock `fd`; it never waits without bound,
    // so a file that another process keeps locked is reported, not hung on.
    explicit FileLock(int fd);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace olv
