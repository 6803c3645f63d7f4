// The Boards window and the packet watch. The boards are listed afresh from
// the disk each time (the configurations, their packets, marks and reply
// packets), so what another copy of the program did shows too. Opening a
// board loads its configuration when another one is loaded, after the
// message file on show is closed through the usual close.
#include "shell/board_commands.h"

#include "common/failure_cause.h"
#include "common/join_path.h"
#include "common/letter_case.h"
#include "compose/problem_box.h"
#include "config/config_directories.h"
#include "config/config_record.h"
#include "config/dialogs/boards_dialog.h"
#include "config/dialogs/file_chooser_dialog.h"
#include "engine/boards/board_list.h"
#include "engine/boards/capture_summary.h"
#include "engine/boards/packet_names.h"
#include "engine/marks/loaded_marks.h"
#include "engine/marks/message_identity.h"
#include "engine/message_marks.h"
#include "engine/session.h"
#include "shell/configuration_commands.h"
#include "shell/file_commands.h"
#include "shell/file_lists.h"
#include "shell/main_window_state.h"
#include "shell/marks_session.h"
#include "shell/message_file_open_close.h"
#include "shell/qwk_commands.h"
#include "view/message_view.h"
#include "view/strip_notice.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace olv {
namespace {

// A packet still being copied in changes its directory many times a second.
constexpr ULONG settleMilliseconds = 300;

// The packets last seen in each watched directory, and the Boards window's
// parameters while it is open.
struct PacketWatch {
    std::map<std::string, std::set<std::string>> packets;
    BoardsDialogParams* boardsWindow = nullptr;
};

PacketWatch& packetWatch() {
    static PacketWatch watch;
    return watch;
}

bool isPacketName(std::string_view name) {
    return isBoardPacketName(name) || isQwkPacketName(name);
}

std::vector<BoardPlace> boardPlaces() {
    std::vector<BoardPlace> places;
    for (const ConfigDirectories& config : readConfigDirectories()) {
        places.push_back({config.fileName, config.mainDir.empty() ? "." : config.mainDir,
                          config.workDir, config.zipDir});
    }
    return places;
}

std::set<std::string> packetsIn(const std::string& directory) {
    std::set<std::string> names;
    for (const DatedFile& file : datedFiles(directory, isPacketName)) {
        names.insert(file.name);
    }
    return names;
}

std::string putAway(const BoardSummary& board) {
    const std::string path = joinPath(board.packetDir, board.newestPacket);
    if (std::remove(path.c_str()) != 0) {
        return "The packet " + board.newestPacket +
               " could not be deleted: " + failureCause(errno) + ".";
    }
    return {};
}

bool isLoadedConfig(const std::string& configFile) {
    const AppState& app = *mainWindowState().appState;
    return app.config && equalIgnoringCase(app.config->fileName.data(), configFile);
}

// The message file on show is closed first, through the usual close; when
// that keeps it (a text that could not be saved), nothing else happens.
void openBoard(HWND hwnd, const BoardSummary& board) {
    MainWindowState& state = mainWindowState();
    if (!isLoadedConfig(board.configFile)) {
        state.messageFileLoaded = closeMessageFile(hwnd, *state.appState, 0);
        if (state.messageFileLoaded != 0) {
            return;
        }
        loadConfiguration(hwnd, board.configFile);
        invalidateHeader(hwnd);
    }
    if (board.format == BoardFormat::qwk) {
        openQwkPacket(hwnd, board.newestPacket);
    } else {
        openPacket(hwnd, board.newestPacket);
    }
}

void tellArrived(HWND hwnd, const std::vector<std::string>& arrived) {
    std::string names;
    for (const std::string& name : arrived) {
        names += (names.empty() ? "" : ", ") + name;
    }
    showStripNotice(hwnd, {"New packet: " + names, "New: " + names});
    invalidateHeader(hwnd);
}

} // namespace

void showBoardsCommand(HWND hwnd) {
    saveChangedMarks(); // the counts read the marks file: it shows what was read here
    BoardsDialogParams params;
    params.relist = [] { return listBoards(boardPlaces()); };
    params.boards = params.relist();
    params.putAway = putAway;
    packetWatch().boardsWindow = &params;
    const ULONG chosen = showBoards(hwnd, params);
    packetWatch().boardsWindow = nullptr;
    if (chosen != 0 && params.chosen < params.boards.size()) {
        openBoard(hwnd, params.boards[params.chosen]);
    }
    watchPacketDirectories(hwnd); // a configuration may have come or gone meanwhile
}

void watchPacketDirectories(HWND hwnd) {
    PacketWatch& watch = packetWatch();
    std::vector<std::string> directories;
    std::map<std::string, std::set<std::string>> packets;
    for (const BoardPlace& place : boardPlaces()) {
        directories.push_back(place.zipDir);
        packets[place.zipDir] = packetsIn(place.zipDir);
    }
    watch.packets = std::move(packets);
    WinWatchDirectories(hwnd, WM_PACKETSCHANGED, settleMilliseconds, directories);
}

void packetDirectoriesChanged(HWND hwnd) {
    PacketWatch& watch = packetWatch();
    std::vector<std::string> arrived;
    for (auto& [directory, known] : watch.packets) {
        std::set<std::string> now = packetsIn(directory);
        std::set_difference(now.begin(), now.end(), known.begin(), known.end(),
                            std::back_inserter(arrived));
        known = std::move(now);
    }
    refreshPacketList();
    const FileDialogParams& chooser = mainWindowState().fileDialogParams;
    if (chooser.window != nullptr && chooser.files == &mainWindowState().packetList) {
        WinSendMsg(chooser.window, WM_FILESCHANGED, MPVOID, MPVOID); // the Unzip dialog is up
    }
    if (!arrived.empty()) {
        tellArrived(hwnd, arrived);
    }
    if (watch.boardsWindow != nullptr && watch.boardsWindow->window != nullptr) {
        WinSendMsg(watch.boardsWindow->window, WM_BOARDSCHANGED, MPVOID, MPVOID);
    }
}

void recordCaptureSummary(const AppState& app) {
    Session* session = publishedSession();
    if (session == nullptr || !marksOpen(session->marks())) {
        return;
    }
    const PacketReader& packet = session->packet();
    // The keys the marks' open already made: no header is read again.
    CaptureSummary summary{loadedKeys(session->marks()),
                           loadedKeys(session->marks(), markPersonal)};
    const std::string directory = app.config && app.config->mainDir[0] != '\0'
                                      ? std::string(app.config->mainDir.data())
                                      : std::string(".");
    // The counts are an aid: without the summary the Boards window shows none.
    (void)writeCaptureSummary(directory, packet.boardKey(), std::move(summary));
}

} // namespace olv
