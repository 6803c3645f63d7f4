#include "engine/mbbs/reply_file_review.h"

#include "engine/mbbs/engine_state.h"
#include "engine/mbbs/reply_file.h"

namespace olv {
namespace {

// Runs `change` on the reply file's path while the append stream holds the
// file's lock, then opens the file found at that path again for appending.
// Should the reopen fail, the reply file counts as not open, and saving
// tells the user so.
template <typename Change>
ReplyRewriteResult withAppendStreamHolding(Change change) {
    const EngineState& state = engine();
    if (!state.replyOpen) {
        return {ReplyRewrite::cannotRead};
    }
    const std::string path = state.replyPath;
    const ReplyRewriteResult result = change(path);
    static_cast<void>(reopenReplyFile(path)); // a failed reopen is told at the next save
    return result;
}

} // namespace

ReplyRead readOpenReplyFile(ReplyFileImage& image) {
    const EngineState& state = engine();
    if (!state.replyOpen) {
        return ReplyRead::cannotOpen;
    }
    return readReplyFile(state.replyPath, image);
}

ReplyRewriteResult deleteOpenReplyBlock(const ReplyBlockRef& block) {
    return withAppendStreamHolding([&block](const std::string& path) {
        return deleteReplyBlock(path, block, TargetLock::heldByCaller);
    });
}

ReplyRewriteResult replaceOpenReplyBlockText(const ReplyBlockRef& block,
                                             std::string_view editedText) {
    return withAppendStreamHolding([&](const std::string& path) {
        return replaceReplyBlockText(path, block, editedText, TargetLock::heldByCaller);
    });
}

} // namespace olv
