// What a ZIP packet's central directory declares, read before anything is
// unpacked: every entry as the directory gives it (its name, kind, checksum,
// sizes and where its own header is), and how large its file entries say
// they are. The ZIP reader hands out a FIFO as a regular file and names an
// entry from its own header, so only the directory tells what the entry is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace olv {

// The general purpose flags both headers of an entry carry.
namespace zip_flag {
inline constexpr std::uint16_t encrypted = 0x0001;
inline constexpr std::uint16_t sizesAfterData = 0x0008; // a data descriptor follows the data
inline constexpr std::uint16_t strongEncryption = 0x0040;
inline constexpr std::uint16_t utf8Name = 0x0800; // else the name is in code page 437
} // namespace zip_flag

inline constexpr std::uint16_t zipMethodDeflate = 8;

enum class EntryKind {
    file,  // a regular file, or one made where file types are not recorded
    fifo,  // a Unix FIFO, which the reader would hand out as a file
    other, // a directory, link or device
};

struct CentralEntry {
    std::string name; // the bytes the directory stores
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t packedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t headerAt = 0; // where the entry's own (local) header is
    EntryKind kind = EntryKind::file;
};

struct PacketDirectory {
    bool found = false;             // a central directory was read
    std::uint64_t declaredSize = 0; // the file entries' unpacked sizes, summed
    std::uint64_t fileEntries = 0;
    std::vector<CentralEntry> entries; // in the directory's order
};

// Reads the directory of the packet open on `fd` (a regular file of `size`
// bytes) with pread, so the descriptor's position stays where it was.
// Nothing found when there is no readable directory; a directory cut short
// gives what it declared up to the cut. Reading stops once `mostEntries`
// entries are passed, so `entries` then holds one more than that.
PacketDirectory readPacketDirectory(int fd, std::uint64_t size, std::size_t mostEntries);

// An entry's own header in front of its data.
struct LocalHeader {
    std::string name;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t dataAt = 0; // where the entry's data begins
};

// The local header at `at` of the packet open on `fd`, or nothing when
// there is none there.
std::optional<LocalHeader> readLocalHeader(int fd, std::uint64_t at);

} // namespace olv
