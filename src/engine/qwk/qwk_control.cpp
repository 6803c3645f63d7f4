// Reads CONTROL.DAT line by line with a cursor; nothing is split ahead, so a
// file of a million lines costs only the lines the conference count names.
#include "engine/qwk/qwk_control.h"

#include "engine/qwk/qwk_text.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>

namespace olv::qwk {
namespace {

// Hands out one line at a time, without its CR LF or LF.
class LineCursor {
public:
    explicit LineCursor(std::string_view bytes) : rest_(bytes) {}

    std::optional<std::string_view> next() {
        if (rest_.empty()) {
            return std::nullopt;
        }
        const std::size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

private:
    std::string_view rest_;
};

std::string keptText(std::string_view line) {
    return std::string(trimBlanks(line.substr(0, maxLineText * 4)).substr(0, maxLineText));
}

bool isBbsIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// "serial,BBSID": the part after the comma, upper-cased, letters and digits.
std::optional<std::string> bbsIdOf(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view id = trimBlanks(line.substr(comma + 1));
    if (id.empty() || id.size() > maxBbsIdLength ||
        !std::all_of(id.begin(), id.end(), isBbsIdChar)) {
        return std::nullopt;
    }
    std::string upper(id);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return upper;
}

// The conference pairs: at most `declared` of them and never more than one
// per 16-bit number; a pair whose number is bad or seen before is dropped.
void readConferences(LineCursor& lines, std::uint32_t declared, ControlRead& read) {
    std::unordered_set<std::uint16_t> seen;
    for (std::uint32_t i = 0; i < declared; ++i) {
        const std::optional<std::string_view> numberLine = lines.next();
        const std::optional<std::string_view> nameLine = lines.next();
        if (!numberLine || !nameLine) {
            break;
        }
        const std::optional<std::uint32_t> number = decimalValue(trimBlanks(*numberLine));
        if (!number || *number > std::numeric_limits<std::uint16_t>::max() ||
            !seen.insert(static_cast<std::uint16_t>(*number)).second) {
            ++read.droppedConferences;
            continue;
        }
        read.control.conferences.push_back(
            {static_cast<std::uint16_t>(*number), keptText(*nameLine)});
    }
}

} // namespace

ControlRead readControl(std::string_view bytes) {
    ControlRead read;
    LineCursor lines(bytes);
    std::string_view head[11];
    for (std::string_view& line : head) {
        const std::optional<std::string_view> next = lines.next();
        if (!next) {
            return read; // tooShort
        }
        line = *next;
    }
    const std::optional<std::string> bbsId = bbsIdOf(head[4]);
    if (!bbsId) {
        read.status = ControlStatus::badBbsId;
        return read;
    }
    const std::optional<std::uint32_t> lastConference = decimalValue(trimBlanks(head[10]));
    if (!lastConference) {
        read.status = ControlStatus::badConferenceCount;
        return read;
    }
    QwkControl& control = read.control;
    control.boardName = keptText(head[0]);
    control.sysop = keptText(head[3]);
    control.bbsId = *bbsId;
    control.userName = keptText(head[6]);
    control.messageCount = decimalValue(trimBlanks(head[9])).value_or(0);
    // Line 11 holds the count less one; 65,536 numbers exist at most.
    const std::uint32_t declared = std::min<std::uint32_t>(*lastConference, 65535) + 1;
    readConferences(lines, declared, read);
    control.helloFile = keptText(lines.next().value_or(""));
    control.newsFile = keptText(lines.next().value_or(""));
    control.goodbyeFile = keptText(lines.next().value_or(""));
    read.status = ControlStatus::ok;
    return read;
}

} // namespace olv::qwk
