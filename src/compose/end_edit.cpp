// endEdit. A saved text is never lost: the editor is emptied only after the
// save (save_reply.h) has put the whole block in the reply file, and its
// draft goes only once the edit has ended.
#include "compose/end_edit.h"

#include "compose/edit_mode.h"
#include "compose/editing_state.h"
#include "compose/reply_draft_keeping.h"
#include "compose/save_reply.h"
#include "resources/box_titles.h"
#include "view/message_view.h"
#include "view/view_text.h"

namespace olv {
namespace {

constexpr PCSZ oldTitle = titles::version1_10_0;

// A reply is asked about in the fixed words; a new message in the same
// sentence under its own name.
const char* saveQuestion(const EditingState& state) {
    return state.originating != 0 ? "Do you wish to save the current new message?"
                                  : "Do you wish to save the current reply message?";
}

} // namespace

bool endEdit(HWND window, bool discard, const ComposeContext& context) {
    if (!discard && !saveEditedText(window, context)) {
        return false;
    }
    clearViewText(editorView());
    leaveEditor(window);
    dropDraft(window, context);
    return true;
}

bool endEditBeforeClose(HWND window, const ComposeContext& context) {
    const EditingState& state = editingState();
    if (!isWriting(state)) {
        return true;
    }
    if (state.viewingMessage != 0) {
        toggleAnsweredMessage(window);
    }
    const ULONG answer = WinMessageBox(HWND_DESKTOP, window, saveQuestion(state), oldTitle, 0,
                                       MB_YESNO | MB_ICONQUESTION);
    return endEdit(window, answer != MBID_YES, context);
}

} // namespace olv
