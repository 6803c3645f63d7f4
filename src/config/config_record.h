// The in-memory image of one configuration file: the three working
// directories, the file's own name, the tag lines and the address list.
#pragma once

#include "common/unique_fd.h"

#include <array>
#include <cstdint>
#include <memory>

namespace olv {

inline constexpr std::size_t configPathSize = 256;  // each directory and the name
inline constexpr std::size_t entryTextSize = 72;    // one tag line or address, with its zero
inline constexpr std::size_t reservedTextSize = 80; // each of the trailer's three texts

// One element of a tag or address list; the text holds at most 71 characters.
struct EntryNode {
    std::unique_ptr<EntryNode> next;
    std::array<char, entryTextSize> text{};
};

// Unlinks a list node by node, so that a long list never recurses through
// its destructors.
inline void releaseEntryList(std::unique_ptr<EntryNode>& head) {
    while (head) {
        head = std::move(head->next);
    }
}

// The file a loaded configuration came from, kept open and locked while the
// record holds it, so that a second copy of the program is told rather than
// allowed to write over what this one saved.
struct ConfigHold {
    UniqueFd file;          // open and locked while this copy holds the file
    bool elsewhere = false; // another copy held the file when it was loaded
    // The file as it was loaded or last saved: a save that finds another
    // file there knows that another copy saved it meanwhile.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

struct ConfigRecord {
    std::array<char, configPathSize> mainDir{}; // where the configuration is saved
    std::array<char, configPathSize> workDir{}; // message files are read and unpacked here
    std::array<char, configPathSize> zipDir{};  // packets wait and the reply file is written here
    std::array<char, configPathSize> fileName{};
    std::uint16_t tagCount = 0;
    std::unique_ptr<EntryNode> tagList;
    std::uint16_t addressCount = 0;
    std::unique_ptr<EntryNode> addressList;
    // The file's trailer, carried unchanged from load to save.
    std::uint16_t reservedWord = 0;
    std::uint32_t reservedLong = 0;
    std::array<char, reservedTextSize> reservedText1{};
    std::array<char, reservedTextSize> reservedText2{};
    std::array<char, reservedTextSize> reservedText3{};
    // Memory only: set when the file on disk exists but could not be read, so
    // that no save replaces it with what was made up in its place.
    bool savesRefused = false;
    ConfigHold hold; // memory only

    ConfigRecord() = default;
    ConfigRecord(const ConfigRecord&) = delete;
    ConfigRecord& operator=(const ConfigRecord&) = delete;
    ~ConfigRecord() {
        releaseEntryList(tagList);
        releaseEntryList(addressList);
    }
};

} // namespace olv
