// Import and export forms of MLE text.
#include "platform/controls/mle_format.h"

#include "platform/text/code_page.h"

#include <algorithm>

namespace olv::platform {
namespace {

// Converts between CP437 bytes and the text of a multi-line edit control. Import walks the decoded
// source once, turns line ends into LF and records for each character kept how many source bytes
// are used up by then. Export walks the text and its wrap positions side by side and appends whole
// units only, so a result cut short by the budget still ends at a known text position.
constexpr QChar cr = QLatin1Char('\r');
constexpr QChar lf = QLatin1Char('\n');

std::string_view lineEnd(ULONG format) {
    return format == MLFIE_NOTRANS ? "\n" : "\r\n";
}

std::string_view softBreak(ULONG format) {
    return format == MLFIE_WINFMT ? "\r\r\n" : "";
}

bool startsWith(const QString& s, qsizetype at, QLatin1StringView what) {
    return QStringView(s).mid(at).startsWith(what);
}

} // namespace

ImportedText importBytes(std::string_view bytes, ULONG format) {
    // Every CP437 byte decodes to one UTF-16 unit, so offsets match bytes.
    const QString source = fromCp437(bytes);
    ImportedText out;
    out.text.reserve(source.size());
    qsizetype i = 0;
    while (i < source.size()) {
        // Must be tested before the plain line ends: otherwise the first CR would be dropped as a
        // lone one and the CR LF left over would import as a real line end.
        if (format == MLFIE_WINFMT && startsWith(source, i, QLatin1StringView("\r\r\n"))) {
            i += 3; // a break word wrap made: the line goes on
            // The skipped bytes are charged to the character before them, so "a\r\r\nb" gives 4
            // and 5. At the very start there is none, and the next character's count takes them
            // in.
            if (!out.consumed.empty()) {
                out.consumed.back() = static_cast<std::size_t>(i);
            }
            continue;
        }
        if (startsWith(source, i, QLatin1StringView("\r\n")) || source[i] == lf) {
            i += source[i] == cr ? 2 : 1;
            out.text += lf;
        } else if (source[i] == cr || source[i] == QChar(0)) {
            ++i; // a lone CR or a NUL is no text
            if (!out.consumed.empty()) {
                out.consumed.back() = static_cast<std::size_t>(i);
            }
            continue;
        } else {
            out.text += source[i++];
        }
        out.consumed.push_back(static_cast<std::size_t>(i));
    }
    return out;
}

ExportedText exportText(const QString& text, int start, int end, const std::vector<int>& softBreaks,
                        ULONG format, std::size_t budget) {
    const std::string bytes = toCp437(text); // one byte per character
    ExportedText out;
    // A break at start itself is passed over: with start 5 and breaks at 5 and 9, the first one
    // looked for is 9.
    auto nextBreak = std::upper_bound(softBreaks.begin(), softBreaks.end(), start);
    std::size_t byte = 0;
    for (int pos = 0; pos < start; ++pos) {
        byte += text[pos].isLowSurrogate() ? 0 : 1;
    }
    int pos = start;
    while (pos < end) {
        if (nextBreak != softBreaks.end() && *nextBreak == pos) {
            const std::string_view wrap = softBreak(format);
            if (out.bytes.size() + wrap.size() > budget) {
                break;
            }
            out.bytes += wrap;
            ++nextBreak;
            continue;
        }
        // A surrogate pair has one byte, written for its first half. The second half is an empty
        // unit that fits any budget, so the budget cannot split a pair.
        const bool second = text[pos].isLowSurrogate(); // of a pair already exported
        const char c = byte < bytes.size() ? bytes[byte] : '?';
        const std::string_view unit = text[pos] == lf ? lineEnd(format)
                                      : second        ? std::string_view()
                                                      : std::string_view(&c, 1);
        if (out.bytes.size() + unit.size() > budget) {
            break;
        }
        out.bytes += unit;
        byte += second ? 0 : 1;
        ++pos;
    }
    out.end = pos;
    return out;
}

} // namespace olv::platform
