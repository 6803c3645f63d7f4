/*
 * Opens and closes a message file together with its reply file, the text view, the message list
 * and the editing flags. Opening empties the buffers, releases a file still loaded, loads the new
 * one, takes over the board's identity, and then opens the reply file, whose path depends on that
 * identity. Closing first lets an edit in progress end, and may be refused there, before anything
 * is released. The messageFileOpen flag in the shared editing state tells both paths whether there
 * is a file to release.
 */
#include "shell/message_file_session.h"

#include "compose/editing_state.h"
#include "compose/end_edit.h"
#include "compose/problem_box.h"
#include "config/config_record.h"
#include "engine/current_message_file.h"
#include "engine/message_file_session.h"
#include "engine/message_text.h"
#include "engine/reply_file.h"
#include "shell/compose_context_of.h"
#include "view/message_list_pane.h"
#include "view/message_view.h"
#include "view/view_text.h"

#include <algorithm>

namespace olv {
namespace {

constexpr PCSZ replyQuestionTitle = "Olvanta Version 1.10.0";

// Zeroes the whole span, not just its first character, so nothing of an earlier text remains
// behind a shorter one.
void clearBuffer(std::span<char> buffer) {
    std::fill(buffer.begin(), buffer.end(), '\0');
}

// Copies the three fields, so a load can work on the result without touching the application state
// until takeIdentity puts it back.
BoardIdentity identityOf(const AppState& app) {
    return {app.ownAddress, app.boardName, app.sysopName};
}

// Takes its argument by value and moves the strings out; passing {} therefore empties all three
// fields.
void takeIdentity(AppState& app, BoardIdentity identity) {
    app.ownAddress = std::move(identity.ownAddress);
    app.boardName = std::move(identity.boardName);
    app.sysopName = std::move(identity.sysopName);
}

// Only YES starts an existing reply file anew; any other answer appends.
ReplyMode askReplyMode(const std::string& replyName) {
    const std::string text = replyName + " Already Exists! Click YES To OVERWRITE or NO To "
                                         "APPEND to the ID file.";
    const ULONG answer = WinMessageBox(HWND_DESKTOP, messageView(), text.c_str(),
                                       replyQuestionTitle, 0, MB_YESNO | MB_ICONQUESTION);
    return answer == MBID_YES ? ReplyMode::create : ReplyMode::append;
}

// An empty name means that none could be formed from the user number, so the directory is not
// blamed. Otherwise the box names both the file and the directory.
void reportReplyFileUnusable(const std::string& replyName, const std::string& zipDir) {
    const std::string text =
        replyName.empty()
            ? "No reply file can be named from the user number in this message file's header. "
              "Messages can be read, but replies cannot be saved."
            : "The reply file " + replyName + " cannot be opened in " + zipDir +
                  ". Messages can be read, but replies cannot be saved until that directory "
                  "exists and can be written.";
    tellProblem(messageView(), text);
}

// Decides between starting and appending through app.newFile. With no file there, newFile stays 1
// and the mode is create; with an existing file and the answer NO it becomes 0 and the mode is
// append; with YES it stays 1 and the old file is started anew.
void openReplyFileOf(AppState& app) {
    const std::string zipDir = app.config->zipDir.data();
    const std::string path = replyFilePath(zipDir, app.ownAddress);
    const std::string name = replyFileName(app.ownAddress);
    app.newFile = 1;
    if (replyFileExists(path) && askReplyMode(name) == ReplyMode::append) {
        app.newFile = 0;
    }
    const ReplyMode mode = app.newFile != 0 ? ReplyMode::create : ReplyMode::append;
    // The empty path is tested first, so openReplyFile is not called with it. A failure is told
    // but not returned: the message file stays open for reading.
    if (path.empty() || !openReplyFile(path, identityOf(app), mode)) {
        reportReplyFileUnusable(name, zipDir);
    }
    // Back to 0 on success and failure alike; the value 1 lasts only while the reply file is being
    // opened.
    app.newFile = 0;
}

// A file still loaded is released first; the shell normally closed it.
void releaseStillOpenFile(AppState& app) {
    EditingState& editing = editingState();
    if (editing.messageFileOpen == 0) {
        return;
    }
    if (MessageFile* file = currentMessageFile()) {
        releaseMessageFile(*file);
    }
    takeIdentity(app, {});
    editing.messageFileOpen = 0;
}

} // namespace

std::uint16_t openMessageFile(AppState& app, const std::string& path) {
    clearBuffer(messageBuffer());
    clearBuffer(editorBuffer());
    releaseStillOpenFile(app);

    BoardIdentity identity = identityOf(app);
    const std::uint16_t conferences = loadMessageFile(path, identity);
    fillMessageList(); // the new file's messages, or none when it failed
    // Done before the test for failure, so the application state takes whatever the load left in
    // the identity. It must also precede openReplyFileOf, which forms the reply file's name from
    // ownAddress.
    takeIdentity(app, std::move(identity));
    if (conferences == 0) {
        editingState().messageFileOpen = 0;
        return 0;
    }
    openReplyFileOf(app);
    editingState().messageFileOpen = 1;
    openMessageText(path, messageBuffer());
    setViewText(messageView(), messageBuffer());
    return conferences;
}

// An edit in progress, reply or new message, is ended by the user's answer
// first; a text that was to be saved and could not be keeps the file, and
// the edit goes on.
std::int16_t closeMessageFile(HWND hwnd, AppState& app, std::int16_t final) {
    EditingState& editing = editingState();
    if (editing.messageFileOpen != 0) {
        if (!endEditBeforeClose(hwnd, composeContextOf(app))) {
            // The edit was not ended, so nothing has been released yet. With final set, 0 tells
            // the caller not to end the program; otherwise the flag, still nonzero, says that the
            // file is open.
            return final != 0 ? 0 : editing.messageFileOpen;
        }
        clearViewText(messageView());
        if (MessageFile* file = currentMessageFile()) {
            releaseMessageFile(*file);
        }
        // The pointer is cleared before the list is filled again, so that the list is not built
        // from the released file.
        setCurrentMessageFile(nullptr);
        editing.messageFileOpen = 0;
        fillMessageList();
    }
    invalidateHeader(hwnd);
    if (final != 0) {
        // Reached with no file open as well, so a final close releases the buffers and returns 1
        // in that case too.
        releaseViewBuffers();
        return 1;
    }
    // Gives 0 here: the flag was either cleared above or not set to begin with.
    return editing.messageFileOpen;
}

} // namespace olv
