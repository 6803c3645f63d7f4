// Editing a reviewed reply; which block it is lives in the editing state.
#include "compose/reviewed_reply_edit.h"

#include "compose/edit_mode.h"
#include "compose/editing_state.h"
#include "compose/problem_box.h"
#include "engine/reply_file_review.h"
#include "view/message_view.h"
#include "view/view_text.h"

#include <algorithm>

namespace olv {
namespace {

std::string whyNotSaved(ReplyRewrite result, const std::string& name) {
    switch (result) {
    case ReplyRewrite::cannotRead:
        return "The reply file " + name + " cannot be read, so the reply was not replaced.";
    case ReplyRewrite::notReplyLayout:
        return "The reply file " + name +
               " is no longer laid out as Olvanta writes it, so it was not changed.";
    case ReplyRewrite::blockChanged:
        return "The reply is no longer in " + name +
               " as it was when it was listed, so nothing was changed.";
    case ReplyRewrite::failed:
    case ReplyRewrite::written:
        break;
    }
    return "The reply file " + name +
           " could not be rewritten; the disk may be full. It was left as it was: make room, "
           "then save again.";
}

// The text with its terminator in the editor's buffer; false when it does
// not fit.
bool loadEditorBuffer(std::string_view text) {
    const std::span<char> buffer = editorBuffer();
    if (text.size() >= buffer.size()) {
        return false;
    }
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = '\0';
    return true;
}

} // namespace

bool startReviewedEdit(HWND mainWindow, const ReplyFileImage& image, std::size_t index,
                       const std::string& fileName) {
    const ReplyBlock& block = image.blocks.at(index);
    if (!loadEditorBuffer(blockText(image, block))) {
        tellProblem(mainWindow,
                    "This reply is longer than the editor holds, so it cannot be edited. "
                    "View shows it whole, and Delete removes it.");
        return false;
    }
    editingState().reviewed =
        ReviewedEdit{blockRef(image, index), {block.subject, block.to, block.reference}, fileName};
    setViewText(editorView(), editorBuffer());
    enterEditor(mainWindow);
    EditingState& state = editingState();
    state.editingReviewed = 1;
    state.tagInserted = 1; // the text keeps the tag line it was saved with
    invalidateHeader(mainWindow);
    return true;
}

bool saveReviewedEdit(HWND window, const std::string& text) {
    std::optional<ReviewedEdit>& current = editingState().reviewed;
    if (!current) {
        return false;
    }
    const ReplyRewrite result = replaceOpenReplyBlockText(current->block, text);
    if (result != ReplyRewrite::written) {
        tellProblem(window,
                    whyNotSaved(result, current->fileName) + " The text stays in the editor.");
        return false;
    }
    current.reset();
    return true;
}

const ReviewedHeader* reviewedHeader() {
    const EditingState& state = editingState();
    if (state.editingReviewed == 0 || !state.reviewed) {
        return nullptr;
    }
    return &state.reviewed->header;
}

} // namespace olv
