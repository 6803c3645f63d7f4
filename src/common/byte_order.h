// Little-endian words and longs, as the board's files store them: free
// functions over fixed-size spans, a reader that checks every take against
// the end of its bytes, and a writer that appends.
#pragma once

#include "common/field_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace olv {

inline std::uint16_t readWordLE(std::span<const unsigned char, 2> b) {
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

inline std::uint32_t readLongLE(std::span<const unsigned char, 4> b) {
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

inline void writeWordLE(std::span<unsigned char, 2> b, std::uint16_t value) {
    b[0] = static_cast<unsigned char>(value & 0xff);
    b[1] = static_cast<unsigned char>(value >> 8);
}

inline void writeLongLE(std::span<unsigned char, 4> b, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        b[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xff);
    }
}

// A read position in a run of bytes. A take that asks for more than is left
// takes nothing, moves to the end and marks the reader failed, so a caller
// may read a whole record and check once.
class ByteReader {
public:
    explicit ByteReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - at_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    bool failed() const { return failed_; }

    // The next `size` bytes; empty when fewer are left.
    std::span<const unsigned char> take(std::size_t size) {
        if (size > remaining()) {
            failed_ = true;
            at_ = bytes_.size();
            return {};
        }
        std::span<const unsigned char> part = bytes_.subspan(at_, size);
        at_ += size;
        return part;
    }

    // 0 when the bytes end first.
    std::uint16_t takeWord() {
        std::span<const unsigned char> b = take(2);
        return b.empty() ? 0 : readWordLE(b.first<2>());
    }

    std::uint32_t takeLong() {
        std::span<const unsigned char> b = take(4);
        return b.empty() ? 0 : readLongLE(b.first<4>());
    }

    // A text field of `width` bytes, read up to its terminator or its width.
    std::string_view takeText(std::size_t width) {
        std::span<const unsigned char> b = take(width);
        return fieldText(std::span<const char>(reinterpret_cast<const char*>(b.data()), b.size()));
    }

private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Appends little-endian values and text fields to a growing run of bytes.
class ByteWriter {
public:
    std::size_t size() const { return bytes_.size(); }

    void putWord(std::uint16_t value) {
        std::array<unsigned char, 2> b{};
        writeWordLE(b, value);
        bytes_.insert(bytes_.end(), b.begin(), b.end());
    }

    void putLong(std::uint32_t value) {
        std::array<unsigned char, 4> b{};
        writeLongLE(b, value);
        bytes_.insert(bytes_.end(), b.begin(), b.end());
    }

    // A text field of `width` bytes: the text cut to the width less one,
    // then zeros to the width.
    void putText(std::string_view text, std::size_t width) {
        if (width == 0) {
            return;
        }
        const std::size_t length = std::min(text.size(), width - 1);
        bytes_.insert(bytes_.end(), text.begin(),
                      text.begin() + static_cast<std::ptrdiff_t>(length));
        bytes_.insert(bytes_.end(), width - length, 0);
    }

    // Overwrites a word written earlier, at byte `at`; ignored when the
    // word would not lie wholly inside what was written.
    void setWordAt(std::size_t at, std::uint16_t value) {
        if (at > bytes_.size() || bytes_.size() - at < 2) {
            return;
        }
        writeWordLE(std::span<unsigned char>(bytes_).subspan(at).first<2>(), value);
    }

    std::vector<unsigned char> take() { return std::move(bytes_); }

private:
    std::vector<unsigned char> bytes_;
};

} // namespace olv
