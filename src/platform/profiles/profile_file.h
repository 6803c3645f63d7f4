// The file under a profile: read only when a plain file holds its name,
// without blocking on a FIFO or a device; replaced through an unnamed
// temporary file and a rename, so a link at the name is replaced by a plain
// file and its target never written; and locked for a bounded while only.
// Platform-internal.
#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace olv::platform {

struct ProfileFileState {
    int error = 0;        // errno of the failure; 0 when there was none
    mode_t wrongType = 0; // S_IFMT of what holds the name when no plain file (error EINVAL)
    bool ok() const { return error == 0; }
};

// The bytes of the file at `path`; an absent file gives no bytes and no
// error. A file larger than `maxSize` is read as far as that.
ProfileFileState readProfileFile(const QString& path, QByteArray& bytes, qint64 maxSize);

// Holds the file's lock for the time of one read-change-write: taken with a
// few short retries, never waited on without bound, and taken again when
// another program replaced the file meanwhile.
class ProfileFileLock {
public:
    explicit ProfileFileLock(const QString& path);
    ProfileFileLock(const ProfileFileLock&) = delete;
    ProfileFileLock& operator=(const ProfileFileLock&) = delete;
    ~ProfileFileLock();

    // EWOULDBLOCK when another program kept the file locked, EINVAL with
    // wrongType for a name held by no plain file.
    const ProfileFileState& state() const { return state_; }
    // The locked file's descriptor, -1 when there is no file yet.
    int fd() const { return fd_; }
    mode_t mode() const { return mode_; }

private:
    ProfileFileState state_;
    int fd_ = -1;
    mode_t mode_ = 0644;
};

// Replaces the file at `path` by `bytes` with the permissions `mode`.
ProfileFileState replaceProfileFile(const QString& path, const QByteArray& bytes, mode_t mode);

} // namespace olv::platform
