// The two label sets and the switch between the message and the editor.
#include "compose/edit_mode.h"

#include "compose/editing_state.h"
#include "compose/spelling_underlines.h"
#include "view/message_list_pane.h"
#include "view/message_view.h"

#include <array>

namespace olv {
namespace {

using LabelSet = std::array<PCSZ, layout::commandCount>;
constexpr LabelSet writingLabels = {" I ", " T ", " S ", " Q ", " A ", " Conference "};

// The labels of buttons 7 to 12, set in id order.
void setLabels(HWND mainWindow, const LabelSet& labels) {
    for (USHORT i = 0; i < labels.size(); ++i) {
        WinSetWindowText(WinWindowFromID(mainWindow, layout::firstCommand + i), labels[i]);
    }
    nameCommandButtons(&labels == &writingLabels);
}

} // namespace

void enterEditor(HWND mainWindow) {
    setLabels(mainWindow, writingLabels);
    WinShowWindow(messageView(), FALSE);
    WinShowWindow(editorView(), TRUE);
    WinSetFocus(HWND_DESKTOP, editorView());
    enableMessageList(false);
    // Undo starts afresh: the last text's steps belong to another message.
    WinSendMsg(editorView(), MLM_RESETUNDO, MPVOID, MPVOID);
    startSpellUnderlines(editorView());
    editingState().tagInserted = 0;
}

void leaveEditor(HWND mainWindow) {
    setLabels(mainWindow, readingCommandLabels);
    stopSpellUnderlines(editorView());
    WinSendMsg(editorView(), MLM_RESETUNDO, MPVOID, MPVOID);
    WinShowWindow(editorView(), FALSE);
    WinShowWindow(messageView(), TRUE);
    WinSetFocus(HWND_DESKTOP, messageView());
    enableMessageList(true);
    EditingState& state = editingState();
    state.replying = 0;
    state.replyingPrivately = 0;
    state.viewingMessage = 0;
    state.originating = 0;
    state.editingReviewed = 0;
    invalidateHeader(mainWindow);
}

// The strip says while the answered message is on show, so it is painted
// again at each switch.
void toggleAnsweredMessage(HWND mainWindow) {
    EditingState& state = editingState();
    state.viewingMessage = state.viewingMessage != 0 ? 0 : 1;
    WinShowWindow(messageView(), state.viewingMessage != 0 ? TRUE : FALSE);
    WinShowWindow(editorView(), state.viewingMessage != 0 ? FALSE : TRUE);
    invalidateHeader(mainWindow);
}

} // namespace olv
