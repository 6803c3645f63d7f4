/*
 * Gives common errno values a fixed phrase and leaves the rest to strerror.
 */
#include "common/failure_cause.h"

#include <cerrno>
#include <cstring>

namespace olv {

std::string failureCause(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EACCES:
    case EPERM:
        return "there is no permission to write there";
    case EROFS:
        return "the file system is read-only";
    case ENOENT:
        return "the directory is missing";
    // Taken before strerror, whose text for 0 would report success.
    case 0:
        return "the system gave no reason";
    }
    return std::strerror(error);
}

} // namespace olv
