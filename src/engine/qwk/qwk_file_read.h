// Reading one file of an unpacked packet whole: only a plain file, opened
// without blocking, and only up to a size cap, so a FIFO, a device or a
// file grown past any packet's size is told instead of read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace olv::qwk {

enum class FileReadStatus {
    ok,
    missing,   // nothing of that name
    wrongKind, // a FIFO, a directory, a device... stands there
    tooLarge,  // larger than the cap
    failed,    // the open or a read failed: see `error`
};

struct FileRead {
    FileReadStatus status = FileReadStatus::ok;
    int error = 0; // the errno of a failed open or read
    std::vector<unsigned char> bytes;
};

// The bytes of the plain file at `path`, when it holds at most `cap` bytes.
[[nodiscard]] FileRead readCappedFile(const std::string& path, std::uint64_t cap);

} // namespace olv::qwk
