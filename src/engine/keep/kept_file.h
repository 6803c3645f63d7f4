// Writing kept messages to a file the user named. A new or replaced file is
// written through a temporary file and a rename; an append goes at the end
// of the existing file, streamed, and is cut off again when it fails, so a
// failed write leaves the file as it was. A FIFO, directory or device at the
// name is neither read nor written, and a link is never written through: a
// save replaces the link itself with a plain file.
#pragma once

#include "common/write_result.h"
#include "engine/keep/kept_messages.h"

#include <string>
#include <string_view>

namespace olv {

enum class ExistingFile { append, replace };

// Writes `bytes` (in `encoding`) to `path`; an existing file is replaced or
// has the bytes appended after its own. No exception leaves it. When no
// plain file holds the name the write fails with EINVAL, and wrongKindAt
// names what stands there.
[[nodiscard]] WriteResult writeKeptFile(const std::string& path, std::string_view bytes,
                                        KeptEncoding encoding, ExistingFile existing) noexcept;

} // namespace olv
