// Writing whole files safely: every byte through a descriptor, and the
// replacement of a file through a temporary file and a rename.
#pragma once

#include "common/write_result.h"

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
// permissions. On any failure the temporary file is removed, the target is
// untouched and the result carries the errno (EWOULDBLOCK: another open of
// the target holds its lock).
WriteResult replaceFile(const std::string& target, std::string_view directory,
                        std::string_view name, std::span<const unsigned char> bytes,
                        TargetLock targetLock = TargetLock::take);

} // namespace olv
