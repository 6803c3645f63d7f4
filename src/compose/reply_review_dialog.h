// The reply review dialog (template 100) and the File menu's Review Replies
// command that opens it: the blocks of the open message file's reply file
// one a row, View, Edit, Delete and Close.
#pragma once

#include "compose/compose_context.h"
#include "engine/mbbs/reply_file_reader.h"
#include "platform/pm.h"

#include <optional>
#include <string>

namespace olv {

struct ReplyReviewParams {
    std::string fileName;                 // the reply file's name, for the boxes
    ReplyFileImage image;                 // read again after every change
    std::optional<std::size_t> editIndex; // the block chosen for Edit
};

MRESULT ReplyReviewDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// With no message file open, or while a text is being written, a box says
// why the command cannot run; otherwise the dialog, and after Edit the
// chosen block in the editor.
void reviewReplies(HWND mainWindow, const ComposeContext& context);

} // namespace olv
