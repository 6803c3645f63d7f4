/*
 * Keeps a reply draft as text: a line marking the format, "KEY: value" lines, a line opening the
 * text, then the text unchanged to the end. saveDraft writes what draftBytes builds, and loadDraft
 * hands the file's bytes to parseDraft. The two sides share only the key names and the two marker
 * lines, so a key added to draftBytes must be added to takeValue too, or the draft is refused on
 * loading.
 */
#include "engine/reply_draft.h"

#include "common/own_file.h"
#include "common/replace_file.h"

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace olv {
namespace {

constexpr std::string_view firstLine = "OLVANTA DRAFT 1";
constexpr std::string_view textLine = "TEXT:";
// Far more than the editor takes with every tag line.
constexpr std::size_t maxDraftSize = 1u << 20;

// A value stays on its line.
std::string oneLine(std::string_view value) {
    // A line break in a value would start a line that parseDraft refuses or takes for another key.
    // Each CR or LF becomes one blank, so CR LF becomes two.
    std::string line;
    for (const char c : value) {
        line.push_back(c == '\r' || c == '\n' ? ' ' : c);
    }
    return line;
}

void addLine(std::string& bytes, std::string_view key, std::string_view value) {
    bytes.append(key).append(": ").append(oneLine(value)).push_back('\n');
}

std::string_view flag(bool on) {
    return on ? "Y" : "N";
}

// Hands out the lines before the text, each as key and value.
struct DraftLines {
    std::string_view rest;

    std::optional<std::string_view> next() {
        // Only a line ended by LF counts; a last piece without one gives nothing and stays in
        // `rest`. The views handed out point into the caller's bytes.
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        return line;
    }
};

// Stores one value and returns false for an unknown key. Lines may come in any order, a repeated
// key overwrites the earlier value, and a missing one leaves the field's default.
bool takeValue(ReplyDraft& draft, std::string_view key, std::string_view value) {
    if (key == "FILE") {
        draft.messageFile = value;
    } else if (key == "BOARD") {
        draft.board = value;
    } else if (key == "KIND") {
        // Any value but "NEW" means a reply, just as any flag but "Y" means off.
        draft.newMessage = value == "NEW";
    } else if (key == "REF") {
        draft.reference = value;
    } else if (key == "SUBJ") {
        draft.subject = value;
    } else if (key == "TO") {
        draft.to = value;
    } else if (key == "CONF") {
        draft.conference = value.empty() ? std::string("A") : std::string(value);
    } else if (key == "IN") {
        draft.answeredIn = value;
    } else if (key == "PRIVATE") {
        draft.privateMark = value == "Y";
    } else if (key == "RECEIPT") {
        draft.receipt = value == "Y";
    } else if (key == "TAG") {
        draft.tagInserted = value == "Y";
    } else {
        return false;
    }
    return true;
}

std::optional<std::string> readRegularFile(const std::string& path) {
    const OwnFile file = openOwnFile(path, O_RDONLY);
    std::string bytes;
    if (!file.open() || readUpTo(file.fd.get(), bytes, maxDraftSize) != 0 ||
        bytes.size() > maxDraftSize) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::string draftPath(std::string_view configFile) {
    std::filesystem::path path{std::string(configFile)};
    // Changes only the last extension: "A.CFG" gives "A.DRF", and a name without one gets it
    // added.
    path.replace_extension(".DRF");
    return path.string();
}

std::string draftBytes(const ReplyDraft& draft) {
    std::string bytes(firstLine);
    bytes.push_back('\n');
    addLine(bytes, "FILE", draft.messageFile);
    addLine(bytes, "BOARD", draft.board);
    addLine(bytes, "KIND", draft.newMessage ? "NEW" : "REPLY");
    addLine(bytes, "REF", draft.reference);
    addLine(bytes, "SUBJ", draft.subject);
    addLine(bytes, "TO", draft.to);
    addLine(bytes, "CONF", draft.conference);
    // Only where it is needed, so that a board's draft keeps the lines
    // every earlier version wrote and reads.
    if (!draft.answeredIn.empty()) {
        addLine(bytes, "IN", draft.answeredIn);
    }
    addLine(bytes, "PRIVATE", flag(draft.privateMark));
    addLine(bytes, "RECEIPT", flag(draft.receipt));
    addLine(bytes, "TAG", flag(draft.tagInserted));
    // Must come last, since parseDraft takes everything after it as text. For the same reason the
    // text needs no escaping, even if it holds a "TEXT:" line itself.
    bytes.append(textLine).push_back('\n');
    bytes.append(draft.text);
    return bytes;
}

std::optional<ReplyDraft> parseDraft(std::string_view bytes) {
    DraftLines lines{bytes};
    // Empty input gives no line at all, which also compares unequal and is refused.
    if (lines.next() != firstLine) {
        return std::nullopt;
    }
    ReplyDraft draft;
    for (std::optional<std::string_view> line = lines.next(); line; line = lines.next()) {
        if (*line == textLine) {
            draft.text = lines.rest;
            return draft;
        }
        // The first ": " divides the line, so "SUBJ: Re: tea" gives the value "Re: tea". An empty
        // value still has its blank after the colon and is accepted.
        const std::size_t colon = line->find(": ");
        if (colon == std::string_view::npos ||
            !takeValue(draft, line->substr(0, colon), line->substr(colon + 2))) {
            return std::nullopt;
        }
    }
    return std::nullopt; // no text line: cut short
}

WriteResult saveDraft(const std::string& path, const ReplyDraft& draft) {
    const std::string bytes = draftBytes(draft);
    const std::filesystem::path target(path);
    // A bare file name has an empty parent path, so the current directory is named instead.
    const std::string directory =
        target.has_parent_path() ? target.parent_path().string() : std::string(".");
    return replaceFile(
        path, directory, target.filename().string(),
        std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

std::optional<ReplyDraft> loadDraft(const std::string& path) {
    const std::optional<std::string> bytes = readRegularFile(path);
    // The bytes end with this function, but the draft's strings hold their own copies.
    return bytes ? parseDraft(*bytes) : std::nullopt;
}

void removeDraft(const std::string& path) {
    struct stat status {};
    // lstat sees a link as a link, so one at this path stays, even if it leads to a regular file.
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        ::unlink(path.c_str());
    }
}

} // namespace olv
