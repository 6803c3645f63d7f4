// MSBIN numbers: byte 3 the exponent biased by 128, byte 2 the sign bit and
// the top of a 24-bit mantissa whose leading 1 is implied, the value being
// 0.1mmm... (binary) times 2 to the exponent.
#include "engine/qwk/qwk_index.h"

#include <algorithm>
#include <array>

namespace olv::qwk {

std::optional<std::uint32_t> msbinValue(std::span<const unsigned char, 4> bytes) {
    const unsigned exponent = bytes[3];
    if (exponent == 0) {
        return 0u;
    }
    if ((bytes[2] & 0x80) != 0 || exponent < 129 || exponent > 152) {
        return std::nullopt; // negative, below 1, or past 24 bits
    }
    const std::uint32_t mantissa = (static_cast<std::uint32_t>(bytes[2] | 0x80) << 16) |
                                   (static_cast<std::uint32_t>(bytes[1]) << 8) | bytes[0];
    const unsigned shift = 152 - exponent;
    if (shift > 0 && (mantissa & ((1u << shift) - 1)) != 0) {
        return std::nullopt; // a fraction
    }
    return mantissa >> shift;
}

std::array<unsigned char, 4> msbinOf(std::uint32_t value) {
    std::array<unsigned char, 4> bytes{};
    if (value == 0) {
        return bytes;
    }
    value &= 0xffffff;
    unsigned exponent = 152;
    std::uint32_t mantissa = value;
    while ((mantissa & 0x800000) == 0) {
        mantissa <<= 1;
        --exponent;
    }
    bytes[0] = static_cast<unsigned char>(mantissa & 0xff);
    bytes[1] = static_cast<unsigned char>((mantissa >> 8) & 0xff);
    bytes[2] = static_cast<unsigned char>((mantissa >> 16) & 0x7f);
    bytes[3] = static_cast<unsigned char>(exponent);
    return bytes;
}

std::vector<std::size_t> indexedMessages(std::span<const unsigned char> index,
                                         const QwkScan& scan) {
    std::vector<std::size_t> found;
    std::vector<bool> taken(scan.messages.size(), false);
    std::size_t next = 0;
    auto byHeader = [](const QwkMessage& m, std::uint32_t record) {
        return m.headerRecord < record;
    };
    for (std::size_t at = 0; at + indexEntrySize <= index.size(); at += indexEntrySize) {
        const std::optional<std::uint32_t> number = msbinValue(index.subspan(at).first<4>());
        if (!number || *number == 0) {
            continue;
        }
        const std::uint32_t record = *number - 1;
        // An index lists its messages in file order as a rule: the one after
        // the last found is tried before a search.
        const auto it =
            next < scan.messages.size() && scan.messages[next].headerRecord == record
                ? scan.messages.begin() + static_cast<std::ptrdiff_t>(next)
                : std::lower_bound(scan.messages.begin(), scan.messages.end(), record, byHeader);
        if (it == scan.messages.end() || it->headerRecord != record) {
            continue;
        }
        const auto position = static_cast<std::size_t>(it - scan.messages.begin());
        next = position + 1;
        if (!taken[position]) {
            taken[position] = true;
            found.push_back(position);
        }
    }
    return found;
}

} // namespace olv::qwk
