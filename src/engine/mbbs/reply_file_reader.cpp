#include "engine/mbbs/reply_file_reader.h"

#include "common/letter_case.h"
#include "common/own_file.h"

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olv {
namespace {

constexpr std::string_view lineEnd = "\r\n";
// Larger files are refused: no board takes a reply packet of this size.
constexpr std::size_t maxReplyFileSize = 64u << 20;
// Enough for any header Olvanta writes from a message file's fields.
constexpr std::size_t headerReadSize = 4096;

const std::string blockEnd = std::string(lineEnd) + std::string(77, '-') + std::string(lineEnd);

// Hands out the file's CR LF lines one by one; does no I/O of its own.
class LineCursor {
public:
    LineCursor(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    std::size_t tell() const { return at_; }
    bool atEnd() const { return at_ == bytes_.size(); }

    // The next line without its CR LF; nothing when no CR LF ends it.
    std::optional<std::string_view> nextLine() {
        const std::size_t end = bytes_.find(lineEnd, at_);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view line = bytes_.substr(at_, end - at_);
        at_ = end + lineEnd.size();
        return line;
    }

    // The value after `keyword` on the next line.
    std::optional<std::string_view> keywordLine(std::string_view keyword) {
        const std::optional<std::string_view> line = nextLine();
        if (!line || !line->starts_with(keyword)) {
            return std::nullopt;
        }
        return line->substr(keyword.size());
    }

    // A "Y" or "N" line after `keyword`.
    std::optional<bool> flagLine(std::string_view keyword) {
        const std::optional<std::string_view> value = keywordLine(keyword);
        if (!value || (*value != "Y" && *value != "N")) {
            return std::nullopt;
        }
        return *value == "Y";
    }

private:
    std::string_view bytes_;
    std::size_t at_;
};

// SYSOPNAME, BBSNAME, USERNAME, USERID, "MSGBASE: 0", PSERNUM when the
// board's layout is extended, "- - - - - -".
std::optional<ByteRange> parseHeader(std::string_view bytes) {
    LineCursor cursor(bytes, 0);
    for (std::string_view keyword : {"SYSOPNAME:", "BBSNAME:", "USERNAME: ", "USERID: "}) {
        if (!cursor.keywordLine(keyword)) {
            return std::nullopt;
        }
    }
    if (cursor.nextLine() != "MSGBASE: 0") {
        return std::nullopt;
    }
    std::optional<std::string_view> line = cursor.nextLine();
    if (line && line->starts_with("PSERNUM: ")) {
        line = cursor.nextLine();
    }
    if (line != "- - - - - -") {
        return std::nullopt;
    }
    return ByteRange{0, cursor.tell()};
}

// The five keyword lines of a block; the cursor is left where the text
// begins.
std::optional<ReplyBlock> parseBlockHead(LineCursor& cursor) {
    ReplyBlock block;
    block.bytes.begin = cursor.tell();
    const auto subject = cursor.keywordLine("SUBJ: ");
    const auto to = subject ? cursor.keywordLine("  TO: ") : std::nullopt;
    const auto receipt = to ? cursor.flagLine("RECEIPT: ") : std::nullopt;
    const auto privateMark = receipt ? cursor.flagLine("PRIVATE: ") : std::nullopt;
    const auto reference = privateMark ? cursor.keywordLine("ORIGINAL REF#: ") : std::nullopt;
    if (!reference) {
        return std::nullopt;
    }
    block.subject = *subject;
    block.to = *to;
    block.receipt = *receipt;
    block.privateMark = *privateMark;
    block.reference = *reference;
    block.text.begin = cursor.tell();
    return block;
}

bool blockHeadAt(std::string_view bytes, std::size_t at) {
    LineCursor cursor(bytes, at);
    return parseBlockHead(cursor).has_value();
}

// Where the dash line that ends the block's text begins (after the CR LF
// that ends the text): the first one followed by the end of the file or by
// another block's head. The text holds at least that CR LF.
std::optional<std::size_t> findBlockEnd(std::string_view bytes, std::size_t textBegin) {
    std::size_t from = textBegin;
    while (true) {
        const std::size_t found = bytes.find(blockEnd, from);
        if (found == std::string_view::npos) {
            return std::nullopt;
        }
        const std::size_t after = found + blockEnd.size();
        if (after == bytes.size() || blockHeadAt(bytes, after)) {
            return found;
        }
        from = found + lineEnd.size(); // the dash line belongs to the text
    }
}

std::optional<ReplyBlock> parseBlock(std::string_view bytes, std::size_t at) {
    LineCursor cursor(bytes, at);
    std::optional<ReplyBlock> block = parseBlockHead(cursor);
    if (!block) {
        return std::nullopt;
    }
    const std::optional<std::size_t> end = findBlockEnd(bytes, block->text.begin);
    if (!end) {
        return std::nullopt;
    }
    block->text.end = *end;
    block->bytes.end = *end + blockEnd.size();
    return block;
}

// Up to one byte past the largest size taken, so a larger file shows as
// larger.
std::optional<std::string> readFileUpTo(const std::string& path, std::size_t limit) {
    const OwnFile file = openOwnFile(path, O_RDONLY);
    std::string bytes;
    if (!file.open() || readUpTo(file.fd.get(), bytes, limit) != 0) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<ReplyFileImage> parseReplyFile(std::string bytes) {
    const std::optional<ByteRange> header = parseHeader(bytes);
    if (!header) {
        return std::nullopt;
    }
    ReplyFileImage image;
    image.header = *header;
    std::size_t at = header->end;
    while (at < bytes.size()) {
        std::optional<ReplyBlock> block = parseBlock(bytes, at);
        if (!block) {
            return std::nullopt;
        }
        at = block->bytes.end;
        image.blocks.push_back(std::move(*block));
    }
    image.bytes = std::move(bytes);
    return image;
}

ReplyRead readReplyFile(const std::string& path, ReplyFileImage& image) {
    std::optional<std::string> bytes = readFileUpTo(path, maxReplyFileSize);
    if (!bytes) {
        return ReplyRead::cannotOpen;
    }
    if (bytes->size() > maxReplyFileSize) {
        return ReplyRead::notReplyLayout; // a limit of ours, not of the layout
    }
    std::optional<ReplyFileImage> parsed = parseReplyFile(std::move(*bytes));
    if (!parsed) {
        return ReplyRead::notReplyLayout;
    }
    image = std::move(*parsed);
    return ReplyRead::read;
}

std::optional<std::string> replyHeaderBoard(std::string_view bytes) {
    if (!parseHeader(bytes)) {
        return std::nullopt;
    }
    LineCursor cursor(bytes, 0);
    static_cast<void>(cursor.nextLine()); // SYSOPNAME
    return std::string(cursor.keywordLine("BBSNAME:").value_or(""));
}

// Opened without blocking, and read only when it is a regular file, so a
// FIFO put in its place cannot hang the open.
std::optional<std::string> readReplyFileBoard(const std::string& path) {
    const OwnFile file = openOwnFile(path, O_RDONLY);
    std::string bytes;
    if (!file.open() || readUpTo(file.fd.get(), bytes, headerReadSize) != 0) {
        return std::nullopt;
    }
    return replyHeaderBoard(bytes);
}

} // namespace olv
