// Writing and reviewing the replies of a packet whose reply packet is not
// the board's reply file, through the published session's ReplyPacket: a
// reply, a private reply or a new message appended, the review dialog
// (template 100) over what the reply packet reads back, and a reviewed
// reply's new text put in its place.
#pragma once

#include "compose/compose_context.h"
#include "engine/reply_packet.h"
#include "platform/pm.h"

#include <optional>
#include <string>
#include <vector>

namespace olv {

// Saves the editor's text: a reviewed reply's new text, or a reply or new
// message at the end of the reply packet. Every failure is told, and the
// text then stays in the editor (false).
bool saveInPacketReplies(HWND window, HWND editor, const ComposeContext& context);

struct PacketReviewParams {
    ReplyPacket* replies = nullptr;
    std::string fileName;
    std::string directory;                // where it lies, for the boxes
    std::vector<WrittenMessage> messages; // read again after every change
    std::optional<std::size_t> editIndex; // the message chosen for Edit
};

MRESULT PacketReviewDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Review Replies for such a packet: the dialog, and after Edit the chosen
// message in the editor.
void reviewPacketReplies(HWND mainWindow, const ComposeContext& context);

} // namespace olv
