// Changing one block of a reply file: the file is read again, the block is
// found as it was when the user saw it, and the whole file is replaced
// through a temporary file and a rename, with the header and every other
// block kept byte for byte. A file that is not in the reply layout is never
// rewritten.
#pragma once

#include "common/replace_file.h"
#include "engine/mbbs/reply_file_reader.h"

#include <string>
#include <string_view>

namespace olv {

// A block as it was read: its place in the file and its bytes.
struct ReplyBlockRef {
    std::size_t index = 0;
    std::string bytes;
};

ReplyBlockRef blockRef(const ReplyFileImage& image, std::size_t index);

enum class ReplyRewrite {
    written,
    cannotRead,
    notReplyLayout,
    blockChanged, // the block is no longer in the file as it was read
    failed,       // the new file could not be written; the old one stands
};

struct [[nodiscard]] ReplyRewriteResult {
    ReplyRewrite status = ReplyRewrite::written;
    int error = 0; // the errno of a failure to read or write

    bool operator==(ReplyRewrite other) const { return status == other; }
};

// The file's bytes without block `index`.
std::string bytesWithoutBlock(const ReplyFileImage& image, std::size_t index);

// The file's bytes with the text of block `index` replaced by the edited
// text, converted as every saved text is; its keyword lines stay as they are.
std::string bytesWithBlockText(const ReplyFileImage& image, std::size_t index,
                               std::string_view editedText);

// `targetLock` says whether the caller holds the file open and locked.
ReplyRewriteResult deleteReplyBlock(const std::string& path, const ReplyBlockRef& block,
                                    TargetLock targetLock = TargetLock::take);
ReplyRewriteResult replaceReplyBlockText(const std::string& path, const ReplyBlockRef& block,
                                         std::string_view editedText,
                                         TargetLock targetLock = TargetLock::take);

} // namespace olv
