// Reading one file of an unpacked packet whole: only a plain file, opened
// without blocking, and only up to a size cap, so a FIFO, a device or a
// file grown past any packet's size is told instead of read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace olv::qwk {

enum class FileReadStatus {
    ok,
    missing,   // nothing of that name
    wrongKind, // a FIFO, a directory, a device... stands there
    tooLarge,  // larger than the cap
    failed,    // the open or a read failed: see `error`
};

// The bytes of a file: not zeroed before they are read into, since a packet's
// MESSAGES.DAT runs to hundreds of megabytes.
class FileBytes {
public:
    FileBytes() = default;
    explicit FileBytes(std::size_t size)
        : data_(std::make_unique_for_overwrite<unsigned char[]>(size)), size_(size) {}

    unsigned char* data() { return data_.get(); }
    const unsigned char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    // Keeps the first `size` bytes (no more than there are).
    void cut(std::size_t size) { size_ = std::min(size, size_); }
    operator std::span<const unsigned char>() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<unsigned char[]> data_;
    std::size_t size_ = 0;
};

struct FileRead {
    FileReadStatus status = FileReadStatus::ok;
    int error = 0; // the errno of a failed open or read
    FileBytes bytes;
};

// The bytes of the plain file at `path`, when it holds at most `cap` bytes.
[[nodiscard]] FileRead readCappedFile(const std::string& path, std::uint64_t cap);

} // namespace olv::qwk
