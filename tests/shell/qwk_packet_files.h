// QWK packets for the shell's GUI tests: MESSAGES.DAT built from a few
// messages, and the .QWK that holds it with its CONTROL.DAT.
#pragma once

#include "engine/qwk/qwk_rep_zip.h"

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace olv::test {

struct QwkMessage {
    std::uint16_t conference = 0;
    std::string number;
    std::string to;
    std::string from;
    std::string subject;
    std::string text; // lines ended by "\n"; written with 0xE3
    char status = ' ';
};

inline void putField(std::string& record, std::size_t at, std::size_t width,
                     const std::string& value) {
    std::copy_n(value.begin(), std::min(width, value.size()), record.begin() + at);
}

// The banner record, then each message's header and text records.
inline std::string messagesDat(const std::vector<QwkMessage>& messages) {
    constexpr std::size_t recordSize = 128;
    std::string bytes(recordSize, ' ');
    putField(bytes, 0, recordSize, "Produced by a test");
    for (const QwkMessage& m : messages) {
        std::string text = m.text;
        std::replace(text.begin(), text.end(), '\n', '\xE3');
        text.resize((text.size() + recordSize - 1) / recordSize * recordSize, ' ');
        std::string header(recordSize, ' ');
        header[0] = m.status;
        putField(header, 1, 7, m.number);
        putField(header, 8, 8, "01-02-27");
        putField(header, 16, 5, "10:30");
        putField(header, 21, 25, m.to);
        putField(header, 46, 25, m.from);
        putField(header, 71, 25, m.subject);
        putField(header, 108, 8, "0");
        putField(header, 116, 6, std::to_string(1 + text.size() / recordSize));
        header[122] = '\xE1';
        header[123] = static_cast<char>(m.conference & 0xFF);
        header[124] = static_cast<char>(m.conference >> 8);
        bytes += header + text;
    }
    return bytes;
}

inline std::vector<unsigned char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// A .QWK holding CONTROL.DAT and MESSAGES.DAT.
inline void writeQwkPacket(const std::filesystem::path& path, const std::string& control,
                           const std::vector<QwkMessage>& messages) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(qwk::writeRepZip(fd, "CONTROL.DAT", bytesOf(control),
                                 {{"MESSAGES.DAT", bytesOf(messagesDat(messages))}}));
    ::close(fd);
}

} // namespace olv::test
