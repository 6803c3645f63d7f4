#include "shell/file_commands.h"

#include "common/failure_cause.h"
#include "common/join_path.h"
#include "compose/problem_box.h"
#include "compose/reply_draft_keeping.h"
#include "config/config_record.h"
#include "config/dialogs/file_chooser_dialog.h"
#include "engine/packet/unpack_ahead.h"
#include "engine/packet/unpacker.h"
#include "resources/ids.h"
#include "shell/compose_context_of.h"
#include "shell/file_lists.h"
#include "shell/main_window_state.h"
#include "shell/marks_commands.h"
#include "shell/message_file_open_close.h"
#include "shell/settings.h"
#include "shell/unpacked_file.h"
#include "shell/wait_pointer.h"
#include "view/message_view.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace olv {
namespace {

// Holds its own copy of the name, because rebuilding a list replaces the entries the name came
// from.
struct Choice {
    std::string name;
    std::uint16_t action = 0;
};

// Offers `files` in chooser `templateId` with `preselected` selected;
// nothing when the user cancelled.
std::optional<Choice> chooseFrom(HWND hwnd, ULONG templateId, const FileList& files,
                                 std::uint16_t count, std::uint16_t preselected = 0) {
    MainWindowState& state = mainWindowState();
    FileDialogParams& params = state.fileDialogParams;
    params.config = state.appState->config.get();
    params.selection = count;
    params.preselected = preselected;
    params.files = &files;
    if (chooseFile(hwnd, templateId, params) == 0 || params.selection >= files.size()) {
        return std::nullopt;
    }
    return Choice{files[params.selection].name, params.action};
}

// Looks the record up at each call, since switching configurations replaces it; a reference must
// not be kept across such a switch. Both the application state and its configuration must exist.
const ConfigRecord& config() {
    return *mainWindowState().appState->config;
}

std::vector<std::string> unpackArgs(const std::string& packet) {
    return unpackCommandArgs(config().zipDir.data(), packet, config().workDir.data());
}

// The packet the Unzip dialog offers (selects as it opens) is unpacked while
// the user decides, into files without a name; UnZip of that packet, still
// unchanged, puts them in place.
UnpackAhead unpackOffered(const FileList& packets) {
    return packets.empty() ? UnpackAhead() : UnpackAhead(unpackArgs(packets.front().name));
}

// Notes the message file the packet brought, for the chooser that follows.
UnpackResult unpack(const std::string& packet, UnpackAhead& ahead) {
    WaitPointer wait;
    MainWindowState& state = mainWindowState();
    refreshMessageFileList();
    const MessageFilesBefore before(config().workDir.data(), state.messageFileList,
                                    state.messageFileCount);
    UnpackResult result = ahead.run(unpackArgs(packet));
    refreshMessageFileList();
    const auto unpacked = before.firstUnpacked(state.messageFileList, state.messageFileCount);
    state.unpackedMessageFile = unpacked ? state.messageFileList[*unpacked].name : std::string();
    return result;
}

// The message file the last unpack brought, once; else the first.
std::uint16_t messageFileToOffer() {
    MainWindowState& state = mainWindowState();
    const int found = findFileEntry(state.messageFileList, state.messageFileCount,
                                    std::exchange(state.unpackedMessageFile, {}));
    return found > 0 ? static_cast<std::uint16_t>(found) : 0;
}

// A failed delete is not reported; the rebuilt list shows what is left.
void deleteIn(const char* directory, const std::string& name) {
    // The overload taking an error code reports a failed removal there instead of throwing.
    std::error_code ignored;
    std::filesystem::remove(joinPath(directory, name), ignored);
}

// The file the chooser offers (selects as it opens) is parsed while the user
// decides; Read of that file, still unchanged, takes the parse.
std::string offeredFile(const FileList& files, std::uint16_t offered) {
    return offered < files.size() ? joinPath(config().workDir.data(), files[offered].name)
                                  : std::string{};
}

// Closes the file on show through the usual close (its save question
// included) and opens `name` from the Message Work Directory.
void openChosenMessageFile(HWND hwnd, const std::string& name, MessageFileAhead& ahead) {
    MainWindowState& state = mainWindowState();
    AppState& app = *state.appState;
    int indexWriteError = 0;
    {
        WaitPointer wait;
        state.messageFileLoaded = closeMessageFile(hwnd, app, 0);
        if (state.messageFileLoaded != 0) {
            return; // a text that could not be saved keeps the file on show
        }
        const std::string path = joinPath(config().workDir.data(), name);
        state.messageFileLoaded =
            static_cast<std::int16_t>(openMessageFile(app, path, &indexWriteError, &ahead) != 0);
        if (state.messageFileLoaded != 0) {
            resumeReading(hwnd, rememberedOpenAtFirstNew());
            invalidateHeader(hwnd);
            offerDraft(hwnd, composeContextOf(app)); // once the place to read on is settled
        }
    }
    if (state.messageFileLoaded == 0 && indexWriteError != 0) {
        tellProblem(hwnd, "The message file " + name +
                              " could not be opened: its index could not be written in the "
                              "Message Work Directory: " +
                              failureCause(indexWriteError) + ". Nothing was opened.");
    } else if (state.messageFileLoaded == 0) {
        tellProblem(hwnd, "The message file " + name +
                              " could not be read or holds no message. Nothing was opened.");
    }
}

} // namespace

// Each chooser reads its directory as it opens, so that a file copied in
// while the program runs is offered. The message file chooser follows a
// successful unpack only; a failure is told with its cause.
void unzipPacket(HWND hwnd) {
    refreshPacketList();
    const MainWindowState& state = mainWindowState();
    UnpackAhead ahead = unpackOffered(state.packetList);
    const auto choice = chooseFrom(hwnd, ids::dlg::unzip, state.packetList, state.packetCount);
    if (!choice) {
        return;
    }
    if (choice->action == actionDelete) {
        WaitPointer wait;
        deleteIn(config().zipDir.data(), choice->name);
        refreshPacketList();
        return;
    }
    const UnpackResult result = unpack(choice->name, ahead);
    if (result.succeeded()) {
        WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(ids::menu::openMessageFile), MPVOID);
    } else {
        tellProblem(hwnd, "The packet " + choice->name + " could not be unpacked into " +
                              config().workDir.data() + ": " + result.cause + ".");
    }
}

void openMessageFileCommand(HWND hwnd) {
    refreshMessageFileList();
    MainWindowState& state = mainWindowState();
    const std::uint16_t offered = messageFileToOffer();
    MessageFileAhead ahead(offeredFile(state.messageFileList, offered));
    const auto choice = chooseFrom(hwnd, ids::dlg::messageFile, state.messageFileList,
                                   state.messageFileCount, offered);
    if (!choice) {
        return;
    }
    if (choice->action == actionDelete) {
        WaitPointer wait;
        deleteIn(config().workDir.data(), choice->name);
        refreshMessageFileList();
        return;
    }
    openChosenMessageFile(hwnd, choice->name, ahead);
}

void openPacket(HWND hwnd, const std::string& packet) {
    UnpackAhead nothingAhead;
    const UnpackResult result = unpack(packet, nothingAhead);
    if (!result.succeeded()) {
        tellProblem(hwnd, "The packet " + packet + " could not be unpacked into " +
                              config().workDir.data() + ": " + result.cause + ".");
        return;
    }
    const std::string unpacked = std::exchange(mainWindowState().unpackedMessageFile, {});
    if (unpacked.empty()) {
        WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(ids::menu::openMessageFile), MPVOID);
        return;
    }
    MessageFileAhead none;
    openChosenMessageFile(hwnd, unpacked, none);
}

void closeMessageFileCommand(HWND hwnd) {
    MainWindowState& state = mainWindowState();
    if (state.messageFileLoaded != 0) {
        // A nonzero result means the close did not go through, and the file stays marked as
        // loaded.
        state.messageFileLoaded = closeMessageFile(hwnd, *state.appState, 0);
    }
}

} // namespace olv
