// Writing whole files safely: every byte through a descriptor, and the
// replacement of a file through a temporary file and a rename.
#pragma once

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

// Writes the bytes to a fresh temporary file beside the target (in
// `directory`, named after `name`), syncs it and renames it over the target,
// holding the target's lock meanwhile; the new file keeps the target's
// permissions. On any failure the temporary file is removed and the target
// is untouched.
bool replaceFile(const std::string& target, std::string_view directory, std::string_view name,
                 std::span<const unsigned char> bytes);

} // namespace olv
