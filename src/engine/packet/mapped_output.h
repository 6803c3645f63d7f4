// The first bytes of an empty file of our own, with their blocks reserved
// on the disk and mapped into memory, so that an entry can be inflated
// straight into its file. Because the blocks are reserved before anything
// is mapped, a full disk is told by the reservation, never by a fault while
// the mapping is written; the file must be one no other program can open
// (a file without a name), so that nobody can shorten it under the mapping.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace olv {

class MappedOutput {
public:
    MappedOutput(MappedOutput&& other) noexcept;
    MappedOutput& operator=(MappedOutput&&) = delete;
    ~MappedOutput();

    // The first `size` (more than 0) bytes of the empty file `fd`, which
    // then has that size. Nothing, with `error` 0, where the file system
    // cannot reserve blocks or the range cannot be mapped: the file is left
    // empty, to be written another way. Nothing, with the errno in `error`,
    // where the disk refused the blocks (ENOSPC, EDQUOT ...).
    static std::optional<MappedOutput> reserve(int fd, std::size_t size, int& error);

    std::span<unsigned char> bytes() const { return {bytes_, size_}; }

private:
    MappedOutput(unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    unsigned char* bytes_;
    std::size_t size_;
};

} // namespace olv
