// The reply review dialog. Every change goes through the reply packet; the
// list is read back from it afterwards, so it always shows what the packet
// holds. The text area shows the selected reply, or nothing, and follows
// the selection.
#include "compose/reply_review_dialog.h"

#include "common/failure_cause.h"
#include "compose/editing_state.h"
#include "compose/packet_reply_trouble.h"
#include "compose/problem_box.h"
#include "compose/reviewed_reply_edit.h"
#include "config/config_record.h"
#include "engine/published_packet.h"
#include "resources/box_titles.h"
#include "resources/ids.h"

#include <algorithm>

namespace olv {
namespace {

namespace item = ids::replyReview;

constexpr PCSZ title = titles::version;

// Valid only once initDialog has stored the pointer. The parameters live on the stack of
// reviewReplies, which waits in WinDlgBox, so they outlast the dialog.
ReplyReviewParams& paramsOf(HWND dlg) {
    return *static_cast<ReplyReviewParams*>(WinQueryWindowPtr(dlg, QWL_USER));
}

// Subject, addressee, the answered reference or the conference, the marks.
std::string rowText(const WrittenMessage& message) {
    const std::string_view subject = message.subject;
    // Leading blanks are dropped: "  Hi" is cut from position 2 and gives "Hi". For a blank or
    // empty subject find_first_not_of returns npos, which substr would answer with an exception;
    // the min turns it into the size, and the row starts with an empty subject.
    std::string row(subject.substr(std::min(subject.find_first_not_of(' '), subject.size())));
    row += "  To: " + message.to;
    if (isNewMessage(message)) {
        row += "  Conference " + message.conference.tag;
    } else {
        row += "  Ref# " + message.reference;
    }
    if (message.privateMark) {
        row += "  Private";
    }
    if (message.receipt) {
        row += "  Receipt";
    }
    return row;
}

void showSelected(HWND dlg);

// Rows are inserted at the end in the order of `messages`, so a row's number is also its index
// there; selectedMessage, Edit and Delete rely on that.
void fillList(HWND dlg, const std::vector<WrittenMessage>& messages, std::size_t selected) {
    WinSendDlgItemMsg(dlg, item::blocks, LM_DELETEALL, MPVOID, MPVOID);
    for (const WrittenMessage& message : messages) {
        const std::string row = rowText(message);
        WinSendDlgItemMsg(dlg, item::blocks, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                          MPFROMP(row.c_str()));
    }
    if (!messages.empty()) {
        // The wanted row is held to the last one. After deleting row 4 of five, four rows remain
        // and min(4, 3) selects row 3; after deleting row 1, the message that moved up into row 1
        // is selected.
        WinSendDlgItemMsg(dlg, item::blocks, LM_SELECTITEM,
                          MPFROMSHORT(std::min(selected, messages.size() - 1)), MPFROMSHORT(TRUE));
    }
    // Needed for an emptied list above all: nothing is selected then, and the text of the deleted
    // message would otherwise stay on show.
    showSelected(dlg);
}

std::optional<std::size_t> selectedMessage(HWND dlg) {
    const USHORT selected = SHORT1FROMMR(
        WinSendDlgItemMsg(dlg, item::blocks, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    // LIT_NONE is -1, while the selection comes back as an unsigned short, so without the cast
    // 65535 would be compared with -1 and never match. The second test keeps a row without a
    // message from being used as an index.
    if (selected == static_cast<USHORT>(LIT_NONE) || selected >= paramsOf(dlg).messages.size()) {
        return std::nullopt;
    }
    return selected;
}

// Words a failed readBack, both before the dialog opens and after a deletion. The statuses without
// a text of their own here go to packetReplyTrouble.
std::string whyNotRead(const ReplyPacketResult& result, const ReplyReviewParams& params) {
    switch (result.status) {
    case ReplyPacketStatus::notOpen:
    case ReplyPacketStatus::failed:
    case ReplyPacketStatus::cannotRead:
        return "The reply file " + params.fileName + " is not open or cannot be read.";
    case ReplyPacketStatus::notReadable:
        return "The reply file " + params.fileName +
               " is not laid out as Olvanta writes reply files (it may have been cut short or "
               "written by another program), so it cannot be reviewed. It is left as it is.";
    default:
        break;
    }
    return packetReplyTrouble(params.fileName, params.directory, result);
}

std::string whyNotDeleted(const ReplyPacketResult& result, const ReplyReviewParams& params) {
    const std::string& name = params.fileName;
    switch (result.status) {
    case ReplyPacketStatus::changed:
        return "The reply is no longer in " + name +
               " as it was when it was listed, so nothing was deleted.";
    case ReplyPacketStatus::notOpen:
    case ReplyPacketStatus::cannotRead:
    case ReplyPacketStatus::notReadable:
        return "The reply file " + name +
               " can no longer be read as a reply file, so nothing "
               "was deleted.";
    // Unlike in whyNotRead, `failed` here means that the rewriting went wrong, so the cause of the
    // error is named.
    case ReplyPacketStatus::failed:
        return "The reply file " + name + " could not be rewritten: " + failureCause(result.error) +
               ". It was left as it was.";
    default:
        break;
    }
    return packetReplyTrouble(name, params.directory, result);
}

// The label names the file and the board it names, where it names one.
void nameFile(HWND dlg, const ReplyReviewParams& params) {
    std::string label = "Saved Replies in " + params.fileName;
    if (const std::string board = params.replies->namedBoard(); !board.empty()) {
        label += ", for " + board;
    }
    label += " :";
    WinSetDlgItemText(dlg, item::label, label.c_str());
}

// The pointer must be stored before fillList, which ends in showSelected and reads the messages
// through paramsOf.
MRESULT initDialog(HWND dlg, ReplyReviewParams* params) {
    WinSetWindowPtr(dlg, QWL_USER, params);
    nameFile(dlg, *params);
    // A viewed text is shown whole, however long.
    WinSendDlgItemMsg(dlg, item::text, MLM_SETTEXTLIMIT, MPFROMLONG(-1), MPVOID);
    fillList(dlg, params->messages, 0);
    return MRFROMLONG(0);
}

void showSelected(HWND dlg) {
    const std::optional<std::size_t> index = selectedMessage(dlg);
    // No selection gives an empty string, which clears the text area. Lone line feeds in the
    // stored text are made CR LF for display only; the message itself is not changed.
    const std::string text = index ? withCrLf(paramsOf(dlg).messages[*index].text) : "";
    WinSetDlgItemText(dlg, item::text, text.c_str());
}

void editSelected(HWND dlg) {
    const std::optional<std::size_t> index = selectedMessage(dlg);
    if (!index) {
        return;
    }
    // The choice is only noted here. reviewReplies starts the edit from it after the dialog has
    // gone, and it looks at editIndex, not at the 1 the dialog ends with.
    paramsOf(dlg).editIndex = index;
    WinDismissDlg(dlg, 1);
}

// After the change, or a refusal, the list follows the packet; one that can
// no longer be read ends the dialog.
void deleteSelected(HWND dlg) {
    const std::optional<std::size_t> index = selectedMessage(dlg);
    if (!index) {
        return;
    }
    // No is the default button, so a hasty Enter deletes nothing.
    const ULONG answer =
        WinMessageBox(HWND_DESKTOP, dlg, "Do you wish to delete the selected reply message?", title,
                      0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer != MBID_YES) {
        return;
    }
    ReplyReviewParams& params = paramsOf(dlg);
    // The index counts in the messages of the last readBack, which is why `messages` must not be
    // reordered or filtered in between. A refusal is told, but does not return: the list may be
    // out of date and is read again below.
    if (const ReplyPacketResult removed = params.replies->remove(*index); !removed) {
        tellProblem(dlg, whyNotDeleted(removed, params));
    }
    if (const ReplyPacketResult reread = params.replies->readBack(params.messages); !reread) {
        tellProblem(dlg, whyNotRead(reread, params));
        // Without a readable packet the rows have nothing to stand for, so the dialog ends with
        // editIndex unset and no edit follows.
        WinDismissDlg(dlg, 0);
        return;
    }
    // The old index is passed on although the list may be shorter now; fillList brings it into
    // range.
    fillList(dlg, params.messages, *index);
}

MRESULT command(HWND dlg, USHORT id) {
    switch (id) {
    case item::view:
        showSelected(dlg);
        break;
    case item::edit:
        editSelected(dlg);
        break;
    case item::remove:
        deleteSelected(dlg);
        break;
    case ids::cancel:
        WinDismissDlg(dlg, 0);
        break;
    }
    // Each command is answered here, even one with an unknown id, because the default dialog
    // procedure would dismiss the dialog on WM_COMMAND.
    return MRFROMLONG(0);
}

// A new selection, a double click or Enter in the list shows the message.
MRESULT listNotified(HWND dlg, MPARAM mp1) {
    const USHORT code = SHORT2FROMMP(mp1);
    if (SHORT1FROMMP(mp1) == item::blocks && (code == LN_SELECT || code == LN_ENTER)) {
        showSelected(dlg);
    }
    return MRFROMLONG(0);
}

} // namespace

MRESULT ReplyReviewDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<ReplyReviewParams*>(PVOIDFROMMP(mp2)));
    case WM_CONTROL:
        return listNotified(dlg, mp1);
    case WM_COMMAND:
        return command(dlg, SHORT1FROMMP(mp1));
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

void reviewReplies(HWND mainWindow, const ComposeContext& context) {
    const EditingState& state = editingState();
    if (state.messageFileOpen == 0) {
        tellProblem(mainWindow,
                    "No message file is open. Open a message file first: its reply file "
                    "holds the replies to review.");
        return;
    }
    // Edit would load the chosen reply into the one editor buffer, over the text being written, so
    // the review is refused before anything is read.
    if (isWriting(state)) {
        tellProblem(mainWindow, "A message is being written. Save it or quit it first, then review "
                                "the replies.");
        return;
    }
    ReplyReviewParams params;
    params.replies = publishedReplies();
    if (params.replies == nullptr) {
        return;
    }
    params.fileName = params.replies->fileName();
    params.directory = context.config ? std::string(context.config->zipDir.data()) : std::string();
    // Read before the dialog is created: a packet that cannot be read gives just the box, and
    // initDialog finds the messages ready to list.
    if (const ReplyPacketResult read = params.replies->readBack(params.messages); !read) {
        tellProblem(mainWindow, whyNotRead(read, params));
        return;
    }
    WinDlgBox(HWND_DESKTOP, mainWindow, ReplyReviewDlgProc, NULLHANDLE, ids::dlg::replyReview,
              &params);
    // editIndex is set by Edit alone, so after Close nothing more happens. The index and
    // `messages` stem from the same read, and startReviewedEdit keeps the index so that the later
    // Save can name the message to replace.
    if (params.editIndex) {
        startReviewedEdit(mainWindow, params.messages.at(*params.editIndex), *params.editIndex,
                          params.fileName);
    }
}

} // namespace olv
