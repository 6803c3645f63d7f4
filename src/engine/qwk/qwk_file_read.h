// Reading one file of an unpacked packet whole: only a plain file, opened
// without blocking, and only up to a size cap, so a FIFO, a device or a
// file grown past any packet's size is told instead of read. The largest
// file, MESSAGES.DAT, may be mapped instead of copied: its pages are then
// the file's own, which the system can drop and read again, and take no
// heap.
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

// Ends a mapping of `length` bytes.
struct Unmap {
    std::size_t length = 0;
    void operator()(const unsigned char* at) const;
};

// The bytes of a file, copied or mapped: not zeroed before they are read
// into, since a packet's MESSAGES.DAT runs to hundreds of megabytes.
class FileBytes {
public:
    FileBytes() = default;
    // `size` bytes of heap to read into.
    explicit FileBytes(std::size_t size)
        : copy_(std::make_unique_for_overwrite<unsigned char[]>(size)), size_(size) {}
    // The first `size` bytes of the open file `fd`, mapped read-only; empty
    // when the system cannot map it.
    static FileBytes mapped(int fd, std::size_t size);

    // The heap bytes to read into; null for a mapped file.
    unsigned char* data() { return copy_.get(); }
    const unsigned char* data() const { return copy_ ? copy_.get() : map_.get(); }
    std::size_t size() const { return size_; }
    bool isMapped() const { return map_ != nullptr; }
    // Keeps the first `size` bytes (no more than there are).
    void cut(std::size_t size) { size_ = std::min(size, size_); }
    operator std::span<const unsigned char>() const { return {data(), size_}; }

private:
    std::unique_ptr<unsigned char[]> copy_;
    std::unique_ptr<const unsigned char, Unmap> map_;
    std::size_t size_ = 0;
};

enum class FileReadMode {
    copy, // into the heap
    map,  // mapped, or copied where the system cannot map the file
};

struct FileRead {
    FileReadStatus status = FileReadStatus::ok;
    int error = 0; // the errno of a failed open or read
    FileBytes bytes;
};

// The bytes of the plain file at `path`, when it holds at most `cap` bytes.
[[nodiscard]] FileRead readCappedFile(const std::string& path, std::uint64_t cap,
                                      FileReadMode mode = FileReadMode::copy);

} // namespace olv::qwk
