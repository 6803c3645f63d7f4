/*
 * Splits an entry's path to its last component, decides whether that name is refused, and turns a
 * name into code page 437 text for display. Refusal and display both walk a UTF-8 name through
 * nextCharacter, so they agree on which bytes are invalid. Code page 437 names are taken byte by
 * byte instead. No state is kept between calls.
 */
#include "engine/packet/entry_name.h"

#include "common/iconv_converter.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace olv {
namespace {

// Lies above U+10FFFF, so no decoded character can equal it.
constexpr char32_t invalid = 0xFFFFFFFF;

// The next character of UTF-8 text at `at`, moving `at` past it; `invalid`
// (with `at` one byte on) for a byte that starts no valid sequence, an
// overlong form, a surrogate or a value past U+10FFFF.
char32_t nextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    // Counts the continuation bytes after the lead; a stray continuation byte (0x80 to 0xBF) gets
    // 0 and is rejected below.
    const std::size_t length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) {
        return invalid;
    }
    // Keeps the lead's payload bits, then adds six per continuation byte: E2 82 AC gives 2, then
    // 0x82, then 0x20AC.
    char32_t value = lead & (0x3F >> length);
    for (std::size_t i = 0; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return invalid;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Smallest value each length may encode, so C0 AF, an overlong "/", is rejected.
    constexpr std::array<char32_t, 4> least = {0, 0x80, 0x800, 0x10000};
    if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return invalid;
    }
    at += length;
    return value;
}

bool isControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// C1 controls, and the marks that turn the direction of the text after them.
bool isUnicodeControl(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string escaped(const char* format, unsigned value) {
    std::array<char, 16> text{};
    const int length = std::snprintf(text.data(), text.size(), format, value);
    return std::string(text.data(), static_cast<std::size_t>(length));
}

std::string shownCp437(std::string_view name) {
    std::string shown;
    // Bytes from 0x80 up pass unchanged, being code page 437 already.
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        shown += isControl(byte) ? escaped("\\x%02X", byte) : std::string(1, c);
    }
    return shown;
}

std::string shownUtf8(std::string_view name) {
    const IconvConverter toCp437("CP437", "UTF-8");
    std::string shown;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t start = at;
        const char32_t c = nextCharacter(name, at);
        std::optional<std::string> inCp437;
        if (c == invalid || isControl(c)) {
            // Only the first byte is escaped; decoding resumes at the next one, so E2 41 shows as
            // \xE2A.
            shown += escaped("\\x%02X", static_cast<unsigned char>(name[start]));
        } else if (c < 0x80) {
            shown.push_back(static_cast<char>(c));
        } else if (!isUnicodeControl(c) &&
                   (inCp437 = toCp437.convert(name.substr(start, at - start)))) {
            shown += *inCp437;
        } else {
            shown += escaped("\\u%04X", static_cast<unsigned>(c));
        }
    }
    return shown;
}

} // namespace

std::string_view baseName(std::string_view path) {
    // A path ending in a separator yields an empty name, which isRefusedName refuses.
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool isRefusedName(const EntryName& base) {
    const std::string_view name = base.bytes;
    if (name.empty() || name == "." || name == "..") {
        return true;
    }
    for (std::size_t at = 0; at < name.size();) {
        const char32_t c = base.encoding == NameEncoding::utf8
                               ? nextCharacter(name, at)
                               : static_cast<unsigned char>(name[at++]);
        // Bytes 0x80 to 0x9F are printable characters in code page 437, hence the encoding check
        // before the C1 test.
        if (c == invalid || isControl(c) ||
            (base.encoding == NameEncoding::utf8 && isUnicodeControl(c))) {
            return true;
        }
    }
    return false;
}

std::string shownName(const EntryName& name) {
    return name.encoding == NameEncoding::utf8 ? shownUtf8(name.bytes) : shownCp437(name.bytes);
}

} // namespace olv
