// The words for a failed write, from the error the system returned: what a
// box tells the user as the cause.
#pragma once

#include <string>

namespace olv {

// "the disk is full", "there is no permission to write there", "the file
// system is read-only", "the directory is missing", or the system's own
// text for any other error.
std::string failureCause(int error);

} // namespace olv
