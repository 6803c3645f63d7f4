/*
 * Rewrites a reply file with one block deleted or given a new text. Both public operations go
 * through rewriteBlock, which reads the file afresh, compares the block with the caller's
 * ReplyBlockRef and only then builds the new bytes in memory and hands them to replaceFile. The
 * byte builders work on a parsed image alone and do no I/O. A reference must be made with blockRef
 * from the image the user saw, before the change is asked for.
 */
#include "engine/mbbs/reply_file_rewrite.h"

#include "common/replace_file.h"
#include "engine/mbbs/reply_text.h"

#include <cerrno>
#include <filesystem>
#include <span>

namespace olv {
namespace {

// Everything of the image but block `index`, which `replacement` stands in for.
std::string bytesWithBlock(const ReplyFileImage& image, std::size_t index,
                           std::string_view replacement) {
    const ByteRange block = image.blocks.at(index).bytes;
    const std::string_view bytes = image.bytes;
    std::string result;
    // The exact final size: a 1000-byte file whose block fills [200, 500), with a 250-byte
    // replacement, gives 1000 - 300 + 250 = 950.
    result.reserve(bytes.size() - (block.end - block.begin) + replacement.size());
    result.append(bytes.substr(0, block.begin));
    result.append(replacement);
    result.append(bytes.substr(block.end));
    return result;
}

WriteResult writeReplyBytes(const std::string& path, std::string_view bytes,
                            TargetLock targetLock) {
    const std::filesystem::path target(path);
    // A bare file name has no parent path, so "." stands for the current directory.
    const std::string directory =
        target.has_parent_path() ? target.parent_path().string() : std::string(".");
    const std::span<const unsigned char> data(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              bytes.size());
    return replaceFile(path, directory, target.filename().string(), data, targetLock);
}

// Reads the file, checks that the block is as it was read, and writes what
// `change` makes of the file.
template <typename Change>
ReplyRewriteResult rewriteBlock(const std::string& path, const ReplyBlockRef& block,
                                TargetLock targetLock, Change change) {
    ReplyFileImage image;
    // Cleared so that the error returned with cannotRead cannot be left over from an earlier call.
    errno = 0;
    switch (readReplyFile(path, image)) {
    case ReplyRead::cannotOpen:
        return {ReplyRewrite::cannotRead, errno};
    case ReplyRead::notReplyLayout:
        return {ReplyRewrite::notReplyLayout};
    case ReplyRead::read:
        break;
    }
    // The index is checked first, since the file may now hold fewer blocks. Comparing the bytes
    // catches shifted ones: once block 1 is deleted, index 2 holds the former block 3, and an old
    // reference to 2 gives blockChanged unless both blocks are identical.
    if (block.index >= image.blocks.size() ||
        image.bytesOf(image.blocks[block.index].bytes) != block.bytes) {
        return {ReplyRewrite::blockChanged};
    }
    const WriteResult written = writeReplyBytes(path, change(image, block.index), targetLock);
    return written ? ReplyRewriteResult{} : ReplyRewriteResult{ReplyRewrite::failed, written.error};
}

} // namespace

ReplyBlockRef blockRef(const ReplyFileImage& image, std::size_t index) {
    // The bytes are copied, so the reference stays valid after the image is gone; an index out of
    // range throws.
    return {index, std::string(image.bytesOf(image.blocks.at(index).bytes))};
}

std::string bytesWithoutBlock(const ReplyFileImage& image, std::size_t index) {
    return bytesWithBlock(image, index, {});
}

// The keyword lines as they stand, then the text and the dash line exactly
// as the writer ends a block.
std::string bytesWithBlockText(const ReplyFileImage& image, std::size_t index,
                               std::string_view editedText) {
    const ReplyBlock& block = image.blocks.at(index);
    // Stops where the text begins, because appendTextAndSeparator supplies the closing CR LF and
    // dash line itself.
    std::string replacement(image.bytesOf({block.bytes.begin, block.text.begin}));
    appendTextAndSeparator(replacement, editedText);
    return bytesWithBlock(image, index, replacement);
}

ReplyRewriteResult deleteReplyBlock(const std::string& path, const ReplyBlockRef& block,
                                    TargetLock targetLock) {
    return rewriteBlock(path, block, targetLock, bytesWithoutBlock);
}

ReplyRewriteResult replaceReplyBlockText(const std::string& path, const ReplyBlockRef& block,
                                         std::string_view editedText, TargetLock targetLock) {
    return rewriteBlock(path, block, targetLock,
                        [editedText](const ReplyFileImage& image, std::size_t index) {
                            return bytesWithBlockText(image, index, editedText);
                        });
}

} // namespace olv
