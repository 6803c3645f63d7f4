// A file size limit for this process while it lives, with the signal that
// going past it sends ignored, so that a write past it fails with EFBIG.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace olv::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t most) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        const rlimit limit{most, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int);
};

} // namespace olv::test
