// The ZIP of a .REP, read from and written to bytes with libarchive: one
// entry of the .MSG's name (ignoring case), any other plain entries kept as
// they are, no links, and every entry's size bounded.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace olv::qwk {

using ZipEntries = std::vector<std::pair<std::string, std::vector<unsigned char>>>;

enum class RepZipStatus {
    ok,
    notZip,        // no ZIP, or a damaged one
    tooLarge,      // the entries unpack to more than the cap
    refusedEntry,  // a link or another special entry, or a second .MSG
    noMessageFile, // no entry of the .MSG's name
};

struct RepZipRead {
    RepZipStatus status = RepZipStatus::ok;
    std::vector<unsigned char> message;
    ZipEntries others;
};

// The entries of the ZIP `zip`, at most `cap` bytes of them in all.
[[nodiscard]] RepZipRead readRepZip(std::span<const unsigned char> zip, std::string_view msgName,
                                    std::uint64_t cap);

// Writes a ZIP of the .MSG (named `msgName`) and the other entries to `fd`;
// false with errno set on a failure.
bool writeRepZip(int fd, std::string_view msgName, std::span<const unsigned char> message,
                 const ZipEntries& others);

} // namespace olv::qwk
