// The byte layout of a configuration file: decoding a file's bytes into a
// record, with every read checked against the end of the data and every
// text given a terminator, and encoding a record into the bytes to write.
#pragma once

#include "config/config_record.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace olv {

inline constexpr std::size_t configHeaderSize = 4 * configPathSize + 2; // up to the tag count
inline constexpr std::size_t configTrailerSize = 2 + 4 + 3 * reservedTextSize;
// The longest file a 16-bit tag count and address count can describe; a
// reader has no reason to look further.
inline constexpr std::size_t maxConfigFileSize =
    configHeaderSize + 2 * 0xffffu * entryTextSize + 2 + configTrailerSize;

// How much of the layout the bytes held.
enum class ConfigLayout {
    Complete,         // every entry its counts promise, and the trailer
    OlderLayout,      // the file ends right after its tag lines
    NoAddressList,    // cut short before any address entry could be read
    Truncated,        // cut short after some address entries
    HeaderIncomplete, // shorter than the directories, name and tag count
};

// Fills a fresh record from the bytes. Counts are set to the number of
// complete entries read; a trailer that is not there whole stays zero. A
// record given HeaderIncomplete is left as it was.
ConfigLayout decodeConfig(std::span<const unsigned char> bytes, ConfigRecord& record);

// The record's file image. Each text is written up to its terminator and
// zero-filled after it (a text without one is cut at its width less one);
// a count never promises more entries than its list holds.
std::vector<unsigned char> encodeConfig(const ConfigRecord& record);

// The first bytes of a new file: the directories, the name and a tag count
// of 0.
std::vector<unsigned char> encodeConfigHeader(const ConfigRecord& record);

} // namespace olv
