// The reviewed reply being edited: which block it is, as it was read, so
// that Save changes that block and no other.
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

struct ReviewedEdit {
    ReplyBlockRef block;
    ReviewedHeader header;
    std::string fileName;
};

std::optional<ReviewedEdit> current;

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
    current =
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
    return current ? &current->block : nullptr;
}

const std::string& reviewedFileName() {
    static const std::string none;
    return current ? current->fileName : none;
}

void forgetReviewedEdit() {
    current.reset();
}

const ReviewedHeader* reviewedHeader() {
    if (editingState().editingReviewed == 0 || !current) {
        return nullptr;
    }
    return &current->header;
}

} // namespace olv
