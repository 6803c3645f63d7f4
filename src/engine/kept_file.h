// Writing kept messages to a file the user named: a new file, a replaced
// one or an append, each through a temporary file and a rename, so a failed
// write leaves the file as it was.
#pragma once

#include "engine/kept_messages.h"

#include <string>
#include <string_view>

namespace olv {

enum class ExistingFile { append, replace };

struct KeptFileWrite {
    bool written = false;
    int error = 0; // the errno of the failure
};

// Writes `bytes` (in `encoding`) to `path`; an existing file is replaced or
// has the bytes appended after its own.
[[nodiscard]] KeptFileWrite writeKeptFile(const std::string& path, std::string_view bytes,
                                          KeptEncoding encoding, ExistingFile existing);

} // namespace olv
