/*
 * Puts text on the clipboard in two ways: the text control on show copies its own selection
 * through MLM_COPY, while a whole message is gathered by messagesOf and formatted by keptText.
 */
#include "shell/copy_commands.h"

#include "compose/alarm.h"
#include "compose/editing_state.h"
#include "shell/keep_scope.h"
#include "view/message_view.h"

namespace olv {

void copySelectionCommand() {
    const EditingState& state = editingState();
    // While writing, a nonzero viewingMessage means the message view is used instead of the
    // editor.
    const bool editorShown = isWriting(state) && state.viewingMessage == 0;
    const HWND control = editorShown ? editorView() : messageView();
    if (control != nullptr) {
        WinSendMsg(control, MLM_COPY, MPVOID, MPVOID);
    }
}

void copyMessageCommand() {
    if (!readingMessages()) {
        soundAlarm();
        return;
    }
    const std::vector<KeptMessage> message = messagesOf(KeepScope::messageOnShow);
    WinSetClipboardText(keptText(message, "\n").c_str());
}

} // namespace olv
