// Building configuration file images byte by byte for the tests, and reading
// a loaded record's lists back as strings.
#pragma once

#include "config/config_record.h"
#include "config/file_bytes.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace olv::test {

using Texts = std::vector<std::string>;

// Appends little-endian fields to one growing buffer, so the order of the calls is the layout of
// the file. The appending methods return the object, so an image is written as one chain: header,
// then lists, then trailer. Nothing checks the sequence or the counts, which lets a test build a
// short or contradictory image. The two free functions below go the other way and turn loaded
// fields back into strings to compare.
class ConfigImage {
public:
    // A text written into a field of `width` bytes: zero-filled after the
    // text, unterminated when the text fills the field.
    ConfigImage& text(std::string_view value, std::size_t width) {
        bytes.insert(bytes.end(), value.begin(), value.end());
        // The text must not be longer than its field: the subtraction is unsigned and would wrap
        // to a huge fill count.
        bytes.insert(bytes.end(), width - value.size(), 0);
        return *this;
    }
    ConfigImage& word(std::uint16_t value) {
        bytes.push_back(static_cast<unsigned char>(value & 0xff));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
        return *this;
    }
    ConfigImage& longWord(std::uint32_t value) {
        // Low half first, so 0x11223344 is stored as 44 33 22 11.
        word(static_cast<std::uint16_t>(value & 0xffff));
        return word(static_cast<std::uint16_t>(value >> 16));
    }
    ConfigImage& header(std::string_view mainDir, std::string_view workDir, std::string_view zipDir,
                        std::string_view fileName, std::uint16_t tagCount) {
        // Four fields of 256 bytes and the count make 1026 bytes.
        text(mainDir, 256).text(workDir, 256).text(zipDir, 256).text(fileName, 256);
        return word(tagCount);
    }
    ConfigImage& entries(const Texts& texts) {
        for (const std::string& entry : texts) {
            text(entry, 72);
        }
        return *this;
    }
    ConfigImage& counted(const Texts& texts) {
        return word(static_cast<std::uint16_t>(texts.size())).entries(texts);
    }
    ConfigImage& trailer(std::uint16_t reservedWord = 0, std::uint32_t reservedLong = 0,
                         std::string_view text1 = "", std::string_view text2 = "",
                         std::string_view text3 = "") {
        word(reservedWord).longWord(reservedLong);
        return text(text1, 80).text(text2, 80).text(text3, 80);
    }

    Bytes bytes;
};

inline Texts listTexts(const std::unique_ptr<EntryNode>& head) {
    Texts texts;
    for (const EntryNode* node = head.get(); node; node = node->next.get()) {
        // Reads up to the zero byte, so a node's text must be terminated; textOf below also takes
        // a full field.
        texts.emplace_back(node->text.data());
    }
    return texts;
}

template <std::size_t N>
std::string textOf(const std::array<char, N>& field) {
    return std::string(field.data(), ::strnlen(field.data(), N));
}

} // namespace olv::test
