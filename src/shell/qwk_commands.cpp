/*
 * Opens a QWK packet and puts it on show in place of the current capture. The packet is unpacked
 * and read in full before anything on show is touched, so a failure up to that point costs the
 * user nothing. Only then is the old capture closed, which the user's unsaved text can still
 * prevent, and the new one published, listed and given its reply file. The window state owns the
 * open capture, and closeQwkCapture hands the published session back to the board's own.
 */
#include "shell/qwk_commands.h"

#include "common/failure_cause.h"
#include "common/join_path.h"
#include "compose/editing_state.h"
#include "compose/packet_reply_trouble.h"
#include "compose/problem_box.h"
#include "compose/reply_draft_keeping.h"
#include "config/config_record.h"
#include "config/dialogs/file_chooser_dialog.h"
#include "config/file_list.h"
#include "engine/boards/packet_names.h"
#include "engine/qwk/qwk_reader.h"
#include "engine/qwk/qwk_unpack.h"
#include "engine/reading_position.h"
#include "resources/box_titles.h"
#include "resources/ids.h"
#include "shell/board_commands.h"
#include "shell/compose_context_of.h"
#include "shell/main_window_state.h"
#include "shell/marks_commands.h"
#include "shell/marks_session.h"
#include "shell/message_file_open_close.h"
#include "shell/qwk_capture.h"
#include "shell/settings.h"
#include "shell/wait_pointer.h"
#include "view/message_list_pane.h"
#include "view/message_view.h"
#include "view/view_text.h"

#include <filesystem>
#include <system_error>

namespace olv {
namespace {

// Returns the owning pointer itself by reference, so callers can assign to it or reset it.
std::unique_ptr<QwkCapture>& openCapture() {
    return mainWindowState().qwkCapture;
}

// A configuration must be loaded before this is called, as the pointer is dereferenced untested.
// openQwkPacketCommand checks for it first.
const ConfigRecord& config() {
    return *mainWindowState().appState->config;
}

// The .QWK and .QW0-.QW9 packets of the Zip/Pow In/Out Directory, newest
// first as the packet list has them.
FileList qwkPackets() {
    FileList packets;
    for (const DatedFile& file : datedFiles(config().zipDir.data(), isQwkPacketName)) {
        packets.push_back({file.name});
    }
    return packets;
}

std::string unpackTrouble(const std::string& packet, const qwk::QwkUnpackResult& result) {
    const std::string start = "The QWK packet " + packet + " could not be unpacked into " +
                              config().workDir.data() + ": ";
    switch (result.status) {
    case qwk::QwkUnpackStatus::unpackFailed:
        return start + result.unpack.cause + ".";
    case qwk::QwkUnpackStatus::noControl:
        return start + "it holds no readable CONTROL.DAT.";
    case qwk::QwkUnpackStatus::badControl:
        return start + "its CONTROL.DAT names no board.";
    // These cases leave the switch for the system error's text below. unpackAndRead asks for this
    // text only when the result tests as failed.
    case qwk::QwkUnpackStatus::workDirFailed:
    case qwk::QwkUnpackStatus::done:
        break;
    }
    return start + failureCause(result.error) + ".";
}

std::string readTrouble(const std::string& packet, const qwk::PacketResult& result) {
    const std::string start = "The QWK packet " + packet + " cannot be read: ";
    switch (result.status) {
    case qwk::PacketStatus::noControl:
    case qwk::PacketStatus::noMessages:
        return start + "it holds no " + result.file + ".";
    case qwk::PacketStatus::wrongKind:
        return start + "its " + result.file + " is no plain file.";
    case qwk::PacketStatus::tooLarge:
        return start + "its " + result.file + " is larger than any board writes.";
    case qwk::PacketStatus::badControl:
        return start + "its CONTROL.DAT names no board.";
    case qwk::PacketStatus::unreadable:
    case qwk::PacketStatus::ok:
        break;
    }
    return start + result.file + ": " + failureCause(result.error) + ".";
}

// Only Yes starts an existing BBSID.REP anew, keeping the old one as
// BBSID.BAK; Enter gives No, which appends.
bool askStartAnew(const QwkCapture& capture) {
    const std::string text = capture.repName() +
                             " Already Exists! Click YES To OVERWRITE (the old one is kept as "
                             "its .BAK) or NO To APPEND to it.";
    return WinMessageBox(HWND_DESKTOP, messageView(), text.c_str(), titles::version1_10_0, 0,
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == MBID_YES;
}

void tellRepliesUnusable(const QwkCapture& capture, const ReplyPacketResult& result) {
    const char* goOn = result.status == ReplyPacketStatus::heldElsewhere
                           ? " Messages can be read here; replies are saved once the other "
                             "Olvanta has closed the file."
                           : " Messages can be read, but replies cannot be saved until that is "
                             "mended.";
    tellProblem(messageView(),
                packetReplyTrouble(capture.repName(), capture.repDirectory(), result) + goOn);
}

// A .REP held by another copy, of the wrong kind or of another board is
// told and left alone, not asked about: Yes would move it aside, No add to
// it.
void openRepliesOf(QwkCapture& capture) {
    // With no .REP in the directory there is nothing to probe or ask about, and the file is opened
    // in append mode.
    bool startAnew = false;
    if (capture.repExists()) {
        if (const ReplyPacketResult probed = capture.probeReplies(); !probed) {
            tellRepliesUnusable(capture, probed);
            return;
        }
        startAnew = askStartAnew(capture);
    }
    // The probe let its own packet go before the question was asked, so this open can still fail
    // and its result is told separately. The capture stays on show either way, for reading.
    if (const ReplyPacketResult opened = capture.openReplies(startAnew); !opened) {
        tellRepliesUnusable(capture, opened);
    }
}

// Gives null once the cause has been told in a box, so the caller only has to return.
std::unique_ptr<qwk::QwkReader> unpackAndRead(HWND hwnd, const std::string& packet) {
    WaitPointer wait;
    const qwk::QwkUnpackResult unpacked =
        qwk::unpackQwkPacket(joinPath(config().zipDir.data(), packet), config().workDir.data());
    if (!unpacked) {
        tellProblem(hwnd, unpackTrouble(packet, unpacked));
        return nullptr;
    }
    qwk::ReaderOpen open = qwk::openQwkReader(unpacked.workDir);
    if (!open.result) {
        tellProblem(hwnd, readTrouble(packet, open.result));
        return nullptr;
    }
    return std::move(open.reader);
}

// The capture is shown as a loaded message file is: the list, the marks,
// the summary for the Boards window, the reply packet, the first message.
void showCapture(HWND hwnd, std::unique_ptr<QwkCapture> capture) {
    MainWindowState& state = mainWindowState();
    AppState& app = *state.appState;
    // The identity and the published session must be in place before the calls below:
    // fillMessageList takes no argument and openMarksOf only the application state, so neither is
    // handed the new capture.
    app.board = capture->session().packet().identity();
    capture->publish();
    // After the move `capture` is null, and the rest goes through `shown`. The object itself does
    // not move, so the pointers that publish() has just set stay valid.
    QwkCapture& shown = *(openCapture() = std::move(capture));
    fillMessageList();
    openMarksOf(app);
    recordCaptureSummary(app);
    openRepliesOf(shown);
    if (const std::size_t notShown = messagesNotShown(shown.session().packet()); notShown != 0) {
        tellProblem(hwnd, std::to_string(notShown) + (notShown == 1 ? " message" : " messages") +
                              " of this packet cannot be shown: Olvanta shows the first 65,535 "
                              "messages of each conference.");
    }
    // closeMessageFile looks at this flag first. Were it left at 0, a later close would pass over
    // this capture and neither end an edit nor release the packet.
    editingState().messageFileOpen = 1;
    state.messageFileLoaded = 1;
    showCurrentMessage(hwnd);
    resumeReading(hwnd, rememberedOpenAtFirstNew());
    invalidateHeader(hwnd);
    offerDraft(hwnd, composeContextOf(app)); // once the place to read on is settled
}

} // namespace

void openQwkPacketCommand(HWND hwnd) {
    MainWindowState& state = mainWindowState();
    if (!state.appState->config) {
        tellProblem(hwnd, "No configuration is loaded: its Zip/Pow In/Out Directory is where "
                          "QWK packets are looked for.");
        return;
    }
    const FileList packets = qwkPackets();
    FileDialogParams& params = state.fileDialogParams;
    params.config = state.appState->config.get();
    // One past the last index stands for no choice: with 3 packets the indexes run from 0 to 2 and
    // the selection starts at 3, which the test after the dialog turns away. With no packets the
    // selection starts at 0 and is turned away too.
    params.selection = static_cast<std::uint16_t>(packets.size());
    params.preselected = 0;
    params.files = &packets;
    const ULONG chosen = chooseFile(hwnd, ids::dlg::qwkPacket, params);
    // The parameters live on in the window state while the list is local to this call, so the
    // pointer must not outlast it.
    params.files = nullptr;
    if (chosen == 0 || params.selection >= packets.size()) {
        return;
    }
    const std::string name = packets[params.selection].name;
    if (params.action == actionDelete) {
        std::error_code ignored; // the next list shows what is left
        // The overload with an error code does not throw when the file cannot be removed.
        std::filesystem::remove(joinPath(config().zipDir.data(), name), ignored);
        return;
    }
    openQwkPacket(hwnd, name);
}

// As with the board's packets, a packet that cannot be unpacked or read
// leaves the capture on show as it was.
void openQwkPacket(HWND hwnd, const std::string& packet) {
    std::unique_ptr<qwk::QwkReader> reader = unpackAndRead(hwnd, packet);
    if (!reader) {
        return;
    }
    // Tested before the close, so a packet without conferences leaves the capture on show in
    // place.
    if (reader->conferenceCount() == 0) {
        tellProblem(hwnd, "The QWK packet " + packet + " holds no conference. Nothing was opened.");
        return;
    }
    MainWindowState& state = mainWindowState();
    // With `final` at 0 the result says whether a file is still open. It goes into the window's
    // own flag, which showCapture sets to 1 again once the new packet is listed.
    state.messageFileLoaded = closeMessageFile(hwnd, *state.appState, 0);
    if (state.messageFileLoaded != 0) {
        return; // a text that could not be saved keeps the capture on show
    }
    showCapture(hwnd, std::make_unique<QwkCapture>(std::move(reader), config().zipDir.data()));
}

QwkCapture* qwkCapture() {
    return openCapture().get();
}

// The result tells closeMessageFile which kind of file was open: on false it releases the board's
// message file instead.
bool closeQwkCapture(AppState& app) {
    if (!openCapture()) {
        return false;
    }
    // The destructor leaves no session published if this one was, so the board's session is
    // published straight after.
    openCapture().reset();
    publishSession(&app.capture.session());
    return true;
}

} // namespace olv
