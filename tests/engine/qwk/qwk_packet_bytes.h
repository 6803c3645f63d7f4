// Builds MESSAGES.DAT bytes record by record for the QWK tests.
#pragma once

#include "engine/qwk/qwk_messages.h"

#include <algorithm>
#include <cstdint>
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
        put(r, 1, "17");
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
};

// 0xE3, the line end, in a string literal.
inline constexpr std::string_view pi = "\xE3";

} // namespace olv::qwk::test
