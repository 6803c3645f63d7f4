// The in-memory image of one configuration file: the three working
// directories, the file's own name, the tag lines and the address list.
#pragma once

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

    ConfigRecord() = default;
    ConfigRecord(const ConfigRecord&) = delete;
    ConfigRecord& operator=(const ConfigRecord&) = delete;
    ~ConfigRecord() {
        releaseEntryList(tagList);
        releaseEntryList(addressList);
    }
};

} // namespace olv
