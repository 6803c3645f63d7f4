// The reply review dialog (template 100) and the File menu's Review Replies
// command that opens it: the messages of the session's reply packet one a
// row, View, Edit, Delete and Close, for every packet format.
#pragma once

#include "compose/compose_context.h"
#include "engine/reply_packet.h"
#include "platform/pm.h"

#include <optional>
#include <string>
#include <vector>

namespace olv {

struct ReplyReviewParams {
    ReplyPacket* replies = nullptr;
    std::string fileName;                 // the reply packet's name, for the boxes
    std::string directory;                // where it lies, for the boxes
    std::vector<WrittenMessage> messages; // read again after every change
    std::optional<std::size_t> editIndex; // the message chosen for Edit
};

MRESULT ReplyReviewDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// With no packet open, or while a text is being written, a box says why the
// command cannot run; otherwise the dialog, and after Edit the chosen
// message in the editor.
void reviewReplies(HWND mainWindow, const ComposeContext& context);

} // namespace olv
