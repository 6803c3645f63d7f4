#include "shell/message_file_open_close.h"

#include "compose/edit_mode.h"
#include "compose/editing_state.h"
#include "compose/end_edit.h"
#include "compose/packet_reply_trouble.h"
#include "compose/problem_box.h"
#include "compose/reply_draft_keeping.h"
#include "config/config_record.h"
#include "engine/marks/loaded_marks.h"
#include "engine/session.h"
#include "resources/box_titles.h"
#include "shell/board_commands.h"
#include "shell/compose_context_of.h"
#include "shell/marks_session.h"
#include "shell/qwk_commands.h"
#include "view/message_list_pane.h"
#include "view/message_view.h"
#include "view/view_text.h"

#include <algorithm>
#include <filesystem>

namespace olv {
namespace {

constexpr PCSZ replyQuestionTitle = titles::version1_10_0;

void clearBuffer(std::span<char> buffer) {
    std::fill(buffer.begin(), buffer.end(), '\0');
}

// Only YES starts an existing reply file anew (keeping the old one as its
// backup); any other answer appends, and Enter gives NO.
bool askToStartAnew(const std::string& replyName) {
    const std::string text = replyName + " Already Exists! Click YES To OVERWRITE or NO To "
                                         "APPEND to the ID file.";
    const ULONG answer =
        WinMessageBox(HWND_DESKTOP, messageView(), text.c_str(), replyQuestionTitle, 0,
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    return answer == MBID_YES;
}

void reportReplyFileUnusable(const std::string& replyName, const std::string& zipDir,
                             const ReplyPacketResult& result) {
    if (replyName.empty()) {
        tellProblem(messageView(),
                    "No reply file can be named from the user number in this message file's "
                    "header. Messages can be read, but replies cannot be saved.");
        return;
    }
    const char* goOn = result.status == ReplyPacketStatus::heldElsewhere
                           ? " Messages can be read here; replies are saved once the other "
                             "Olvanta has closed the file."
                           : " Messages can be read, but replies cannot be saved until that is "
                             "mended.";
    tellProblem(messageView(), packetReplyTrouble(replyName, zipDir, result) + goOn);
}

// Why the reply file at `path` is left alone when its header names another
// board than `openBoard`; empty when it names no other board.
std::string otherBoardTroubleAt(const std::string& path, const std::string& zipDir,
                                std::string_view openBoard) {
    const std::optional<std::string> theirs = BoardSessionOwner::otherBoardAt(path, openBoard);
    if (!theirs) {
        return {};
    }
    return otherBoardTrouble(std::filesystem::path(path).filename().string(), zipDir, *theirs,
                             openBoard);
}

// A reply file that another copy holds is not asked about: it is neither
// started anew nor written while that copy has it.
void openReplyFileOf(AppState& app) {
    const std::string zipDir = app.config->zipDir.data();
    const std::string path = BoardSessionOwner::replyPath(zipDir, app.ownAddress());
    const std::string name = BoardSessionOwner::replyName(app.ownAddress());
    if (path.empty()) {
        reportReplyFileUnusable(name, zipDir, {ReplyPacketStatus::notOpen});
        return;
    }
    if (BoardSessionOwner::replyHeldElsewhere(path)) {
        reportReplyFileUnusable(name, zipDir, {ReplyPacketStatus::heldElsewhere});
        return;
    }
    // Neither asked about nor opened: Yes would move another board's replies
    // aside, No would add this board's to them.
    if (const std::string trouble = otherBoardTroubleAt(path, zipDir, app.boardName());
        !trouble.empty()) {
        tellProblem(messageView(),
                    trouble + " Messages can be read, but replies cannot be saved until then.");
        return;
    }
    app.newFile = 1;
    if (BoardSessionOwner::replyExists(path) && !askToStartAnew(name)) {
        app.newFile = 0;
    }
    if (const ReplyPacketResult opened = app.capture.openReplies(path, app.board, app.newFile != 0);
        !opened) {
        reportReplyFileUnusable(name, zipDir, opened);
    }
    app.newFile = 0;
}

// A file still loaded is released first; the shell normally closed it.
void releaseStillOpenFile(AppState& app) {
    EditingState& editing = editingState();
    if (editing.messageFileOpen == 0) {
        return;
    }
    closeMarksOf(messageView());
    app.capture.releaseMessageFile();
    app.board = {};
    editing.messageFileOpen = 0;
}

} // namespace

std::uint16_t openMessageFile(AppState& app, const std::string& path, int* indexWriteError,
                              MessageFileAhead* ahead) {
    clearBuffer(messageBuffer());
    clearBuffer(editorBuffer());
    releaseStillOpenFile(app);

    const std::uint16_t conferences =
        app.capture.loadMessageFile(path, app.board, indexWriteError, ahead);
    fillMessageList(); // the new file's messages, or none when it failed
    if (conferences == 0) {
        editingState().messageFileOpen = 0;
        return 0;
    }
    openMarksOf(app);
    recordCaptureSummary(app);
    openReplyFileOf(app);
    editingState().messageFileOpen = 1;
    app.capture.openMessageText(path, messageBuffer());
    showTextOfMessageOnShow(); // whole, however long
    return conferences;
}

// An edit in progress, reply or new message, is ended by the user's answer
// first; a text that was to be saved and could not be keeps the file, and
// the edit goes on.
std::int16_t closeMessageFile(HWND hwnd, AppState& app, std::int16_t final) {
    EditingState& editing = editingState();
    if (editing.messageFileOpen != 0) {
        if (!endEditBeforeClose(hwnd, composeContextOf(app))) {
            return final != 0 ? 0 : editing.messageFileOpen;
        }
        clearViewText(messageView());
        closeMarksOf(hwnd);
        if (!closeQwkCapture(app)) {
            app.capture.releaseMessageFile();
        }
        app.capture.unpublishMessageFile();
        editing.messageFileOpen = 0;
        fillMessageList();
    }
    invalidateHeader(hwnd);
    if (final != 0) {
        releaseViewBuffers();
        return 1;
    }
    return editing.messageFileOpen;
}

void endSessionForSignal(HWND hwnd, AppState& app) {
    holdDrafts();
    static_cast<void>(keepDraft(composeContextOf(app)));
    saveChangedMarks();
    EditingState& editing = editingState();
    if (isWriting(editing)) {
        leaveEditor(hwnd);
    }
    if (editing.messageFileOpen != 0) {
        closeMarks(publishedMarks());
        if (!closeQwkCapture(app)) {
            app.capture.releaseMessageFile();
        }
        app.capture.unpublishMessageFile();
        editing.messageFileOpen = 0;
    }
}

} // namespace olv
