// Writing whole files safely: every byte through a descriptor, and the
// replacement of a file through a temporary file and a rename.
#pragma once

#include "common/write_result.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace olv {

// Synchronises the directory itself, so that a file created or renamed in
// it stays there after a crash. Best effort: a directory that cannot be
// opened or synchronised is passed over.
void syncDirectory(std::string_view directory);

// Writes every byte, retrying short and interrupted writes.
bool writeAll(int fd, std::span<const unsigned char> bytes);

// Who holds the target's lock while it is replaced.
enum class TargetLock {
    take,         // replaceFile locks the target for the moment it replaces it
    heldByCaller, // the caller keeps the target open and locked (lockWhileOpen)
};

// Writes the bytes to a fresh temporary file beside the target (in
// `directory`, named after `name`), syncs it and renames it over the target,
// with the target locked meanwhile; the new file keeps the target's
// permissions. The temporary file is unnamed until it is complete where the
// file system allows it, so a kill while writing leaves nothing behind. A
// link at the target is replaced by the new file; its target is never
// opened for writing. On any failure the temporary file is removed, the
// target is untouched and the result carries the errno (EWOULDBLOCK:
// another open of the target holds its lock; EINVAL: the target is no
// plain file, see wrongKindAt).
// Writes the new file's bytes to `fd`; false with errno set on a failure.
using FileWriter = std::function<bool(int fd)>;

// replaceFile with the bytes streamed by `write`, for a file too large to
// hold in memory.
WriteResult replaceFileWith(const std::string& target, std::string_view directory,
                            std::string_view name, const FileWriter& write,
                            TargetLock targetLock = TargetLock::take);

// Removes what a replaceFile of `name` killed half-way left in `directory`
// where the file system had no unnamed files: ".NAME.XXXXXX" and the
// moment's name ".NAME.<pid>-<number>-<count>". Only for a caller that
// holds the lock that makes it the file's one writer.
void removeStaleTemporaries(std::string_view directory, std::string_view name);

WriteResult replaceFile(const std::string& target, std::string_view directory,
                        std::string_view name, std::span<const unsigned char> bytes,
                        TargetLock targetLock = TargetLock::take);

} // namespace olv
