/*
 * Saves the editor's text into the session's reply packet, either replacing a reviewed reply in
 * place or adding a reply or new message at the end. saveEditedText deals with an empty text and
 * picks the path from the editing state. The adding path opens the packet if need be, puts in the
 * default tag line once, then builds and appends the message. Outcomes travel as a
 * ReplyPacketResult, which is turned into the words of a box. After a failure the function returns
 * false and the text stays in the editor.
 */
#include "compose/save_reply.h"

#include "common/failure_cause.h"
#include "compose/editing_state.h"
#include "compose/editor_text.h"
#include "compose/packet_reply_trouble.h"
#include "compose/problem_box.h"
#include "config/config_record.h"
#include "engine/marks/loaded_marks.h"
#include "engine/message_marks.h"
#include "engine/published_packet.h"
#include "engine/reading_position.h"
#include "resources/box_titles.h"
#include "view/message_view.h"
#include "view/strip_notice.h"

#include <vector>

namespace olv {
namespace {

constexpr PCSZ oldTitle = titles::version1_10_0;
// An empty line, then the prefix alone on the last line.
constexpr std::string_view defaultTagLine = "\r\n\r\nOLVT 1.1:";
// Both endings begin with a blank because they are joined straight onto a finished sentence.
constexpr const char* keptInEditor = " It stays in the editor: save again once that is mended.";
constexpr const char* keptUntilClosed =
    " It stays in the editor: save again once the other Olvanta has closed the file.";

// The reply packet lies in the Zip/Pow In/Out Directory.
std::string zipDirOf(const ComposeContext& context) {
    return context.config ? std::string(context.config->zipDir.data()) : std::string{};
}

// Empty when no packet is published or the packet has no name; tellNotSaved takes that as a file
// that cannot be named.
std::string replyName() {
    const ReplyPacket* replies = publishedReplies();
    return replies ? replies->fileName() : std::string();
}

// Why the packet could not be opened, or why it refused the message.
std::string refusal(const ComposeContext& context, const ReplyPacketResult& result) {
    // With the other board's name known, the text can set it against the current board. Without it
    // the general wording has to do.
    if (result.status == ReplyPacketStatus::otherBoard && !result.otherBoard.empty()) {
        return otherBoardTrouble(replyName(), zipDirOf(context), result.otherBoard,
                                 context.boardName);
    }
    return packetReplyTrouble(replyName(), zipDirOf(context), result);
}

// The order of the tests matters: the name comes first because later texts quote it, and the
// special cases come before the general ones. `opening` is true when the packet could not be
// opened and false when the append failed.
void tellNotSaved(HWND window, const ComposeContext& context, const ReplyPacketResult& result,
                  bool opening) {
    const std::string name = replyName();
    if (name.empty()) {
        tellProblem(window,
                    "No reply file can be named from the user number in this message file's "
                    "header, so the message cannot be saved. It stays in the editor.");
        return;
    }
    if (result.status == ReplyPacketStatus::noMessage) {
        tellProblem(window, "No message is on show to answer, so the reply cannot be saved. It "
                            "stays in the editor.");
        return;
    }
    if (result.status == ReplyPacketStatus::otherBoard) {
        tellProblem(window,
                    refusal(context, result) + " The message cannot be saved now." + keptInEditor);
        return;
    }
    // Must come before the test for a failed write. A restart that failed may carry that status
    // too, and the last text would then speak of a file that is no longer in its place.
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
    // Only these two statuses, met while appending, lead to the last box, which says that nothing
    // was left in the file. The same statuses met while opening are worded by refusal.
    const bool writeFailed =
        result.status == ReplyPacketStatus::failed || result.status == ReplyPacketStatus::wrongKind;
    if (opening || !writeFailed) {
        // Mending does not help while another copy holds the file, so the advice is then to wait
        // until that copy has closed it.
        const char* retry =
            result.status == ReplyPacketStatus::heldElsewhere ? keptUntilClosed : keptInEditor;
        tellProblem(window, refusal(context, result) + " The message cannot be saved now." + retry);
        return;
    }
    tellProblem(window, "The message could not be written to the reply file " + name + ": " +
                            failureCause(result.error) + ". Nothing of it was left in the file." +
                            keptInEditor);
}

// A reply packet that could not be opened with the packet (another copy
// held it, say, or it was not there yet) is opened now.
ReplyPacketResult ensureOpen(const ReplyPacket& replies, const ComposeContext& context) {
    // An empty result counts as success, so a packet that is already open goes straight on to the
    // append.
    if (replies.isOpen()) {
        return {};
    }
    // Without an openReplies function in the context there is no way to open the packet here, and
    // the caller gets notOpen to report.
    return context.openReplies ? context.openReplies()
                               : ReplyPacketResult{ReplyPacketStatus::notOpen};
}

// A reply never asks for a receipt and is private only when begun with
// Reply Privately; a new message has the marks the origination dialog set.
OutgoingMessage outgoingOf(std::string_view text) {
    // For a reply the caller must have made sure that a packet is loaded, since the position on
    // show is read from it unchecked. Fields not set here keep their defaults.
    const EditingState& state = editingState();
    OutgoingMessage message;
    message.text = text;
    if (state.originating != 0) {
        const NewMessage& fields = state.newMessage;
        message.reply = false;
        message.newConference = fields.conference;
        message.to = fields.toName;
        message.toIdentifier = fields.toIdentifier;
        message.subject = fields.subject;
        message.privateMark = fields.privateMark;
        message.receipt = fields.receipt;
        return message;
    }
    // A reply is tied to its message by conference and message number alone; no addressee or
    // subject is passed.
    const ReadingPosition answered = loadedPacket()->onShow();
    message.conference = answered.conference;
    message.message = answered.message;
    message.privateMark = state.replyingPrivately != 0;
    return message;
}

ReplyPacketResult appendEdited(ReplyPacket& replies, const std::string& text) {
    // Tested for new messages as well as replies. It guards the uses of loadedPacket here and in
    // outgoingOf.
    if (loadedPacket() == nullptr) {
        return {ReplyPacketStatus::noMessage};
    }
    const ReplyPacketResult written = replies.append(outgoingOf(text));
    // The answered mark waits for the written reply, so a failed save leaves the message unmarked.
    // A new message answers nothing and sets no mark.
    if (written && editingState().originating == 0) {
        const ReadingPosition answered = loadedPacket()->onShow();
        setMarks(publishedMarks(), static_cast<int>(answered.conference),
                 static_cast<int>(answered.message), markAnswered, true);
    }
    return written;
}

// Nothing went into the file that left its path; the user learns that the
// saved message is in a new file, which may be all the new one holds.
void tellRestarted(HWND window, const ComposeContext& context) {
    const std::string name = replyName();
    const std::string text = "The reply file " + name +
                             " had been deleted, moved away or "
                             "replaced in " +
                             zipDirOf(context) + " while it was open. A new " + name +
                             " was started there, and the message was saved in it.";
    WinMessageBox(HWND_DESKTOP, window, text.c_str(), titles::version, 0, MB_OK | MB_ICONASTERISK);
}

// The strip says what the reply packet holds now.
void noticeSaved(HWND window) {
    ReplyPacket* replies = publishedReplies();
    // No packet or no count means no notice. The message is saved already, so this is not treated
    // as a failure.
    const std::optional<std::size_t> counted = replies ? replies->messageCount() : std::nullopt;
    if (!counted) {
        return;
    }
    const std::string name = replies->fileName();
    const std::size_t count = *counted;
    // A count of 1 gives "1 message", 3 gives "3 messages"; the same wording goes into both the
    // long and the short notice.
    const std::string held = std::to_string(count) + (count == 1 ? " message" : " messages");
    showStripNotice(window, {"Saved: " + name + " holds " + held, name + ": " + held});
}

// `name` is the file name kept when the edit began, not the one replyName would give now. These
// texts say what became of the reply in the file; the caller adds that the text stays in the
// editor.
std::string whyReviewedNotSaved(const ReplyPacketResult& result, const std::string& name,
                                std::string_view directory) {
    switch (result.status) {
    case ReplyPacketStatus::cannotRead:
    case ReplyPacketStatus::notOpen:
        return "The reply file " + name + " cannot be read (" + failureCause(result.error) +
               "), so the reply was not replaced.";
    case ReplyPacketStatus::notReadable:
        return "The reply file " + name +
               " is no longer laid out as Olvanta writes it, so it was not changed.";
    case ReplyPacketStatus::changed:
        return "The reply is no longer in " + name +
               " as it was when it was listed, so nothing was changed.";
    case ReplyPacketStatus::failed:
        return "The reply file " + name + " could not be rewritten: " + failureCause(result.error) +
               ". It was left as it was: save again once that is mended.";
    default:
        break;
    }
    return packetReplyTrouble(name, directory, result);
}

// A reviewed reply keeps its own tag line and replaces its message.
bool saveReviewedReply(HWND window, const ComposeContext& context, const std::string& text) {
    EditingState& state = editingState();
    ReplyPacket* replies = publishedReplies();
    if (!state.reviewed || replies == nullptr) {
        return false;
    }
    // The index is the message's place in the list the review read. The packet can refuse with
    // `changed` when the reply there is no longer as it was listed.
    const ReplyPacketResult result = replies->replaceText(state.reviewed->index, text);
    if (!result) {
        tellProblem(window,
                    whyReviewedNotSaved(result, state.reviewed->fileName, zipDirOf(context)) +
                        " The text stays in the editor.");
        return false;
    }
    // Forgotten only after success: a failed save keeps the index, so the next try aims at the
    // same message. From here on reviewedHeader returns null.
    state.reviewed.reset();
    return true;
}

// A reply or a new message goes at the end of the reply packet, opened here
// when the open sequence could not.
bool saveNewMessage(HWND window, const ComposeContext& context, HWND editor) {
    ReplyPacket* replies = publishedReplies();
    // A missing packet is treated like one that will not open, so both end in the same report and
    // `*replies` below is never reached with a null pointer.
    const ReplyPacketResult opened =
        replies ? ensureOpen(*replies, context) : ReplyPacketResult{ReplyPacketStatus::notOpen};
    if (!opened) {
        tellNotSaved(window, context, opened, true);
        return false;
    }
    // Marked as inserted, so that saving again after a failure adds no
    // second default tag line.
    EditingState& state = editingState();
    // A text taken up with its tag line already in place has this flag set and gets no second one.
    if (state.tagInserted == 0) {
        appendAtEnd(editor, defaultTagLine);
        state.tagInserted = 1;
    }
    // Exported only now, after the tag line went into the editor, so that the saved message
    // includes it.
    const ReplyPacketResult written =
        appendEdited(*replies, exportWholeText(editor, editorBuffer()));
    if (!written) {
        tellNotSaved(window, context, written, false);
        return false;
    }
    // A restart can go with success: the message is saved, but in a new file, which the user has
    // to be told.
    if (written.restarted) {
        tellRestarted(window, context);
    }
    return true;
}

} // namespace

// True means the edit is finished, not that something was written: an empty text also returns
// true, with a box and no strip notice. The length is tested before the default tag line is added,
// since with it no text would count as empty.
bool saveEditedText(HWND window, const ComposeContext& context) {
    const HWND editor = editorView();
    if (editorExportLength(editor) == 0) {
        WinMessageBox(HWND_DESKTOP, window, "Empty replies are ignored and are discarded", oldTitle,
                      0, MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    // Only the path for new text may open the packet or add a tag line; a reviewed reply is
    // exported just as it stands.
    const bool saved =
        editingState().editingReviewed != 0
            ? saveReviewedReply(window, context, exportWholeText(editor, editorBuffer()))
            : saveNewMessage(window, context, editor);
    if (saved) {
        noticeSaved(window);
    }
    return saved;
}

} // namespace olv
