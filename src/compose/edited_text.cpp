/*
 * Converts text between the reply editor's code page and the UTF-8 file of an external editor. On
 * the way back, line ends are unified first, then one final line feed comes off, and the rest is
 * converted character by character. That lets editedText name each character without a CP437 form,
 * while malformed bytes are left out and only clear validUtf8.
 */
#include "compose/edited_text.h"

#include "common/iconv_converter.h"
#include "engine/utf8_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace olv {
namespace {

// CR LF and a lone CR as LF.
std::string withLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            // A CR before an LF is dropped, as the LF itself follows: CR CR LF gives two line
            // feeds.
            out += text[i];
        } else if (i + 1 == text.size() || text[i + 1] != '\n') {
            out += '\n';
        }
    }
    return out;
}

// The length of the UTF-8 sequence at the start of text, and its code
// point; nothing when it is not a well-formed sequence.
struct Sequence {
    std::size_t length;
    char32_t codePoint;
};

// Needs a non-empty text, as it reads the first byte unchecked.
std::optional<Sequence> sequenceAt(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || text.size() < length) {
        return std::nullopt;
    }
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2
    // 80 94 starts as 2, becomes 0x80, then 0x2014.
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Indexed by length; a smaller code point would have fitted a shorter sequence.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return std::nullopt; // overlong, past Unicode, or a surrogate
    }
    return Sequence{length, codePoint};
}

std::string codePointName(char32_t codePoint) {
    char name[16] = {};
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

void noteMissing(EditedText& edited, char32_t codePoint) {
    std::string name = codePointName(codePoint);
    if (std::find(edited.missing.begin(), edited.missing.end(), name) == edited.missing.end()) {
        edited.missing.push_back(std::move(name));
    }
}

} // namespace

std::string editFileText(std::string_view cp437Text) {
    std::string text = utf8FromCp437(cp437Text);
    // An empty text gains no line end, so it yields an empty file.
    return text.empty() ? text : text + '\n';
}

EditedText editedText(std::string_view utf8) {
    std::string text = withLineFeeds(utf8);
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    const IconvConverter toCp437("CP437", "UTF-8");
    EditedText edited;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::optional<Sequence> sequence = sequenceAt(rest);
        if (!sequence) {
            edited.validUtf8 = false;
            // Skipping a single byte lets the search pick up at the next well-formed sequence.
            rest.remove_prefix(1);
            continue;
        }
        const std::string_view bytes = rest.substr(0, sequence->length);
        rest.remove_prefix(sequence->length);
        const std::optional<std::string> converted =
            sequence->codePoint == 0 ? std::nullopt : toCp437.convert(bytes);
        if (converted) {
            edited.cp437 += *converted;
        } else {
            noteMissing(edited, sequence->codePoint);
        }
    }
    return edited;
}

} // namespace olv
