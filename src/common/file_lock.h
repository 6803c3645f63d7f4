// Exclusive advisory locks (flock) on open files: a FileLock held for its
// own lifetime while a file is read or replaced, and a lock that stays with
// an open file for as long as it is open (the reply file, the loaded
// configuration), so that a second copy of the program is told instead of
// writing over what the first one saved.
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

// Locks `fd` at once, without waiting; the lock goes when the file's last
// descriptor is closed. 0 when taken, EWOULDBLOCK when another open of the
// file holds it (in another process, or another descriptor of this one),
// otherwise the error flock gave.
int lockWhileOpen(int fd);

} // namespace olv
