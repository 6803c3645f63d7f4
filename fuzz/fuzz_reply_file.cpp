// libFuzzer target: the reply file reader and the rewrite. The input is a
// replacement text (its length in the first two bytes, low byte first) and
// then a reply file. For each block of a file that reads, the file without
// that block must read with one block fewer, and the file with the block's
// text replaced with the same number; in both the header and every other
// block stay byte for byte, and a replaced text reads back as converted.
// Every file that reads names a board; the whole input is also read as a
// draft, and a draft that reads is written and read again.
#include "engine/reply_draft.h"
#include "engine/mbbs/reply_file_reader.h"
#include "engine/mbbs/reply_file_rewrite.h"
#include "engine/mbbs/reply_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using olv::ReplyFileImage;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string_view blockBytes(const ReplyFileImage& image, std::size_t index) {
    return image.bytesOf(image.blocks[index].bytes);
}

// `after` holds every block of `before` but `changed` (left out when
// `removed`) in the same order and bytes, under the same header.
void checkOthersKept(const ReplyFileImage& before, const ReplyFileImage& after, std::size_t changed,
                     bool removed) {
    check(after.bytesOf(after.header) == before.bytesOf(before.header));
    check(after.blocks.size() == before.blocks.size() - (removed ? 1 : 0));
    for (std::size_t i = 0; i < before.blocks.size(); ++i) {
        if (i == changed) {
            continue;
        }
        const std::size_t j = removed && i > changed ? i - 1 : i;
        check(blockBytes(after, j) == blockBytes(before, i));
    }
}

void checkDelete(const ReplyFileImage& image, std::size_t index) {
    const auto after = olv::parseReplyFile(olv::bytesWithoutBlock(image, index));
    check(after.has_value());
    checkOthersKept(image, *after, index, true);
}

// The keyword lines of the replaced block stay too.
void checkReplace(const ReplyFileImage& image, std::size_t index, std::string_view text) {
    const auto after = olv::parseReplyFile(olv::bytesWithBlockText(image, index, text));
    check(after.has_value());
    checkOthersKept(image, *after, index, false);
    const olv::ReplyBlock& old = image.blocks[index];
    const olv::ReplyBlock& now = after->blocks[index];
    check(after->bytesOf({now.bytes.begin, now.text.begin}) ==
          image.bytesOf({old.bytes.begin, old.text.begin}));
    check(olv::blockText(*after, now) == olv::convertReplyText(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t textSize = std::min<std::size_t>(data[0] | (data[1] << 8), input.size());
    const std::string_view text = input.substr(0, textSize);
    if (const auto draft = olv::parseDraft(input)) {
        const auto again = olv::parseDraft(olv::draftBytes(*draft));
        check(again.has_value() && again->text == draft->text);
    }
    const std::string_view file = input.substr(textSize);
    const auto board = olv::replyHeaderBoard(file);
    const auto image = olv::parseReplyFile(std::string(file));
    if (!image) {
        return 0;
    }
    check(board.has_value() && file.substr(file.find("\r\nBBSNAME:") + 10).starts_with(*board));
    for (std::size_t i = 0; i < image->blocks.size(); ++i) {
        checkDelete(*image, i);
        checkReplace(*image, i, text);
    }
    return 0;
}
