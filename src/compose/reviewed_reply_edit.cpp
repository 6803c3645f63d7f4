// Editing a reviewed reply; which block it is lives in the editing state.
#include "compose/reviewed_reply_edit.h"

#include "compose/edit_mode.h"
#include "compose/editing_state.h"
#include "compose/problem_box.h"
#include "view/message_view.h"
#include "view/view_text.h"

#include <algorithm>
#include <optional>

namespace olv {
namespace {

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

const ReplyBlockRef* reviewedBlock() {
    const std::optional<ReviewedEdit>& current = editingState().reviewed;
    return current ? &current->block : nullptr;
}

const std::string& reviewedFileName() {
    static const std::string none;
    const std::optional<ReviewedEdit>& current = editingState().reviewed;
    return current ? current->fileName : none;
}

void forgetReviewedEdit() {
    editingState().reviewed.reset();
}

const ReviewedHeader* reviewedHeader() {
    const EditingState& state = editingState();
    if (state.editingReviewed == 0 || !state.reviewed) {
        return nullptr;
    }
    return &state.reviewed->header;
}

} // namespace olv
