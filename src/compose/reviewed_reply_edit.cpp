// Editing a reviewed reply; which message it is lives in the editing state.
#include "compose/reviewed_reply_edit.h"

#include "compose/edit_mode.h"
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

std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += '\r';
        }
        out += text[i];
    }
    return out;
}

bool startReviewedEdit(HWND mainWindow, const WrittenMessage& message, std::size_t index,
                       const std::string& fileName) {
    if (!loadEditorBuffer(withCrLf(message.text))) {
        tellProblem(mainWindow,
                    "This reply is longer than the editor holds, so it cannot be edited. "
                    "View shows it whole, and Delete removes it.");
        return false;
    }
    editingState().reviewed = ReviewedEdit{
        index, {message.subject, message.to, message.reference, message.conference}, fileName};
    setViewText(editorView(), editorBuffer());
    enterEditor(mainWindow);
    EditingState& state = editingState();
    state.editingReviewed = 1;
    state.tagInserted = 1; // the text keeps the tag line it was saved with
    invalidateHeader(mainWindow);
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
