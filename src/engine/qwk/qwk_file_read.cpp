#include "engine/qwk/qwk_file_read.h"

#include "common/own_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olv::qwk {
namespace {

FileRead failedWith(FileReadStatus status, int error = 0) {
    FileRead read;
    read.status = status;
    read.error = error;
    return read;
}

} // namespace

void Unmap::operator()(const unsigned char* at) const {
    ::munmap(const_cast<unsigned char*>(at), length);
}

FileBytes FileBytes::mapped(int fd, std::size_t size) {
    FileBytes bytes;
    if (size == 0) {
        return bytes;
    }
    void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (at == MAP_FAILED) {
        return bytes;
    }
    // The scan reads every page once, in order.
    ::madvise(at, size, MADV_WILLNEED);
    bytes.map_ =
        std::unique_ptr<const unsigned char, Unmap>(static_cast<unsigned char*>(at), Unmap{size});
    bytes.size_ = size;
    return bytes;
}

FileRead readCappedFile(const std::string& path, std::uint64_t cap, FileReadMode mode) {
    const OwnFile file = openOwnFile(path, O_RDONLY);
    if (file.wrongKind()) {
        return failedWith(FileReadStatus::wrongKind);
    }
    if (file.absent()) {
        return failedWith(FileReadStatus::missing, ENOENT);
    }
    if (!file.open()) {
        return failedWith(FileReadStatus::failed, file.error);
    }
    struct stat info {};
    if (::fstat(file.fd.get(), &info) != 0) {
        return failedWith(FileReadStatus::failed, errno);
    }
    if (static_cast<std::uint64_t>(info.st_size) > cap) {
        return failedWith(FileReadStatus::tooLarge, EFBIG);
    }
    FileRead read;
    if (mode == FileReadMode::map) {
        // FIXME: a mapped file cut short by another program while it is
        // open faults when the pages past its new end are read; only the
        // packet's own work directory is ever mapped, and nothing of ours
        // writes into a file there in place.
        read.bytes = FileBytes::mapped(file.fd.get(), static_cast<std::size_t>(info.st_size));
        if (read.bytes.isMapped()) {
            return read;
        }
    }
    read.bytes = FileBytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // A file that shrinks meanwhile is read as far as it goes; one that grows
    // is read only to the size it had.
    while (done < read.bytes.size()) {
        const ssize_t got =
            ::read(file.fd.get(), read.bytes.data() + done, read.bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return failedWith(FileReadStatus::failed, errno);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    read.bytes.cut(done);
    return read;
}

} // namespace olv::qwk
