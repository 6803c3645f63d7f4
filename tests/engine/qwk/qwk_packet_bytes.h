// Builds MESSAGES.DAT bytes record by record for the QWK tests.
#pragma once

#include "engine/qwk/qwk_index.h"
#include "engine/qwk/qwk_messages.h"
#include "support/scratch_dir.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace olv::qwk::test {

class MessagesDat {
public:
    MessagesDat() { addRecord("Produced by a test"); }

    // A header record; `blocks` is written as given, so a test may lie.
    MessagesDat& header(std::string_view blocks, std::uint16_t conference,
                        std::string_view subject = "Subject", unsigned char active = activeFlag,
                        char status = ' ', std::string_view to = "ANN") {
        std::string r(recordSize, ' ');
        r[0] = status;
        put(r, 1, number_);
        put(r, 8, "01-02-27");
        put(r, 16, "10:30");
        put(r, 21, to);
        put(r, 46, "BOB");
        put(r, 71, subject);
        put(r, 116, blocks);
        r[122] = static_cast<char>(active);
        r[123] = static_cast<char>(conference & 0xff);
        r[124] = static_cast<char>(conference >> 8);
        bytes_.insert(bytes_.end(), r.begin(), r.end());
        return *this;
    }

    // Text records: `text` padded to whole records with `pad`.
    MessagesDat& text(std::string_view text, char pad = ' ') {
        std::string r(text);
        r.resize((r.size() + recordSize - 1) / recordSize * recordSize, pad);
        bytes_.insert(bytes_.end(), r.begin(), r.end());
        return *this;
    }

    // The number field of the headers that follow ("17" until told).
    MessagesDat& numbered(std::string_view number) {
        number_ = number;
        return *this;
    }

    MessagesDat& raw(std::string_view bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }

    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    static void put(std::string& r, std::size_t at, std::string_view value) {
        std::copy(value.begin(), value.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
    }
    void addRecord(std::string_view text) { this->text(text); }

    std::vector<unsigned char> bytes_;
    std::string number_ = "17";
};

// 0xE3, the line end, in a string literal.
inline constexpr std::string_view pi = "\xE3";

// A CONTROL.DAT of the board HARBOR for the user Ann Reader: the lines of
// the conferences, the count less one, and what follows them.
inline std::string controlDat(std::string_view conferences, std::string_view last = "1",
                              std::string_view tail = "HELLO\r\nNEWS\r\nBYE\r\n") {
    return "Harbour Lights BBS\r\nPort Town\r\n555-0100\r\nMary Sysop\r\n4242,HARBOR\r\n"
           "01-02-2027,10:30:00\r\nAnn Reader\r\n\r\n0\r\n3\r\n" +
           std::string(last) + "\r\n" + std::string(conferences) + std::string(tail);
}

inline void write(const olv::test::ScratchDir& dir, const std::string& name,
                  std::string_view bytes) {
    std::ofstream(dir.file(name), std::ios::binary) << bytes;
}

inline void write(const olv::test::ScratchDir& dir, const std::string& name,
                  const std::vector<unsigned char>& bytes) {
    write(dir, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

inline std::vector<unsigned char> ndxOf(std::initializer_list<std::uint32_t> records) {
    std::vector<unsigned char> ndx;
    for (std::uint32_t record : records) {
        const auto b = msbinOf(record);
        ndx.insert(ndx.end(), b.begin(), b.end());
        ndx.push_back(0);
    }
    return ndx;
}

} // namespace olv::qwk::test
