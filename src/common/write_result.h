// The result of a write that replaces or extends a file: the errno of the
// failure, so that the caller can tell the user the real cause.
#pragma once

#include <cerrno>

namespace olv {

struct [[nodiscard]] WriteResult {
    int error = 0; // 0 when the write succeeded

    bool ok() const { return error == 0; }
    explicit operator bool() const { return ok(); }

    // The failure that errno names now; a call that failed without setting
    // errno still counts as failed.
    static WriteResult lastError() { return WriteResult{errno != 0 ? errno : EIO}; }
};

} // namespace olv
