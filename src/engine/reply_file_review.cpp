#include "engine/reply_file_review.h"

#include "engine/engine_state.h"
#include "engine/reply_file.h"

namespace olv {
namespace {

// Runs `change` on the reply file's path between closing its append stream
// and opening it again for appending. Should the reopen fail, the reply
// file counts as not open, and saving tells the user so.
template <typename Change>
ReplyRewrite withAppendStreamClosed(Change change) {
    EngineState& state = engine();
    if (!state.replyOpen) {
        return ReplyRewrite::cannotRead;
    }
    const std::string path = state.replyPath;
    closeStdioFile(state.replyStream);
    state.replyOpen = false;
    const ReplyRewrite result = change(path);
    reopenReplyFile(path);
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

ReplyRewrite deleteOpenReplyBlock(const ReplyBlockRef& block) {
    return withAppendStreamClosed(
        [&block](const std::string& path) { return deleteReplyBlock(path, block); });
}

ReplyRewrite replaceOpenReplyBlockText(const ReplyBlockRef& block, std::string_view editedText) {
    return withAppendStreamClosed(
        [&](const std::string& path) { return replaceReplyBlockText(path, block, editedText); });
}

} // namespace olv
