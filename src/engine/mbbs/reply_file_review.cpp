#include "engine/mbbs/reply_file_review.h"

#include "engine/mbbs/reply_file.h"

namespace olv {
namespace {

// Runs `change` on the reply file's path while the append stream holds the
// file's lock, then opens the file found at that path again for appending.
// Should the reopen fail, the reply file counts as not open, and saving
// tells the user so.
template <typename Change>
ReplyRewriteResult withAppendStreamHolding(MbbsReplyFile& reply, Change change) {
    const ReplyStream& state = reply.stream();
    if (!state.open) {
        return {ReplyRewrite::cannotRead};
    }
    const std::string path = state.path;
    const ReplyRewriteResult result = change(path);
    static_cast<void>(reopenReplyFile(reply, path)); // a failed reopen is told at the next save
    return result;
}

} // namespace

ReplyRead readOpenReplyFile(const MbbsReplyFile& reply, ReplyFileImage& image) {
    const ReplyStream& state = reply.stream();
    if (!state.open) {
        return ReplyRead::cannotOpen;
    }
    return readReplyFile(state.path, image);
}

ReplyRewriteResult deleteOpenReplyBlock(MbbsReplyFile& reply, const ReplyBlockRef& block) {
    return withAppendStreamHolding(reply, [&block](const std::string& path) {
        return deleteReplyBlock(path, block, TargetLock::heldByCaller);
    });
}

ReplyRewriteResult replaceOpenReplyBlockText(MbbsReplyFile& reply, const ReplyBlockRef& block,
                                             std::string_view editedText) {
    return withAppendStreamHolding(reply, [&](const std::string& path) {
        return replaceReplyBlockText(path, block, editedText, TargetLock::heldByCaller);
    });
}

} // namespace olv
