// The marks file of one board: a versioned image of the marks of the
// messages seen in its last captures, read whole and never trusted, and
// replaced whole through a temporary file and a rename.
//
// Layout, all numbers little-endian:
//   0  8  "OLVMARKS"
//   8  2  version (1)
//   10 2  the capture number of the last capture seen
//   12 4  the number of entries
//   16 8  the fingerprint of the last capture seen
//   24    the entries, 12 bytes each, in ascending order of key, no key twice:
//         key (8), capture number last seen (2), marks (1), zero (1)
#pragma once

#include "engine/marks/message_identity.h"

#include <cstdint>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace olv {

inline constexpr std::uint16_t marksFileVersion = 1;
inline constexpr std::size_t marksHeaderSize = 24;
inline constexpr std::size_t storedMarkSize = 12;
// Captures after which the marks of a message not seen again are dropped.
inline constexpr std::uint16_t keptCaptures = 8;
// The messages of the largest board capture, 26 conferences of 65,535.
inline constexpr std::size_t largestCaptureMessages = std::size_t{26} * 65535;
// The kept captures, each as large as that: the most entries a marks file
// can hold; a larger file is refused unread.
inline constexpr std::size_t maxStoredMarks = std::size_t{keptCaptures} * largestCaptureMessages;

struct StoredMark {
    MessageKey key = 0;
    std::uint16_t lastSeen = 0;
    std::uint8_t marks = 0;
};

struct MarksImage {
    std::uint16_t capture = 0;
    std::uint64_t fingerprint = 0;
    std::vector<StoredMark> entries; // ascending keys, each once
};

enum class MarksDecode {
    decoded,
    damaged,      // not a marks file, cut short, or entries out of order
    newerVersion, // a later version of the program wrote it
};

MarksDecode decodeMarks(std::span<const unsigned char> bytes, MarksImage& image);

// Builds the bytes of a marks file entry by entry; the caller gives the
// entries in ascending order of key.
class MarksEncoder {
public:
    MarksEncoder(std::uint16_t capture, std::uint64_t fingerprint, std::size_t expectedEntries);
    void add(const StoredMark& mark);
    // The finished bytes, with the entry count in the header.
    std::span<const unsigned char> finish();

private:
    std::vector<unsigned char> bytes_;
    std::size_t used_ = marksHeaderSize;
    std::uint32_t count_ = 0;
};

std::vector<unsigned char> encodeMarks(const MarksImage& image);

enum class MarksRead { read, absent, tooLarge, failed, wrongKind };

// The whole file, at most as large as a marks file can be; `error` holds
// the errno of a failure, `wrongKind` the type of what holds the name when
// it is no plain file (which is then neither read nor written).
MarksRead readMarksFile(const std::string& path, std::vector<unsigned char>& bytes, int& error,
                        mode_t& wrongKind);

// Moves a damaged file aside, to the first free name of "<name>.damaged",
// "<name>.damaged-2" ...; the new path, or empty when it could not be moved.
std::string moveMarksFileAside(const std::string& path);

} // namespace olv
