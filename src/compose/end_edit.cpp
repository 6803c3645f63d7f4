// endEdit. A saved text is never lost: the editor is emptied only after the
// reply file holds the whole block, and a reply file that could not be
// opened with the message file is opened here, as the open sequence would,
// before the text is given up on.
#include "compose/end_edit.h"

#include "compose/edit_mode.h"
#include "compose/editing_state.h"
#include "compose/editor_text.h"
#include "compose/problem_box.h"
#include "compose/reviewed_reply_edit.h"
#include "config/config_record.h"
#include "engine/current_message_file.h"
#include "engine/loaded_marks.h"
#include "engine/message_file_session.h"
#include "engine/reply_file.h"
#include "view/message_view.h"
#include "view/view_text.h"

#include <string>

namespace olv {
namespace {

constexpr PCSZ oldTitle = "Olvanta Version 1.10.0";
// An empty line, then the prefix alone on the last line.
constexpr std::string_view defaultTagLine = "\r\n\r\nOLVT 1.1:";

void tellNoReplyFile(HWND window, const ComposeContext& context) {
    const std::string name = replyFileName(context.ownAddress);
    if (name.empty()) {
        tellProblem(window,
                    "No reply file can be named from the user number in this message file's "
                    "header, so the message cannot be saved. It stays in the editor.");
        return;
    }
    tellProblem(window,
                "The reply file " + name + " cannot be opened in " +
                    std::string(context.config ? context.config->zipDir.data() : "") +
                    ". The message stays in the editor: make sure that directory exists and "
                    "can be written, then save again.");
}

void tellWriteFailed(HWND window, const ComposeContext& context) {
    tellProblem(window,
                "The message could not be written to the reply file " +
                    replyFileName(context.ownAddress) +
                    "; the disk may be full. Nothing of it was left in the file, and it stays "
                    "in the editor: make room, then save again.");
}

// Appends to an existing reply file, or creates it with its header block.
bool ensureReplyFile(const ComposeContext& context) {
    if (replyFileIsOpen()) {
        return true;
    }
    if (context.config == nullptr) {
        return false;
    }
    const std::string path = replyFilePath(context.config->zipDir.data(), context.ownAddress);
    if (path.empty()) {
        return false;
    }
    const BoardIdentity identity{std::string(context.ownAddress), std::string(context.boardName),
                                 std::string(context.sysopName)};
    return openReplyFile(path, identity,
                         replyFileExists(path) ? ReplyMode::append : ReplyMode::create);
}

// A reply is never private and never asks for a receipt.
bool writeText(const std::string& text) {
    if (editingState().originating != 0) {
        return writeNewMessage(text);
    }
    MessageFile* file = currentMessageFile();
    if (file) {
        file->privateFlag = 0;
        file->receiptFlag = 0;
    }
    if (!writeReply(text)) {
        return false;
    }
    if (file) {
        setMarks(file->currentConference, file->currentMessage, markAnswered, true);
    }
    return true;
}

// True when the text was written, or refused as empty.
bool saveText(HWND window, const ComposeContext& context) {
    const HWND editor = editorView();
    if (editorExportLength(editor) == 0) {
        WinMessageBox(HWND_DESKTOP, window, "Empty replies are ignored and are discarded", oldTitle,
                      0, MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    // A reviewed reply keeps its own tag line and replaces its block.
    if (editingState().editingReviewed != 0) {
        return saveReviewedEdit(window, exportWholeText(editor, editorBuffer()));
    }
    if (!ensureReplyFile(context)) {
        tellNoReplyFile(window, context);
        return false;
    }
    // Marked as inserted, so that saving again after a failure adds no
    // second default tag line.
    EditingState& state = editingState();
    if (state.tagInserted == 0) {
        appendAtEnd(editor, defaultTagLine);
        state.tagInserted = 1;
    }
    if (!writeText(exportWholeText(editor, editorBuffer()))) {
        tellWriteFailed(window, context);
        return false;
    }
    return true;
}

} // namespace

bool endEdit(HWND window, bool discard, const ComposeContext& context) {
    if (!discard && !saveText(window, context)) {
        return false;
    }
    clearViewText(editorView());
    leaveEditor(window);
    return true;
}

bool endEditBeforeClose(HWND window, const ComposeContext& context) {
    const EditingState& state = editingState();
    if (!isWriting(state)) {
        return true;
    }
    if (state.viewingMessage != 0) {
        toggleAnsweredMessage();
    }
    const ULONG answer =
        WinMessageBox(HWND_DESKTOP, window, "Do you wish to save the current reply message?",
                      oldTitle, 0, MB_YESNO | MB_ICONQUESTION);
    return endEdit(window, answer != MBID_YES, context);
}

} // namespace olv
