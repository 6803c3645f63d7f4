#include "engine/quote_text.h"

#include <algorithm>
#include <vector>

namespace olv {
namespace {

// A TAB is written to the reply file as four blanks, so it takes four columns.
std::string expandTabs(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        out.append(c == '\t' ? std::string_view("    ") : std::string_view(&c, 1));
    }
    return out;
}

// The text's lines without their line ends (a CR before the LF too) and
// without the empty lines at its end.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(expandTabs(line));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// A quoted line keeps its run of ">" (and the blank after it) and gets one
// more; any other line gets "> ".
std::string_view quoteMarker(std::string_view line) {
    if (!line.starts_with('>')) {
        return {};
    }
    std::size_t end = line.find_first_not_of('>');
    if (end != std::string_view::npos && line[end] == ' ') {
        ++end;
    }
    return line.substr(0, std::min(end, line.size()));
}

// Breaks at the last blank after the first word's start that leaves the
// piece within `width`. Where there is none, 0 when the first word fits
// without the blanks before it (they are then dropped, so the word stays
// whole), else `width`, cutting a word longer than the line.
std::size_t breakPoint(std::string_view body, std::size_t width) {
    const std::size_t start = body.find_first_not_of(' ');
    const std::size_t blank = body.substr(0, width + 1).find_last_of(' ');
    if (blank != std::string_view::npos && blank > start) {
        return blank;
    }
    const std::size_t wordEnd = std::min(body.find(' ', start), body.size());
    return start > 0 && wordEnd - start <= width ? 0 : width;
}

void appendQuotedLine(std::string_view line, std::string& out) {
    const std::string_view marker = quoteMarker(line);
    const std::string prefix = marker.empty() ? "> " : ">" + std::string(marker);
    std::string_view body = line.substr(marker.size());
    const std::size_t width = quoteColumns > prefix.size() ? quoteColumns - prefix.size() : 1;
    if (body.size() > width && body.find_first_not_of(' ') == std::string_view::npos) {
        body = {}; // blanks alone wider than the line: an empty line
    }
    if (body.empty()) { // no blank at the end of a quoted empty line
        out.append(prefix.substr(0, prefix.find_last_not_of(' ') + 1)).push_back('\n');
        return;
    }
    while (body.size() > width) {
        const std::size_t cut = breakPoint(body, width);
        if (cut == 0) {
            body.remove_prefix(body.find_first_not_of(' '));
            continue;
        }
        std::string_view piece = body.substr(0, cut);
        piece.remove_suffix(piece.size() - (piece.find_last_not_of(' ') + 1));
        out.append(prefix).append(piece).push_back('\n');
        body.remove_prefix(cut);
        body.remove_prefix(std::min(body.find_first_not_of(' '), body.size()));
    }
    if (!body.empty()) {
        out.append(prefix).append(body).push_back('\n');
    }
}

} // namespace

std::string quoteMessage(std::string_view text, std::string_view from, std::string_view date) {
    std::string out(from);
    out.append(" wrote on ").append(date).append(":\n");
    for (const std::string& line : linesOf(text)) {
        appendQuotedLine(line, out);
    }
    return out;
}

} // namespace olv
