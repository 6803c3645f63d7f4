#include "engine/packet/mapped_output.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace olv {
namespace {

// 0, or the errno of the failed reservation.
int reserveBlocks(int fd, std::size_t size) {
    while (::fallocate(fd, 0, 0, static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

bool cannotReserveHere(int error) {
    return error == EOPNOTSUPP || error == ENOSYS;
}

} // namespace

MappedOutput::MappedOutput(MappedOutput&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedOutput::~MappedOutput() {
    if (bytes_ != nullptr) {
        ::munmap(bytes_, size_);
    }
}

std::optional<MappedOutput> MappedOutput::reserve(int fd, std::size_t size, int& error) {
    error = 0;
    if (size == 0) {
        return std::nullopt;
    }
    if (const int refused = reserveBlocks(fd, size)) {
        if (!cannotReserveHere(refused)) {
            error = refused;
        }
        return std::nullopt;
    }
    void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        // Back to empty, so that the other way writes the file as it would
        // have from the start.
        if (::ftruncate(fd, 0) != 0) {
            error = errno;
        }
        return std::nullopt;
    }
    return MappedOutput(static_cast<unsigned char*>(mapped), size);
}

} // namespace olv
