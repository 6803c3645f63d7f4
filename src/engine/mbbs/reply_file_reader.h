// Reading a reply file back in the layout its writer gives it: the keyword
// header ending in "- - - - - -", then blocks of SUBJ, TO, RECEIPT, PRIVATE
// and ORIGINAL REF# lines, the text and a line of 77 dashes, each with the
// byte range it fills, so a block can be shown, edited or left out and the
// rest of the file kept byte for byte.
#pragma once

#include "engine/board_identity.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

// Bytes [begin, end) of the file.
struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct ReplyBlock {
    ByteRange bytes; // from "SUBJ: " to the CR LF after the dashes
    ByteRange text;  // the written text, without the CR LF that follows it
    std::string subject;
    std::string to;
    bool receipt = false;
    bool privateMark = false;
    std::string reference; // a conference letter and ten zeros for a new message
};

struct ReplyFileImage {
    std::string bytes; // the whole file
    ByteRange header;
    std::vector<ReplyBlock> blocks;

    std::string_view bytesOf(ByteRange range) const {
        return std::string_view(bytes).substr(range.begin, range.end - range.begin);
    }
};

enum class [[nodiscard]] ReplyRead{
    read, cannotOpen,
    notReplyLayout, // written by something else, cut short or too large
};

// A line of exactly 77 dashes ends a block only where the file ends after it
// or the head of another block (the five keyword lines) follows; anywhere
// else it is a line of the text. Nothing when the bytes are not a header and
// whole blocks.
std::optional<ReplyFileImage> parseReplyFile(std::string bytes);

ReplyRead readReplyFile(const std::string& path, ReplyFileImage& image);

// The board a reply file's header names: its BBSNAME value, blanks kept.
// Nothing when the bytes do not begin with a reply file's header.
std::optional<std::string> replyHeaderBoard(std::string_view bytes);

// The same for the file at `path`, of which only the start is read; nothing
// when it cannot be read or has no such header.
std::optional<std::string> readReplyFileBoard(const std::string& path);

// The block's text as written: lines ended by CR LF, the last one without.
inline std::string_view blockText(const ReplyFileImage& image, const ReplyBlock& block) {
    return image.bytesOf(block.text);
}

} // namespace olv
