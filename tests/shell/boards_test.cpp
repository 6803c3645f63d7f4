// The Boards window as a user with three boards meets it: two of the board
// format and one QWK, each with its own configuration. A packet copied in
// while the program runs shows at once; the counts follow reading and
// replying; Enter opens a board's newest packet, switching configurations;
// and each board's replies go to its own reply file.
#include "config/config_file.h"
#include "config/dialogs/boards_dialog.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/mbbs/reply_file_reader.h"
#include "engine/qwk/qwk_rep_zip.h"
#include "harbour_session.h"
#include "platform/pm_testhooks.h"
#include "qwk_packet_files.h"
#include "shell/main_window_state.h"
#include "shell/olvanta.h"
#include "view/strip_notice.h"

#include <chrono>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace olv {
namespace {

namespace fs = std::filesystem;
using seam::ContainerRow;
using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;
using test::fileBytes;

enum Column { board, format, packet, date, newCount, personal, replies };

void writeConfig(const fs::path& dir, const std::string& name, const std::string& sub) {
    ConfigRecord config;
    loadConfig(name, config);
    fs::create_directories(dir / sub / "WORKDIRS");
    fs::create_directories(dir / sub / "OUTBOUND");
    setFieldText(config.workDir, (dir / sub / "WORKDIRS").string());
    setFieldText(config.zipDir, (dir / sub / "OUTBOUND").string());
    ASSERT_EQ(saveConfig(config), ConfigSave::written);
}

void writeZip(const fs::path& path, const std::string& name, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(
        qwk::writeRepZip(fd, name, std::vector<unsigned char>(bytes.begin(), bytes.end()), {}));
    ::close(fd);
}

std::string harbourFile() {
    return fileBytes(OLV_FIXTURES_DIR "/engine/HARBOUR.MSG");
}

// The same capture from another board: its name and serial value changed.
std::string lighthouseFile() {
    std::string bytes = harbourFile();
    bytes.replace(bytes.find("Harbour Lights BBS"), 18, "Lighthouse Point");
    bytes.replace(bytes.find("7731-0426"), 9, "8842-1111");
    return bytes;
}

std::string controlDat() {
    return "Harbor Town\r\nPort\r\n555-0100\r\nMary\r\n4242,HARBOR\r\n01-02-2027,10:30:00\r\n"
           "ANN\r\n\r\n0\r\n42\r\n0\r\n0\r\nMain Board\r\n";
}

// OLVTCFG.CFG is the harbour's, empty at start; SECOND.CFG has the
// lighthouse's packet waiting; QWK.CFG a QWK packet.
void writeThreeBoards(const fs::path& dir) {
    writeConfig(dir, "OLVTCFG.CFG", "harbour");
    writeConfig(dir, "SECOND.CFG", "lighthouse");
    writeConfig(dir, "QWK.CFG", "qwk");
    writeZip(dir / "lighthouse" / "OUTBOUND" / "u123@B.ZIP", "LIGHT.MSG", lighthouseFile());
    test::writeQwkPacket(dir / "qwk" / "OUTBOUND" / "HARBOR.QWK", controlDat(),
                         {{0, "1", "ALL", "BOB", "Harbour news", "Boats in\n"},
                          {0, "2", "ANN", "CAROL", "Fish market", "Open late\n"}});
}

std::vector<std::string> column(const std::vector<ContainerRow>& rows, Column c) {
    std::vector<std::string> cells;
    for (const ContainerRow& row : rows) {
        cells.push_back(row.cells.at(static_cast<std::size_t>(c)));
    }
    return cells;
}

int rowOf(const Dialog& d, const std::string& name) {
    const std::vector<std::string> names = column(d.rows(ids::boards::list), board);
    const auto at = std::ranges::find(names, name);
    EXPECT_NE(at, names.end()) << name;
    return static_cast<int>(at - names.begin());
}

// Opens the board `name` with Enter on its row.
auto openRow(const std::string& name) {
    return [name](Dialog& d) {
        d.clickRow(ids::boards::list, rowOf(d, name));
        d.pressKeyOn(ids::boards::list, Key::Enter);
    };
}

void replyWith(ScriptedUser& user, const std::string& text) {
    user.pressButton(ids::view::replyOrSave);
    user.then([text](MainWindow& main) { main.type(ids::view::editorView, text); });
    user.pressButton(ids::view::replyOrSave);
}

// Lets the queue and Qt run until the strip tells of `packet`, or a bound
// that only keeps a broken watch from hanging the test.
bool waitForNotice(HWND client, const std::string& text) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (stripNotice(client).full != text && std::chrono::steady_clock::now() < giveUp) {
        pmTestProcessPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return stripNotice(client).full == text;
}

std::string boardName() {
    return std::string(plainBoardName(mainWindowState().appState->boardName()));
}

TEST(Boards, EveryBoardInOnePlaceOpenedRepliedToAndKeptApart) {
    ScriptedUser user;
    const fs::path dir = user.dir();
    writeThreeBoards(dir);
    const fs::path harbourReplies = dir / "harbour" / "OUTBOUND" / "ID123.POW";
    const fs::path lighthouseReplies = dir / "lighthouse" / "OUTBOUND" / "ID123.POW";

    // 1. Unread packets first; a board never opened is named by its configuration.
    user.chooseMenu(ids::menu::boards);
    user.onDialog(ids::dlg::boards, [&](Dialog& d) {
        const auto rows = d.rows(ids::boards::list);
        EXPECT_EQ(column(rows, board),
                  (std::vector<std::string>{"Harbor Town", "SECOND", "OLVTCFG"}));
        EXPECT_EQ(column(rows, format), (std::vector<std::string>{"QWK", "MBBS", "MBBS"}));
        EXPECT_EQ(column(rows, packet),
                  (std::vector<std::string>{"HARBOR.QWK (new)", "u123@B.ZIP (new)", "none"}));
        EXPECT_EQ(d.accessibleName(ids::boards::list), "Boards");
        d.clickRow(ids::boards::list, 0);
        EXPECT_EQ(d.text(ids::boards::replyPacket),
                  (dir / "qwk" / "OUTBOUND" / "HARBOR.REP").string());
        openRow("SECOND")(d);
    });
    // 2. The lighthouse's packet is unpacked and read; one reply is saved.
    user.then([&](MainWindow&) {
        EXPECT_EQ(boardName(), "Lighthouse Point");
        EXPECT_EQ(std::string(mainWindowState().appState->config->fileName.data()), "SECOND.CFG");
    });
    user.pressButton(ids::view::nextOrTag);
    replyWith(user, "From the lighthouse.");
    // 3. A packet copied into the harbour's directory while running.
    user.then([&](MainWindow& main) {
        writeZip(dir / "harbour" / "OUTBOUND" / "u123@A.ZIP", "HARBOUR.MSG", harbourFile());
        EXPECT_TRUE(waitForNotice(main.hwnd(), "New packet: u123@A.ZIP"));
    });
    // 4. The counts after reading two messages and replying to one; Enter on
    //    the harbour closes the lighthouse's file and opens the new packet.
    user.chooseMenu(ids::menu::boards);
    user.onDialog(ids::dlg::boards, [&](Dialog& d) {
        const auto rows = d.rows(ids::boards::list);
        EXPECT_EQ(column(rows, board),
                  (std::vector<std::string>{"Harbor Town", "OLVTCFG", "Lighthouse Point"}));
        EXPECT_EQ(rows[1].cells[packet], "u123@A.ZIP (new)");
        EXPECT_EQ(rows[2].cells[packet], "u123@B.ZIP");
        EXPECT_EQ(rows[2].cells[newCount], "8");
        EXPECT_EQ(rows[2].cells[personal], "1");
        EXPECT_EQ(rows[2].cells[replies], "1");
        d.clickRow(ids::boards::list, 2);
        EXPECT_EQ(d.text(ids::boards::replyPacket), lighthouseReplies.string());
        openRow("OLVTCFG")(d);
    });
    user.then([&](MainWindow&) { EXPECT_EQ(boardName(), "Harbour Lights BBS"); });
    replyWith(user, "From the harbour.");
    // 5. The QWK row opens its packet, switching configurations; its counts
    //    come from the marks it is read with; a read packet is put away
    //    only on Yes.
    user.chooseMenu(ids::menu::boards);
    user.onDialog(ids::dlg::boards, [&](Dialog& d) {
        const auto rows = d.rows(ids::boards::list);
        EXPECT_EQ(column(rows, replies), (std::vector<std::string>{"0", "1", "1"}));
        openRow("Harbor Town")(d);
    });
    user.then([&](MainWindow&) {
        EXPECT_EQ(boardName(), "Harbor Town");
        EXPECT_EQ(std::string(mainWindowState().appState->config->fileName.data()), "QWK.CFG");
        EXPECT_EQ(test::subjectOnShow(), "Harbour news");
    });
    replyWith(user, "From the QWK board.");
    user.chooseMenu(ids::menu::boards);
    user.onDialog(ids::dlg::boards, [&](Dialog& d) {
        d.clickRow(ids::boards::list, rowOf(d, "Lighthouse Point"));
        d.click(ids::boards::remove); // answered No
        d.settle();
        EXPECT_TRUE(fs::exists(dir / "lighthouse" / "OUTBOUND" / "u123@B.ZIP"));
        d.click(ids::boards::remove); // answered Yes
        d.settle();
        EXPECT_FALSE(fs::exists(dir / "lighthouse" / "OUTBOUND" / "u123@B.ZIP"));
        EXPECT_EQ(d.rows(ids::boards::list)[static_cast<std::size_t>(rowOf(d, "Lighthouse Point"))]
                      .cells[packet],
                  "none");
        d.click(ids::cancel);
    });
    user.chooseMenu(ids::menu::boards);
    user.onDialog(ids::dlg::boards, [&](Dialog& d) {
        const auto row =
            d.rows(ids::boards::list)[static_cast<std::size_t>(rowOf(d, "Harbor Town"))];
        EXPECT_EQ(row.cells[newCount], "1") << "one of its two messages read";
        EXPECT_EQ(row.cells[personal], "1") << "the unread one is written to ANN";
        EXPECT_EQ(row.cells[replies], "1");
        d.click(ids::cancel);
    });
    user.answer(MBID_NO).answer(MBID_YES);
    user.then([&](MainWindow&) { EXPECT_EQ(boardName(), "Harbor Town"); });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);

    ASSERT_EQ(user.messageBoxes().size(), 2u);
    EXPECT_EQ(user.messageBoxes()[0].style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    // Each board's replies in its own file, under its own header.
    const std::string harbour = fileBytes(harbourReplies);
    const std::string lighthouse = fileBytes(lighthouseReplies);
    EXPECT_NE(harbour.find("Harbour Lights BBS"), std::string::npos);
    EXPECT_NE(harbour.find("From the harbour."), std::string::npos);
    EXPECT_EQ(harbour.find("From the lighthouse."), std::string::npos);
    EXPECT_NE(lighthouse.find("Lighthouse Point"), std::string::npos);
    EXPECT_NE(lighthouse.find("From the lighthouse."), std::string::npos);
    EXPECT_EQ(lighthouse.find("From the harbour."), std::string::npos);
    const std::string qwkReplies = fileBytes(dir / "qwk" / "OUTBOUND" / "HARBOR.REP");
    EXPECT_FALSE(qwkReplies.empty()) << "the QWK board's reply went to its own .REP";
    EXPECT_EQ(harbour.find("From the QWK board."), std::string::npos);
}

} // namespace
} // namespace olv

namespace olv {
namespace {

// The Unzip dialog that is up when a packet arrives offers it at once, and
// the file selected stays selected, so a choice still names the file shown.
TEST(Boards, APacketArrivingWhileTheUnzipDialogIsUpIsOfferedThere) {
    ScriptedUser user;
    const fs::path dir = user.dir();
    writeConfig(dir, "OLVTCFG.CFG", "harbour");
    const fs::path outbound = dir / "harbour" / "OUTBOUND";
    writeZip(outbound / "u123@B.ZIP", "HARBOUR.MSG", harbourFile());
    user.onDialog(ids::dlg::unzip, [&](Dialog& d) {
        EXPECT_EQ(d.items(ids::fileChooser::files), std::vector<std::string>{"u123@B.ZIP"});
        writeZip(outbound / "u123@A.ZIP", "HARBOUR.MSG", harbourFile());
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (d.items(ids::fileChooser::files).size() < 2 &&
               std::chrono::steady_clock::now() < giveUp) {
            pmTestProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const std::vector<std::string> items = d.items(ids::fileChooser::files);
        ASSERT_EQ(items.size(), 2u);
        const int selected = d.selection(ids::fileChooser::files);
        ASSERT_GE(selected, 0);
        EXPECT_EQ(items[static_cast<std::size_t>(selected)], "u123@B.ZIP");
        d.click(ids::fileChooser::remove); // deletes the file the list shows selected
    });
    user.then([&](MainWindow&) {
        EXPECT_FALSE(fs::exists(outbound / "u123@B.ZIP"));
        EXPECT_TRUE(fs::exists(outbound / "u123@A.ZIP"));
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

} // namespace
} // namespace olv
