// The first bytes of one file entry of a ZIP packet, read into memory
// without unpacking anything to disk: enough of a packet's control file to
// name its board before the packet is opened.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace olv {

// At most `most` bytes of the first regular file entry whose base name is
// `name` ignoring letter case; nothing when the packet cannot be read, is no
// ZIP or holds no such entry.
std::optional<std::string> readZipEntryStart(const std::string& packet, std::string_view name,
                                             std::size_t most);

} // namespace olv
