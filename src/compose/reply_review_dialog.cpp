// The reply review dialog. Every change goes through the engine's rewrite of
// the open reply file; the list is read again from the file afterwards, so
// it always shows what the file holds. The text area shows the selected
// reply, or nothing, and follows the selection.
#include "compose/reply_review_dialog.h"

#include "common/failure_cause.h"
#include "compose/editing_state.h"
#include "compose/packet_replies.h"
#include "compose/problem_box.h"
#include "compose/reviewed_reply_edit.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/mbbs/reply_blocks.h"
#include "engine/mbbs/reply_file.h"
#include "engine/mbbs/reply_file_reader.h"
#include "engine/mbbs/reply_file_review.h"
#include "resources/box_titles.h"
#include "resources/ids.h"

#include <algorithm>

namespace olv {
namespace {

namespace item = ids::replyReview;

constexpr PCSZ title = titles::version;

ReplyReviewParams& paramsOf(HWND dlg) {
    return *static_cast<ReplyReviewParams*>(WinQueryWindowPtr(dlg, QWL_USER));
}

// Subject, addressee, the answered reference or the conference, the marks.
std::string rowText(const ReplyBlock& block) {
    const std::string_view subject = block.subject;
    std::string row(subject.substr(std::min(subject.find_first_not_of(' '), subject.size())));
    row += "  To: " + block.to;
    if (isNewMessageReference(block.reference)) {
        row += "  Conference " + newMessageConference(block.reference).tag;
    } else {
        row += "  Ref# " + block.reference;
    }
    if (block.privateMark) {
        row += "  Private";
    }
    if (block.receipt) {
        row += "  Receipt";
    }
    return row;
}

void showSelected(HWND dlg);

void fillList(HWND dlg, const ReplyFileImage& image, std::size_t selected) {
    WinSendDlgItemMsg(dlg, item::blocks, LM_DELETEALL, MPVOID, MPVOID);
    for (const ReplyBlock& block : image.blocks) {
        const std::string row = rowText(block);
        WinSendDlgItemMsg(dlg, item::blocks, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                          MPFROMP(row.c_str()));
    }
    if (!image.blocks.empty()) {
        WinSendDlgItemMsg(dlg, item::blocks, LM_SELECTITEM,
                          MPFROMSHORT(std::min(selected, image.blocks.size() - 1)),
                          MPFROMSHORT(TRUE));
    }
    showSelected(dlg);
}

std::optional<std::size_t> selectedBlock(HWND dlg) {
    const USHORT selected = SHORT1FROMMR(
        WinSendDlgItemMsg(dlg, item::blocks, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    if (selected == static_cast<USHORT>(LIT_NONE) ||
        selected >= paramsOf(dlg).image.blocks.size()) {
        return std::nullopt;
    }
    return selected;
}

std::string whyNotRead(ReplyRead result, const std::string& name) {
    if (result == ReplyRead::cannotOpen) {
        return "The reply file " + name + " is not open or cannot be read.";
    }
    return "The reply file " + name +
           " is not laid out as Olvanta writes reply files (it may have been cut short or "
           "written by another program), so it cannot be reviewed. It is left as it is.";
}

std::string whyNotDeleted(const ReplyRewriteResult& result, const std::string& name) {
    switch (result.status) {
    case ReplyRewrite::blockChanged:
        return "The reply is no longer in " + name +
               " as it was when it was listed, so nothing was deleted.";
    case ReplyRewrite::cannotRead:
    case ReplyRewrite::notReplyLayout:
        return "The reply file " + name +
               " can no longer be read as a reply file, so nothing "
               "was deleted.";
    case ReplyRewrite::failed:
    case ReplyRewrite::written:
        break;
    }
    return "The reply file " + name + " could not be rewritten: " + failureCause(result.error) +
           ". It was left as it was.";
}

// The label names the file and the board its header names.
void nameFile(HWND dlg, const ReplyReviewParams& params) {
    const std::optional<std::string> board = replyHeaderBoard(params.image.bytes);
    std::string label = "Saved Replies in " + params.fileName;
    if (board && !plainBoardName(*board).empty()) {
        label += ", for " + std::string(plainBoardName(*board));
    }
    label += " :";
    WinSetDlgItemText(dlg, item::label, label.c_str());
}

MRESULT initDialog(HWND dlg, ReplyReviewParams* params) {
    WinSetWindowPtr(dlg, QWL_USER, params);
    nameFile(dlg, *params);
    // A viewed text is shown whole, however long.
    WinSendDlgItemMsg(dlg, item::text, MLM_SETTEXTLIMIT, MPFROMLONG(-1), MPVOID);
    fillList(dlg, params->image, 0);
    return MRFROMLONG(0);
}

void showSelected(HWND dlg) {
    const std::optional<std::size_t> index = selectedBlock(dlg);
    const ReplyFileImage& image = paramsOf(dlg).image;
    const std::string text = index ? std::string(blockText(image, image.blocks[*index])) : "";
    WinSetDlgItemText(dlg, item::text, text.c_str());
}

void editBlock(HWND dlg) {
    const std::optional<std::size_t> index = selectedBlock(dlg);
    if (!index) {
        return;
    }
    paramsOf(dlg).editIndex = index;
    WinDismissDlg(dlg, 1);
}

// After the change, or a refusal, the list follows the file; a file that
// can no longer be read ends the dialog.
void deleteBlock(HWND dlg) {
    const std::optional<std::size_t> index = selectedBlock(dlg);
    if (!index) {
        return;
    }
    const ULONG answer =
        WinMessageBox(HWND_DESKTOP, dlg, "Do you wish to delete the selected reply message?", title,
                      0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer != MBID_YES) {
        return;
    }
    ReplyReviewParams& params = paramsOf(dlg);
    const ReplyRewriteResult result =
        deleteOpenReplyBlock(*currentReplyFile(), blockRef(params.image, *index));
    if (result.status != ReplyRewrite::written) {
        tellProblem(dlg, whyNotDeleted(result, params.fileName));
    }
    const ReplyRead reread = readOpenReplyFile(*currentReplyFile(), params.image);
    if (reread != ReplyRead::read) {
        tellProblem(dlg, whyNotRead(reread, params.fileName));
        WinDismissDlg(dlg, 0);
        return;
    }
    fillList(dlg, params.image, *index);
}

MRESULT command(HWND dlg, USHORT id) {
    switch (id) {
    case item::view:
        showSelected(dlg);
        break;
    case item::edit:
        editBlock(dlg);
        break;
    case item::remove:
        deleteBlock(dlg);
        break;
    case ids::cancel:
        WinDismissDlg(dlg, 0);
        break;
    }
    return MRFROMLONG(0);
}

// A new selection, a double click or Enter in the list shows the block.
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
    if (isWriting(state)) {
        tellProblem(mainWindow, "A message is being written. Save it or quit it first, then review "
                                "the replies.");
        return;
    }
    if (currentReplyFile() == nullptr) {
        reviewPacketReplies(mainWindow, context); // another format's reply packet
        return;
    }
    ReplyReviewParams params;
    params.fileName = replyFileName(context.ownAddress);
    const ReplyRead read = readOpenReplyFile(*currentReplyFile(), params.image);
    if (read != ReplyRead::read) {
        tellProblem(mainWindow, whyNotRead(read, params.fileName));
        return;
    }
    WinDlgBox(HWND_DESKTOP, mainWindow, ReplyReviewDlgProc, NULLHANDLE, ids::dlg::replyReview,
              &params);
    if (params.editIndex) {
        startReviewedEdit(mainWindow, params.image, *params.editIndex, params.fileName);
    }
}

} // namespace olv
