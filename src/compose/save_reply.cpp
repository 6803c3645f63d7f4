#include "compose/save_reply.h"

#include "common/directory_search.h"
#include "common/failure_cause.h"
#include "common/own_file.h"
#include "compose/editing_state.h"
#include "compose/editor_text.h"
#include "compose/packet_replies.h"
#include "compose/problem_box.h"
#include "compose/reviewed_reply_edit.h"
#include "config/config_record.h"
#include "engine/marks/loaded_marks.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/mbbs/loaded_message_file.h"
#include "engine/mbbs/reply_blocks.h"
#include "engine/mbbs/reply_file_reader.h"
#include "engine/mbbs/reply_file_review.h"
#include "engine/session.h"
#include "resources/box_titles.h"
#include "view/message_view.h"
#include "view/strip_notice.h"

#include <filesystem>

namespace olv {
namespace {

constexpr PCSZ oldTitle = titles::version1_10_0;
// An empty line, then the prefix alone on the last line.
constexpr std::string_view defaultTagLine = "\r\n\r\nOLVT 1.1:";
constexpr const char* keptInEditor = " It stays in the editor: save again once that is mended.";
constexpr const char* keptUntilClosed =
    " It stays in the editor: save again once the other Olvanta has closed the file.";

std::string zipDirOf(const ComposeContext& context) {
    return context.config ? std::string(context.config->zipDir.data()) : std::string{};
}

void tellNotSaved(HWND window, const ComposeContext& context, const ReplyResult& result,
                  bool opening) {
    const std::string name = replyFileName(context.ownAddress);
    if (name.empty()) {
        tellProblem(window,
                    "No reply file can be named from the user number in this message file's "
                    "header, so the message cannot be saved. It stays in the editor.");
        return;
    }
    if (result.status == ReplyStatus::noMessage) {
        tellProblem(window, "No message is on show to answer, so the reply cannot be saved. It "
                            "stays in the editor.");
        return;
    }
    if (result.status == ReplyStatus::otherBoard) {
        const std::string path = replyFilePath(zipDirOf(context), context.ownAddress);
        tellProblem(window, otherBoardTrouble(path, zipDirOf(context), context.boardName) +
                                " The message cannot be saved now." + keptInEditor);
        return;
    }
    if (result.restarted) {
        tellProblem(window, "The reply file " + name +
                                " had been deleted, moved away or replaced "
                                "in " +
                                zipDirOf(context) +
                                " while it was open, and a new one could "
                                "not be started there: " +
                                failureCause(result.error) + "." + keptInEditor);
        return;
    }
    if (opening || result.status != ReplyStatus::failed) {
        const std::string trouble = replyFileTrouble(name, zipDirOf(context), result);
        const char* retry =
            result.status == ReplyStatus::heldElsewhere ? keptUntilClosed : keptInEditor;
        tellProblem(window, trouble + " The message cannot be saved now." + retry);
        return;
    }
    tellProblem(window, "The message could not be written to the reply file " + name + ": " +
                            failureCause(result.error) + ". Nothing of it was left in the file." +
                            keptInEditor);
}

// Appends to an existing reply file, or creates it with its header block.
ReplyResult ensureReplyFile(const ComposeContext& context) {
    MbbsReplyFile& reply = *currentReplyFile();
    if (replyFileIsOpen(reply)) {
        return {};
    }
    const std::string path = replyFilePath(zipDirOf(context), context.ownAddress);
    if (context.config == nullptr || path.empty()) {
        return {ReplyStatus::notOpen};
    }
    const BoardIdentity identity{std::string(context.ownAddress), std::string(context.boardName),
                                 std::string(context.sysopName)};
    return openReplyFile(reply, path, identity,
                         replyFileExists(path) ? ReplyMode::append : ReplyMode::create);
}

// A reply never asks for a receipt and is private only when begun with
// Reply Privately; a new message has the marks the origination dialog set.
ReplyResult writeEditedBlock(const std::string& text) {
    const MessageFile* file = currentMessageFile();
    if (file == nullptr) {
        return {ReplyStatus::noMessage};
    }
    if (editingState().originating != 0) {
        const BlockFlags flags{file->receiptFlag != 0, file->privateFlag != 0};
        return writeBlock(*currentReplyFile(), newMessageBlock(originationOf(*file), flags, text));
    }
    const MessageRecord* answered = messageOnShow(*file);
    if (answered == nullptr) {
        return {ReplyStatus::noMessage};
    }
    const BlockFlags flags{false, editingState().replyingPrivately != 0};
    const ReplyResult written = writeBlock(*currentReplyFile(), replyBlock(*answered, flags, text));
    if (written) {
        setMarks(publishedMarks(), file->currentConference, file->currentMessage, markAnswered,
                 true);
    }
    return written;
}

// Nothing went into the file that left its path; the user learns that the
// saved message is in a new file, which may be all the new one holds.
void tellRestarted(HWND window, const ComposeContext& context) {
    const std::string name = replyFileName(context.ownAddress);
    const std::string text = "The reply file " + name +
                             " had been deleted, moved away or "
                             "replaced in " +
                             zipDirOf(context) + " while it was open. A new " + name +
                             " was started there, and the message was saved in it.";
    WinMessageBox(HWND_DESKTOP, window, text.c_str(), titles::version, 0, MB_OK | MB_ICONASTERISK);
}

// The strip says what the reply file holds now.
void noticeSaved(HWND window, const ComposeContext& context) {
    ReplyFileImage image;
    if (readOpenReplyFile(*currentReplyFile(), image) != ReplyRead::read) {
        return;
    }
    const std::string name = replyFileName(context.ownAddress);
    const std::size_t count = image.blocks.size();
    const std::string messages = std::to_string(count) + (count == 1 ? " message" : " messages");
    showStripNotice(window, {"Saved: " + name + " holds " + messages, name + ": " + messages});
}

std::string whyReviewedNotSaved(const ReplyRewriteResult& result, const std::string& name) {
    switch (result.status) {
    case ReplyRewrite::cannotRead:
        return "The reply file " + name + " cannot be read (" + failureCause(result.error) +
               "), so the reply was not replaced.";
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
    return "The reply file " + name + " could not be rewritten: " + failureCause(result.error) +
           ". It was left as it was: save again once that is mended.";
}

// A reviewed reply keeps its own tag line and replaces its block.
bool saveReviewedReply(HWND window, const std::string& text) {
    const ReplyBlockRef* block = reviewedBlock();
    if (block == nullptr) {
        return false;
    }
    const ReplyRewriteResult result = replaceOpenReplyBlockText(*currentReplyFile(), *block, text);
    if (result.status != ReplyRewrite::written) {
        tellProblem(window, whyReviewedNotSaved(result, reviewedFileName()) +
                                " The text stays in the editor.");
        return false;
    }
    forgetReviewedEdit();
    return true;
}

// A reply or a new message goes at the end of the reply file, opened here
// when the open sequence could not.
bool saveNewBlock(HWND window, const ComposeContext& context, HWND editor) {
    if (const ReplyResult opened = ensureReplyFile(context); !opened) {
        tellNotSaved(window, context, opened, true);
        return false;
    }
    // Marked as inserted, so that saving again after a failure adds no
    // second default tag line.
    EditingState& state = editingState();
    if (state.tagInserted == 0) {
        appendAtEnd(editor, defaultTagLine);
        state.tagInserted = 1;
    }
    const ReplyResult written = writeEditedBlock(exportWholeText(editor, editorBuffer()));
    if (!written) {
        tellNotSaved(window, context, written, false);
        return false;
    }
    if (written.restarted) {
        tellRestarted(window, context);
    }
    return true;
}

} // namespace

bool saveEditedText(HWND window, const ComposeContext& context) {
    const HWND editor = editorView();
    if (editorExportLength(editor) == 0) {
        WinMessageBox(HWND_DESKTOP, window, "Empty replies are ignored and are discarded", oldTitle,
                      0, MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    if (currentReplyFile() == nullptr) {
        return saveInPacketReplies(window, editor, context); // another format's reply packet
    }
    const bool saved = editingState().editingReviewed != 0
                           ? saveReviewedReply(window, exportWholeText(editor, editorBuffer()))
                           : saveNewBlock(window, context, editor);
    if (saved) {
        noticeSaved(window, context);
    }
    return saved;
}

std::string replyFileTrouble(const std::string& name, std::string_view zipDir,
                             const ReplyResult& result) {
    if (result.status == ReplyStatus::heldElsewhere) {
        return name + " is open in another Olvanta, in " + std::string(zipDir) +
               ", and only one Olvanta at a time writes to it.";
    }
    if (result.status == ReplyStatus::failed && result.wrongKind != 0) {
        return wrongKindText(name, result.wrongKind) + " in " + std::string(zipDir) +
               ", so Olvanta neither reads nor writes it.";
    }
    if (result.status == ReplyStatus::failed) {
        return "The reply file " + name + " cannot be opened in " + std::string(zipDir) + ": " +
               failureCause(result.error) + ".";
    }
    return "The reply file " + name + " is not open.";
}

std::string otherBoardTrouble(const std::string& path, std::string_view zipDir,
                              std::string_view openBoard) {
    const std::optional<std::string> fileBoard =
        readReplyFileBoard(resolveFilePath(path).value_or(path));
    if (!fileBoard || sameBoardName(*fileBoard, openBoard)) {
        return {};
    }
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string theirs(plainBoardName(*fileBoard));
    const std::string dir(zipDir);
    return "The reply file " + name + " in " + dir + " holds replies for the board " + theirs +
           ", but the open message file is from " + std::string(plainBoardName(openBoard)) +
           ". Olvanta adds nothing to it, so that no reply goes to the wrong board: upload it to " +
           theirs + " or move it out of " + dir +
           ", or give this configuration its own Zip/Pow In/Out Directory.";
}

} // namespace olv
