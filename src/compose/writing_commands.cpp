// Reply, Originate, Tag, Save, Quit and Save identifiers. Without the file
// or configuration a command needs it is refused as its mode would refuse it.
#include "compose/writing_commands.h"

#include "common/field_text.h"
#include "compose/alarm.h"
#include "compose/edit_mode.h"
#include "compose/editing_state.h"
#include "compose/editor_text.h"
#include "compose/end_edit.h"
#include "compose/origination_dialog.h"
#include "compose/save_identifiers_dialog.h"
#include "compose/tag_chooser_dialog.h"
#include "config/config_record.h"
#include "engine/published_packet.h"
#include "engine/reading_position.h"
#include "resources/box_titles.h"
#include "resources/ids.h"
#include "view/message_view.h"
#include "view/strip_notice.h"

#include <string>

namespace olv {
namespace {

constexpr std::string_view tagPrefix = "\r\nOLVT 1.1:";
constexpr const char* privateNotice = "Private reply: only the addressee will read it";

// Decides whether the message on show can be answered. Unless the packet addresses people by name,
// the sender's field must contain a slash: "12/34" passes, "SMITH" does not. Having no packet or
// no message on show also gives false, before the reading position is used.
bool senderHasIdentifier() {
    const PacketReader* packet = loadedPacket();
    if (packet == nullptr || !messageIsOnShow(*packet)) {
        return false;
    }
    if (packet->addresseesByName()) {
        return true; // such a packet names its senders without identifiers
    }
    const ReadingPosition at = packet->onShow();
    return packet->field(at.conference, at.message, MessageField::from).find('/') !=
           std::string_view::npos;
}

// The node `position` steps from the first; null past the end.
const EntryNode* tagAt(const ConfigRecord& config, LONG position) {
    const EntryNode* node = config.tagList.get();
    // Position 0 is the first node. A negative position would give the first node too, so
    // insertTag() rules that out before calling.
    for (LONG i = 0; node && i < position; ++i) {
        node = node->next.get();
    }
    return node;
}

} // namespace

void startReply(HWND mainWindow) {
    if (!senderHasIdentifier()) {
        soundAlarm();
        WinMessageBox(HWND_DESKTOP, mainWindow,
                      "Message does not contain a valid ID to reply to. Request Ignored",
                      titles::version1_10_1, 0, MB_OK);
    } else {
        enterEditor(mainWindow);
        // Set only when the reply is accepted; startPrivateReply() reads it to learn whether
        // startReply() refused.
        editingState().replying = 1;
    }
    invalidateHeader(mainWindow);
}

void startPrivateReply(HWND mainWindow) {
    // startReply() does not look at the mode itself, so it is checked here; otherwise this command
    // could open the editor again over a text being written.
    if (commandFor(ids::view::replyOrSave, viewMode(editingState())) != ButtonCommand::reply ||
        loadedPacket() == nullptr) {
        soundAlarm();
        return;
    }
    startReply(mainWindow);
    EditingState& state = editingState();
    if (state.replying != 0) {
        state.replyingPrivately = 1;
        showStripNotice(mainWindow, {privateNotice, privateNotice});
    }
}

void startNewMessage(HWND mainWindow, const ComposeContext& context) {
    const PacketReader* packet = publishedPacket();
    if (packet == nullptr || context.config == nullptr) {
        soundAlarm();
        return;
    }
    // The dialog is given the address of the session's newMessage. Only the result 1 opens the
    // editor and marks the session as originating; any other leaves the mode as it was.
    if (runOrigination(mainWindow, {context.config, &editingState().newMessage,
                                    packet->writableConferences(), packet->addresseesByName()}) ==
        1) {
        enterEditor(mainWindow);
        editingState().originating = 1;
    }
    invalidateHeader(mainWindow);
}

void insertTag(HWND mainWindow, const ComposeContext& context) {
    if (context.config == nullptr) {
        return;
    }
    const LONG chosen = runTagChooser(mainWindow, *context.config);
    // The chooser lists the tags in the order of config.tagList, so its row number can be counted
    // off again on the same list.
    const EntryNode* tag = chosen >= 0 ? tagAt(*context.config, chosen) : nullptr;
    if (tag == nullptr) {
        return;
    }
    // The leading line end keeps the tag off the user's last line: a tag "Hello" is appended as a
    // line end, "OLVT 1.1:Hello" and another line end.
    std::string text(tagPrefix);
    text.append(fieldText(tag->text)).append("\r\n");
    appendAtEnd(editorView(), text);
    editingState().tagInserted = 1;
}

void saveEdit(HWND mainWindow, const ComposeContext& context) {
    // Saving and quitting share endEdit(); false here keeps the text, while quitEdit() passes true
    // to throw it away.
    endEdit(mainWindow, false, context);
}

// OK throws the text away, so Enter gives Cancel.
void quitEdit(HWND mainWindow, const ComposeContext& context) {
    const ULONG answer = WinMessageBox(
        HWND_DESKTOP, mainWindow,
        "Quitting at this time will not save the current message. Do you wish to continue?",
        titles::version1_10_0, 0, MB_OKCANCEL | MB_ICONHAND | MB_DEFBUTTON2);
    // Only an explicit OK discards the text; Cancel or a box that could not be shown leaves the
    // editor as it is.
    if (answer == MBID_OK) {
        endEdit(mainWindow, true, context);
    }
}

void saveIdentifiers(HWND mainWindow, const ComposeContext& context) {
    const PacketReader* packet = loadedPacket();
    if (packet == nullptr || context.config == nullptr) {
        soundAlarm();
        return;
    }
    // A packet that names its correspondents by name has no identifiers to
    // save.
    const bool offered = !packet->addresseesByName() && messageIsOnShow(*packet);
    // The dialog opens even when there is nothing to offer, with both names empty. The position is
    // used for a lookup only when a message is on show.
    const ReadingPosition at = packet->onShow();
    runSaveIdentifiers(mainWindow, *context.config, context.ownAddress,
                       offered ? packet->field(at.conference, at.message, MessageField::from) : "",
                       offered ? packet->field(at.conference, at.message, MessageField::to) : "");
}

} // namespace olv
