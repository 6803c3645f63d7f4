/*
 * Saves the editor's text in the published reply packet, and runs the dialog that lists, shows,
 * deletes and picks out the messages already in it. A save goes one of two ways, chosen by
 * editingReviewed in the shared editing state: an append at the end, or a new text for the message
 * startEdit recorded. The review works on one PacketReviewParams owned by reviewPacketReplies. The
 * dialog changes it through its window pointer, and an edit starts only after the dialog has
 * closed, from the editIndex left there.
 */
#include "compose/packet_replies.h"

#include "common/field_text.h"
#include "compose/edit_mode.h"
#include "compose/editing_state.h"
#include "compose/editor_text.h"
#include "compose/packet_reply_trouble.h"
#include "compose/problem_box.h"
#include "config/config_record.h"
#include "engine/marks/loaded_marks.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/message_marks.h"
#include "engine/published_packet.h"
#include "engine/reading_position.h"
#include "resources/box_titles.h"
#include "resources/ids.h"
#include "view/message_view.h"
#include "view/strip_notice.h"
#include "view/view_text.h"

#include <algorithm>

namespace olv {
namespace {

namespace item = ids::replyReview;

// An empty line, then the prefix alone on the last line, as on the board.
constexpr std::string_view defaultTagLine = "\r\n\r\nOLVT 1.1:";
// Begins with a space because it is joined straight onto a finished sentence.
constexpr const char* keptInEditor = " It stays in the editor: save again once that is mended.";

// Looked up anew at each call; empty when no reply packet is published, which is one of the cases
// appendEdited reports as notOpen.
std::string replyName() {
    const ReplyPacket* replies = publishedReplies();
    return replies ? replies->fileName() : std::string();
}

// The reply packet lies beside the packet, in the Zip/Pow In/Out Directory.
std::string directoryOf(const ComposeContext& context) {
    return context.config ? std::string(context.config->zipDir.data()) : std::string();
}

void tellNotSaved(HWND window, const ReplyPacketResult& result, const ComposeContext& context) {
    tellProblem(window, packetReplyTrouble(replyName(), directoryOf(context), result) +
                            " The message cannot be saved now." + keptInEditor);
}

// For a new message, the addressee and conference come from the editing state, but the subject and
// both marks from the message file. A reply carries only the answered position and its private
// mark. The reply path uses loadedPacket() unchecked, so the caller must have ruled out null, as
// appendEdited does.
OutgoingMessage outgoingOf(const MessageFile& file, std::string_view text) {
    const EditingState& state = editingState();
    OutgoingMessage message;
    message.text = text;
    if (state.originating != 0) {
        message.reply = false;
        message.newConference = state.newConference;
        message.to = state.newToName;
        message.subject = fieldText(file.newSubject);
        message.privateMark = file.privateFlag != 0;
        message.receipt = file.receiptFlag != 0;
        return message;
    }
    // The answered message is whichever is on show at the moment of saving, so the reading
    // position must not move while a reply is being written.
    const ReadingPosition answered = loadedPacket()->onShow();
    message.conference = answered.conference;
    message.message = answered.message;
    message.privateMark = state.replyingPrivately != 0;
    return message;
}

// A reply packet that could not be opened with the packet (another copy
// held it, say) is opened now.
ReplyPacketResult ensureOpen(const ReplyPacket& replies, const ComposeContext& context) {
    if (replies.isOpen()) {
        return {};
    }
    return context.openReplies ? context.openReplies()
                               : ReplyPacketResult{ReplyPacketStatus::notOpen};
}

// A reply or a new message goes at the end of the reply packet.
bool appendEdited(HWND window, HWND editor, const ComposeContext& context) {
    const MessageFile* file = currentMessageFile();
    ReplyPacket* replies = publishedReplies();
    if (file == nullptr || replies == nullptr || loadedPacket() == nullptr) {
        tellNotSaved(window, {ReplyPacketStatus::notOpen}, context);
        return false;
    }
    // Done before the editor is touched, so a refusal here leaves the text without the tag line.
    if (const ReplyPacketResult opened = ensureOpen(*replies, context); !opened) {
        tellNotSaved(window, opened, context);
        return false;
    }
    // Marked as inserted, so that saving again after a failure adds no
    // second default tag line.
    EditingState& state = editingState();
    if (state.tagInserted == 0) {
        appendAtEnd(editor, defaultTagLine);
        state.tagInserted = 1;
    }
    // Exported after the tag line went in, so that the saved text includes it.
    const std::string text = exportWholeText(editor, editorBuffer());
    const ReplyPacketResult written = replies->append(outgoingOf(*file, text));
    if (!written) {
        tellNotSaved(window, written, context);
        return false;
    }
    // Reached only once the append has succeeded, so a failed save marks nothing as answered. A
    // new message answers none and skips this.
    if (state.originating == 0) {
        const ReadingPosition answered = loadedPacket()->onShow();
        setMarks(publishedMarks(), static_cast<int>(answered.conference),
                 static_cast<int>(answered.message), markAnswered, true);
    }
    return true;
}

bool replaceReviewed(HWND window, HWND editor, const ComposeContext& context) {
    EditingState& state = editingState();
    ReplyPacket* replies = publishedReplies();
    if (!state.reviewed || !state.reviewed->packetIndex || replies == nullptr) {
        return false;
    }
    const std::string text = exportWholeText(editor, editorBuffer());
    const ReplyPacketResult written = replies->replaceText(*state.reviewed->packetIndex, text);
    if (!written) {
        tellProblem(window, packetReplyTrouble(replyName(), directoryOf(context), written) +
                                " The text stays in the editor.");
        return false;
    }
    // Forgotten only after success: a failed save keeps the index, and saving again still finds
    // its message.
    state.reviewed.reset();
    return true;
}

// The count is read back from the packet, not tallied here. When that read fails the notice is
// left out, and the save still counts as done.
void noticeSaved(HWND window) {
    std::vector<WrittenMessage> messages;
    ReplyPacket* replies = publishedReplies();
    if (replies == nullptr || !replies->readBack(messages)) {
        return;
    }
    const std::string name = replyName();
    const std::size_t count = messages.size();
    const std::string held = std::to_string(count) + (count == 1 ? " message" : " messages");
    showStripNotice(window, {"Saved: " + name + " holds " + held, name + ": " + held});
}

// The editor's and the view's line ends.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Looks back in the input, not in the output, so "a\nb\r\nc" becomes "a\r\nb\r\nc" and
        // "\n\n" becomes two full line ends.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += '\r';
        }
        out += text[i];
    }
    return out;
}

// Valid only once initDialog has stored the pointer. The reference is to the caller's own struct,
// so what is set here outlives the dialog.
PacketReviewParams& paramsOf(HWND dlg) {
    return *static_cast<PacketReviewParams*>(WinQueryWindowPtr(dlg, QWL_USER));
}

// A private reply reads like "Hello  To: ANN  Ref# 12  Private"; a message without a reference
// shows its conference's tag instead.
std::string rowText(const WrittenMessage& message) {
    std::string row = message.subject + "  To: " + message.to;
    row += message.reference.empty() ? "  Conference " + message.conference.tag
                                     : "  Ref# " + message.reference;
    if (message.privateMark) {
        row += "  Private";
    }
    return row;
}

std::optional<std::size_t> selectedMessage(HWND dlg) {
    const USHORT selected = SHORT1FROMMR(
        WinSendDlgItemMsg(dlg, item::blocks, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    // LIT_NONE is negative, so it is cast to compare equal to the unsigned answer. The bounds test
    // keeps a row that has no message behind it from being used as an index.
    if (selected == static_cast<USHORT>(LIT_NONE) || selected >= paramsOf(dlg).messages.size()) {
        return std::nullopt;
    }
    return selected;
}

// With nothing selected the text field is emptied, so no deleted message stays in view.
void showSelected(HWND dlg) {
    const std::optional<std::size_t> index = selectedMessage(dlg);
    const std::string text = index ? withCrLf(paramsOf(dlg).messages[*index].text) : "";
    WinSetDlgItemText(dlg, item::text, text.c_str());
}

void fillList(HWND dlg, std::size_t selected) {
    const std::vector<WrittenMessage>& messages = paramsOf(dlg).messages;
    WinSendDlgItemMsg(dlg, item::blocks, LM_DELETEALL, MPVOID, MPVOID);
    for (const WrittenMessage& message : messages) {
        const std::string row = rowText(message);
        WinSendDlgItemMsg(dlg, item::blocks, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                          MPFROMP(row.c_str()));
    }
    // On an empty list size() - 1 would wrap round to a huge number. Otherwise the selection is
    // held to the last row: after deleting row 2 of three, min(2, 1) selects row 1.
    if (!messages.empty()) {
        WinSendDlgItemMsg(dlg, item::blocks, LM_SELECTITEM,
                          MPFROMSHORT(std::min(selected, messages.size() - 1)), MPFROMSHORT(TRUE));
    }
    showSelected(dlg);
}

// The pointer must be stored first, since fillList reaches the messages through paramsOf.
MRESULT initDialog(HWND dlg, PacketReviewParams* params) {
    WinSetWindowPtr(dlg, QWL_USER, params);
    const std::string label = "Saved Replies in " + params->fileName + " :";
    WinSetDlgItemText(dlg, item::label, label.c_str());
    // A limit of -1 means none, so a long message is shown whole. It is lifted before fillList
    // puts the first text in.
    WinSendDlgItemMsg(dlg, item::text, MLM_SETTEXTLIMIT, MPFROMLONG(-1), MPVOID);
    fillList(dlg, 0);
    return MRFROMLONG(0);
}

// After the change, or a refusal, the list follows the packet; one that
// can no longer be read ends the dialog.
void deleteSelected(HWND dlg) {
    const std::optional<std::size_t> index = selectedMessage(dlg);
    if (!index) {
        return;
    }
    // No is the default button, so pressing Enter alone deletes nothing.
    if (WinMessageBox(HWND_DESKTOP, dlg, "Do you wish to delete the selected reply message?",
                      titles::version, 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != MBID_YES) {
        return;
    }
    PacketReviewParams& params = paramsOf(dlg);
    if (const ReplyPacketResult removed = params.replies->remove(*index); !removed) {
        tellProblem(dlg, packetReplyTrouble(params.fileName, params.directory, removed));
    }
    if (const ReplyPacketResult read = params.replies->readBack(params.messages); !read) {
        tellProblem(dlg, packetReplyTrouble(params.fileName, params.directory, read));
        // editIndex is still empty here, so no edit follows the closed dialog.
        WinDismissDlg(dlg, 0);
        return;
    }
    fillList(dlg, *index);
}

// WM_COMMAND is answered here for every id, because the default dialog procedure would close the
// dialog on it.
MRESULT command(HWND dlg, USHORT id) {
    switch (id) {
    case item::view:
        showSelected(dlg);
        break;
    case item::edit:
        if (const std::optional<std::size_t> index = selectedMessage(dlg)) {
            // Only the choice is noted; reviewPacketReplies acts on editIndex, not on the result
            // passed to WinDismissDlg.
            paramsOf(dlg).editIndex = index;
            WinDismissDlg(dlg, 1);
        }
        break;
    case item::remove:
        deleteSelected(dlg);
        break;
    case ids::cancel:
        WinDismissDlg(dlg, 0);
        break;
    }
    return MRFROMLONG(0);
}

MRESULT listNotified(HWND dlg, MPARAM mp1) {
    const USHORT code = SHORT2FROMMP(mp1);
    if (SHORT1FROMMP(mp1) == item::blocks && (code == LN_SELECT || code == LN_ENTER)) {
        showSelected(dlg);
    }
    return MRFROMLONG(0);
}

// Returns false, with the editing state untouched, when the text does not fit. The index must lie
// within params.messages, as at() throws otherwise.
bool startEdit(HWND mainWindow, const PacketReviewParams& params, std::size_t index) {
    const WrittenMessage& message = params.messages.at(index);
    const std::string text = withCrLf(message.text);
    const std::span<char> buffer = editorBuffer();
    // Measured after the line ends were widened, and with >= because the closing zero needs a
    // place: a buffer of 100 takes at most 99 characters.
    if (text.size() >= buffer.size()) {
        tellProblem(mainWindow, "This reply is longer than the editor holds, so it cannot be "
                                "edited. View shows it whole, and Delete removes it.");
        return false;
    }
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = '\0';
    // The index recorded here is what replaceReviewed later hands to replaceText.
    editingState().reviewed =
        ReviewedEdit{{}, {message.subject, message.to, message.reference}, params.fileName, index};
    setViewText(editorView(), editorBuffer());
    enterEditor(mainWindow);
    EditingState& state = editingState();
    state.editingReviewed = 1;
    state.tagInserted = 1; // the text keeps the tag line it was saved with
    invalidateHeader(mainWindow);
    return true;
}

} // namespace

// The notice comes only after a successful save, and its own outcome does not change the result.
bool saveInPacketReplies(HWND window, HWND editor, const ComposeContext& context) {
    const bool saved = editingState().editingReviewed != 0
                           ? replaceReviewed(window, editor, context)
                           : appendEdited(window, editor, context);
    if (saved) {
        noticeSaved(window);
    }
    return saved;
}

MRESULT PacketReviewDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<PacketReviewParams*>(PVOIDFROMMP(mp2)));
    case WM_CONTROL:
        return listNotified(dlg, mp1);
    case WM_COMMAND:
        return command(dlg, SHORT1FROMMP(mp1));
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

void reviewPacketReplies(HWND mainWindow, const ComposeContext& context) {
    PacketReviewParams params;
    params.directory = directoryOf(context);
    params.replies = publishedReplies();
    if (params.replies == nullptr) {
        return;
    }
    params.fileName = params.replies->fileName();
    // Read before the dialog opens, so a packet that cannot be read gives a box instead of an
    // empty list.
    if (const ReplyPacketResult read = params.replies->readBack(params.messages); !read) {
        tellProblem(mainWindow, packetReplyTrouble(params.fileName, params.directory, read));
        return;
    }
    // WinDlgBox returns only when the dialog is dismissed, so handing it the address of a local is
    // sound.
    WinDlgBox(HWND_DESKTOP, mainWindow, PacketReviewDlgProc, NULLHANDLE, ids::dlg::replyReview,
              &params);
    if (params.editIndex) {
        startEdit(mainWindow, params, *params.editIndex);
    }
}

} // namespace olv
