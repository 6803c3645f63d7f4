// Opening the program's own small files (the marks, the word list, the
// settings, kept files): never blocking, and only when what stands at the
// name is a plain file. A FIFO, a directory or a device in its place is
// reported by its kind and neither read nor written.
//
// Links: an open for reading follows a link, and the file it reaches must
// be a plain file. A save never writes through a link: the new file is
// written beside the name and renamed over it, so a link is replaced by a
// plain file and its target is left untouched.
#pragma once

#include "common/unique_fd.h"

#include <cerrno>
#include <cstddef>
#include <limits>
#include <string>
#include <sys/types.h>

namespace olv {

struct OwnFile {
    UniqueFd fd;     // open when the name holds a plain file
    int error = 0;   // the errno of a failed open (ENOENT: nothing there)
    mode_t type = 0; // S_IFMT of what was found, when it is no plain file

    bool open() const { return fd.valid(); }
    bool absent() const { return error == ENOENT; }
    // Something other than a plain file holds the name.
    bool wrongKind() const { return type != 0; }
};

// Opens `path` with `flags` (O_RDONLY, O_WRONLY | O_APPEND ...; O_NONBLOCK
// and O_CLOEXEC are added, and O_NOFOLLOW when `followLinks` is false) and
// keeps it only when fstat finds a plain file. The descriptor is put back
// to blocking mode for the reads and writes that follow.
OwnFile openOwnFile(const std::string& path, int flags, bool followLinks = true);

// Appends what is left of an open file to `bytes`, stopping once more than
// `limit` bytes were read, so that a file past the limit shows as larger.
// 0, or the errno of a failed read.
int readUpTo(int fd, std::string& bytes,
             std::size_t limit = std::numeric_limits<std::size_t>::max() - 1);

// What stands at `path` when it is no plain file: its S_IFMT type (a link
// is followed), or 0 when it is a plain file, missing or unreadable.
mode_t wrongKindAt(const std::string& path);

// "a FIFO", "a directory", "a device", "a socket", "a symbolic link" or
// "not a plain file", for a type from OwnFile::type.
std::string fileKindName(mode_t type);

// The sentence that tells it: "NAME is a FIFO, not a plain file".
std::string wrongKindText(const std::string& name, mode_t type);

} // namespace olv
