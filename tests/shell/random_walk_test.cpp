// A seeded random walk through the whole program: keys, view buttons, menu
// commands and whatever answer a dialog or box allows, in every mode, with
// the files on disk (reply files, configurations, marks, settings, the word
// list, kept files) and the availability of the command just run checked
// after each step. A walk is the same for the same seed, so a failure names
// the seed and the step: keep only that seed in `seeds` to replay it.
#include "common/own_file.h"
#include "compose/editing_state.h"
#include "compose/spelling_session.h"
#include "config/config_layout.h"
#include "engine/marks/marks_file.h"
#include "engine/mbbs/reply_file_reader.h"
#include "harbour_session.h"
#include "qwk_packet_files.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"
#include "shell/olvanta.h"
#include "shell/settings.h"
#include "spelling/dictionaries.h"
#include "spelling/personal_words.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace olv {
namespace {

namespace fs = std::filesystem;
using seam::ControlInfo;
using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::MessageBoxRecord;
using seam::ScriptedUser;

constexpr std::array<unsigned, 4> seeds = {1, 17, 4242, 90210};
constexpr int stepsPerSeed = 120;
constexpr int actionsPerDialog = 6;

// Words to type, some with the board's accented letters and a line end.
constexpr std::array<const char*, 8> words = {
    "tide ", "harbour\n", "caf\x82 ", "re: ", "\xc4\xc4\xc4 ", ">quoted\n", "x", "ferry ",
};

// The view buttons and the Message pull-down's commands of the buttons.
constexpr std::array<USHORT, 11> viewButtons = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12};

// What one main-window step was, for the availability check.
struct Step {
    std::string what;
    int button = -1; // the view button it runs, or -1
    // What the button must do for a menu command to run; none for a press of
    // the button itself, which runs whatever the table says but alarm.
    ButtonCommand runs = ButtonCommand::none;
};

class RandomWalk {
public:
    RandomWalk(ScriptedUser& user, unsigned seed) : user_(user), seed_(seed), random_(seed) {}

    // Handles any dialog: a few random actions, then Escape, the close box
    // and OK until it is gone.
    void playDialog(Dialog& dialog) {
        for (int i = 0; i < actionsPerDialog && dialog.exists(); ++i) {
            actOn(dialog);
            dialog.settle();
        }
        leave(dialog);
    }

    // Any answer the box's buttons allow; once the walk ends, the one that
    // lets the program end.
    ULONG answerBox(const MessageBoxRecord& box) {
        const std::vector<ULONG> answers = answersOf(box.style);
        if (ending_) {
            return answers.size() > 1 ? answers[1] : answers[0];
        }
        return answers[pick(answers.size())];
    }

    // Cancel, or a file of the scratch directory in one of the offered types.
    ULONG answerFileChooser(FILECHOOSER& chooser) {
        if (pick(2) == 0) {
            return DID_CANCEL;
        }
        chooser.fullFile = (user_.dir() / ("kept-" + std::to_string(pick(3)) + ".txt")).string();
        chooser.type = chooser.types.empty() ? 0 : static_cast<ULONG>(pick(chooser.types.size()));
        return DID_OK;
    }

    // Cancel, or the pages into a PDF file instead of a printer.
    ULONG answerPrintChooser(PRINTCHOOSER& chooser, std::string& pdfFile) {
        if (pick(2) == 0) {
            return DID_CANCEL;
        }
        chooser.preview = FALSE;
        pdfFile = (user_.dir() / "printed.pdf").string();
        return DID_OK;
    }

    // Any item of a context menu, or none.
    int answerMenu(const std::vector<std::string>& items) {
        const int chosen = static_cast<int>(pick(items.size() + 1)) - 1;
        return chosen >= 0 && items[static_cast<std::size_t>(chosen)].empty() ? -1 : chosen;
    }

    // Cancel, or a size of the font offered.
    ULONG answerFont(std::string& fontNameSize) {
        if (pick(2) == 0 || fontNameSize.find('.') == std::string::npos) {
            return DID_CANCEL;
        }
        fontNameSize = std::to_string(8 + pick(8)) + fontNameSize.substr(fontNameSize.find('.'));
        return DID_OK;
    }

    // One main-window step and the checks after it; false once ended.
    bool step(MainWindow& main) {
        if (failed_) {
            return false;
        }
        if (steps_ == stepsPerSeed) {
            ending_ = true;
        }
        if (ending_) {
            return endProgram(main);
        }
        const ViewMode before = viewMode(editingState());
        const std::size_t alarms = user_.alarms().size();
        const std::size_t boxes = user_.messageBoxes().size();
        const std::size_t dialogs = user_.dialogsShown().size();
        const Step done = actOn(main);
        main.settle();
        ++steps_;
        checkFiles(done);
        checkAvailability(done, before, alarms, boxes, dialogs);
        return true;
    }

private:
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    template <typename T, std::size_t N>
    const T& pickOf(const std::array<T, N>& from) {
        return from[pick(N)];
    }

    Step actOn(MainWindow& main) {
        switch (pick(10)) {
        case 0:
        case 1:
        case 2: {
            const USHORT id = pickOf(viewButtons);
            if (!main.enabled(id) || !main.visible(id)) {
                return {"a hidden or disabled button " + std::to_string(id)};
            }
            main.click(id);
            return {"button " + std::to_string(id), id};
        }
        case 3:
        case 4:
        case 5: {
            const std::vector<USHORT> commands = main.menuCommands();
            const USHORT id = commands[pick(commands.size())];
            if (id == ids::menu::exit) {
                return {"not the exit command"};
            }
            main.chooseMenu(id);
            return menuStep(id);
        }
        case 6:
        case 7: {
            const char* word = pickOf(words);
            if (main.visible(ids::view::editorView)) {
                main.type(ids::view::editorView, word);
            }
            return {std::string("typing \"") + word + "\""};
        }
        case 8: {
            constexpr std::array<char, 9> letters = {'r', 'o', 's', 'q', 't', 'w', 'k', 'f', 'g'};
            const char letter = pickOf(letters);
            main.pressAccelerator(AF_CHAR | AF_CONTROL, static_cast<USHORT>(letter));
            return {std::string("Ctrl+") + letter};
        }
        default: {
            constexpr std::array<Key, 5> keys = {Key::Enter, Key::Escape, Key::Tab, Key::Space,
                                                 Key::Down};
            main.pressKey(pickOf(keys));
            return {"a key"};
        }
        }
    }

    void actOn(Dialog& dialog) {
        std::vector<ControlInfo> usable;
        for (const ControlInfo& control : dialog.controls()) {
            if (control.enabled && control.visible) {
                usable.push_back(control);
            }
        }
        if (usable.empty() || pick(6) == 0) {
            dialog.pressKey(pick(2) ? Key::Enter : Key::Escape);
            return;
        }
        const ControlInfo& control = usable[pick(usable.size())];
        if (control.list && !dialog.items(control.id).empty()) {
            dialog.selectItem(control.id, static_cast<int>(pick(dialog.items(control.id).size())));
        } else if (control.typable && dialog.templateId() != ids::dlg::directories) {
            // The directories stay as they are: a typed one could leave the
            // first run's dialog, which has no Cancel, with no way out.
            dialog.type(control.id, pickOf(words));
        } else if (control.pressable) {
            dialog.click(control.id);
        }
    }

    void leave(Dialog& dialog) {
        for (int attempt = 0; attempt < 3 && dialog.exists(); ++attempt) {
            if (attempt == 0) {
                dialog.pressKey(Key::Escape);
            } else if (attempt == 1) {
                dialog.close();
            } else {
                clickEnding(dialog);
            }
            dialog.settle();
        }
    }

    // OK, or Cancel where a dialog has no OK.
    static void clickEnding(Dialog& dialog) {
        for (const USHORT id : {ids::ok, ids::cancel}) {
            for (const ControlInfo& control : dialog.controls()) {
                if (control.id == id && control.pressable && control.enabled) {
                    dialog.click(id);
                    return;
                }
            }
        }
    }

    bool endProgram(MainWindow& main) {
        if (++endings_ > 5) {
            report("the program does not end");
            return false;
        }
        main.pressKey(Key::F3);
        return true;
    }

    // A button's command from the Message pull-down runs only where the
    // button would do that command: the reading one under its reading name,
    // the writing one under its writing name.
    static Step menuStep(USHORT id) {
        Step step{"menu command " + std::to_string(id)};
        if (id >= ids::menu::jumpBySubject && id <= ids::menu::conference) {
            step.button = id - ids::menu::jumpBySubject;
            step.runs = commandFor(static_cast<std::uint16_t>(step.button), ViewMode::reading);
        } else if (id >= ids::menu::showAnswered && id <= ids::menu::quit) {
            step.button = id - ids::menu::showAnswered + ids::view::previousOrToggle;
            step.runs = commandFor(static_cast<std::uint16_t>(step.button), ViewMode::replying);
        }
        return step;
    }

    static std::vector<ULONG> answersOf(ULONG style) {
        switch (style & 0x000F) {
        case MB_OKCANCEL:
            return {MBID_OK, MBID_CANCEL};
        case MB_YESNO:
            return {MBID_YES, MBID_NO};
        case MB_YESNOCANCEL:
            return {MBID_YES, MBID_NO, MBID_CANCEL};
        default:
            return {MBID_OK};
        }
    }

    // Every reply file is a header and whole blocks; every configuration
    // file is complete; the marks file decodes, OLVANTA.INI loads, and the
    // word list and the kept files read back.
    void checkFiles(const Step& done) {
        for (const auto& entry : fs::recursive_directory_iterator(user_.dir())) {
            if (const std::string problem = fileProblem(entry.path()); !problem.empty()) {
                report(done.what + " left " + entry.path().filename().string() + " " + problem);
            }
        }
    }

    // What is wrong with the file at `path`; empty when it is whole or is
    // no file of ours or the board's.
    static std::string fileProblem(const fs::path& path) {
        const std::string name = path.filename().string();
        const std::string extension = path.extension().string();
        if (extension == ".POW" || extension == ".pow") {
            ReplyFileImage image;
            return readReplyFile(path.string(), image) == ReplyRead::read
                       ? ""
                       : "not a header and whole blocks";
        }
        if (extension == ".CFG" || extension == ".cfg") {
            const std::string bytes = test::fileBytes(path);
            ConfigRecord record;
            const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
            return decodeConfig({data, bytes.size()}, record) == ConfigLayout::Complete
                       ? ""
                       : "not a whole configuration";
        }
        if (extension == ".MRK") {
            return marksProblem(path);
        }
        if (name == settingsFileName) {
            return settingsProblem(path);
        }
        if (name == spelling::personalWordsName) {
            return wordListProblem(path);
        }
        if (name.starts_with("kept-")) {
            return readsBack(path) ? "" : "not readable";
        }
        return {};
    }

    static std::string marksProblem(const fs::path& path) {
        std::vector<unsigned char> bytes;
        int error = 0;
        mode_t wrongKind = 0;
        if (readMarksFile(path.string(), bytes, error, wrongKind) != MarksRead::read) {
            return "not readable as marks";
        }
        MarksImage image;
        return decodeMarks(bytes, image) == MarksDecode::decoded ? "" : "not a whole marks file";
    }

    // The profile opens without an error, and every line of it is a
    // section or a key and its value.
    static std::string settingsProblem(const fs::path& path) {
        const HINI hini = PrfOpenProfile(0, path.c_str());
        ULONG fileType = 0;
        const LONG error = PrfQueryProfileError(hini, &fileType);
        PrfCloseProfile(hini);
        if (error != 0 || fileType != 0) {
            return "not loadable as settings";
        }
        std::istringstream lines(test::fileBytes(path));
        for (std::string line; std::getline(lines, line);) {
            const bool section = line.starts_with('[') && line.ends_with(']');
            if (!line.empty() && !section && line.find('=') == std::string::npos) {
                return "holding the line \"" + line + "\", no setting";
            }
        }
        return {};
    }

    // Read without a problem, each word a line of its own.
    static std::string wordListProblem(const fs::path& path) {
        const spelling::PersonalWords words(path.parent_path().string(), path.filename().string());
        const std::string bytes = test::fileBytes(path);
        if (!words.problem().empty() || (!bytes.empty() && bytes.back() != '\n')) {
            return "not a word list";
        }
        return std::count(bytes.begin(), bytes.end(), '\n') ==
                       static_cast<std::ptrdiff_t>(words.words().size())
                   ? ""
                   : "holding other lines than one word each";
    }

    static bool readsBack(const fs::path& path) {
        OwnFile file = openOwnFile(path.string(), O_RDONLY);
        std::string bytes;
        return file.open() && readUpTo(file.fd.get(), bytes) == 0 &&
               bytes.size() == fs::file_size(path);
    }

    // A command the mode refuses sounds the alarm once and does nothing else.
    void checkAvailability(const Step& done, ViewMode before, std::size_t alarms, std::size_t boxes,
                           std::size_t dialogs) {
        if (done.button < 0) {
            return;
        }
        const ButtonCommand command = commandFor(static_cast<std::uint16_t>(done.button), before);
        if (done.runs == ButtonCommand::none ? command != ButtonCommand::alarm
                                             : command == done.runs) {
            return;
        }
        if (user_.alarms().size() != alarms + 1 || viewMode(editingState()) != before ||
            user_.messageBoxes().size() != boxes || user_.dialogsShown().size() != dialogs) {
            report(done.what + " is refused in this mode but did more than sound the alarm");
        }
    }

    void report(const std::string& why) {
        ADD_FAILURE() << "seed " << seed_ << ", step " << steps_ << ": " << why;
        failed_ = true;
    }

    ScriptedUser& user_;
    unsigned seed_;
    std::mt19937 random_;
    int steps_ = 0;
    int endings_ = 0;
    bool ending_ = false;
    bool failed_ = false;
};

// The tiny dictionary of the fixtures, so that the words typed are
// misspelled whatever is installed and the context menu can add them.
class DictionaryOfFixtures {
public:
    DictionaryOfFixtures() { setDictionaryDirectory(OLV_FIXTURES_DIR "/spelling"); }
    ~DictionaryOfFixtures() { setDictionaryDirectory(spelling::systemDictionaryDirectory); }
    DictionaryOfFixtures(const DictionaryOfFixtures&) = delete;
    DictionaryOfFixtures& operator=(const DictionaryOfFixtures&) = delete;
};

const std::string qwkControl = "Harbor Town\r\nPort\r\n555-0100\r\nMary Sysop\r\n4242,HARBOR\r\n"
                               "01-02-2027,10:30:00\r\nANN READER\r\n\r\n0\r\n3\r\n1\r\n"
                               "0\r\nMain Board\r\n7\r\nHarbour Talk\r\n";

TEST(RandomWalk, EveryStepKeepsTheFilesWholeAndTheTableTrue) {
    const DictionaryOfFixtures dictionary;
    int qwkOpened = 0;
    for (const unsigned seed : seeds) {
        ScriptedUser user;
        test::configure(user.dir());
        fs::copy_file(OLV_FIXTURES_DIR "/engine/HARBOUR.MSG",
                      user.dir() / "WORKDIRS" / "HARBOUR.MSG");
        fs::copy_file(OLV_SOURCE_DIR "/samples/u123@A.ZIP", user.dir() / "OUTBOUND" / "u123@A.ZIP");
        // A QWK packet beside it, which File > Open QWK Packet... takes up.
        test::writeQwkPacket(user.dir() / "OUTBOUND" / "HARBOR.QWK", qwkControl,
                             {{0, "1", "ALL", "BOB", "Welcome aboard", "Hello all\n"},
                              {0, "2", "ANN READER", "CAROL", "For you", "Only for Ann\n", '*'},
                              {7, "3", "ALL", "DAVE", "Tides", "High at noon\n"}});
        std::ofstream(user.dir() / std::string(spelling::personalWordsName)) << "harbour\nferry\n";
        RandomWalk walk(user, seed);
        user.otherDialogs([&walk](Dialog& d) { walk.playDialog(d); })
            .otherBoxes([&walk](const MessageBoxRecord& box) { return walk.answerBox(box); })
            .whileIdle([&walk](MainWindow& main) { return walk.step(main); })
            .otherChoosers(
                [&walk](FILECHOOSER& chooser) { return walk.answerFileChooser(chooser); },
                [&walk](PRINTCHOOSER& chooser, std::string& pdf) {
                    return walk.answerPrintChooser(chooser, pdf);
                })
            .otherMenus(
                [&walk](const std::vector<std::string>& items) { return walk.answerMenu(items); },
                [&walk](std::string& font) { return walk.answerFont(font); });
        user.run(olvantaMain, std::chrono::seconds(240));
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "replay: seed " << seed;
            return;
        }
        qwkOpened += fs::exists(user.dir() / "WORKDIRS" / "QWK-HARBOR") ? 1 : 0;
    }
    EXPECT_GT(qwkOpened, 0) << "no walk went through the QWK packet";
}

} // namespace
} // namespace olv
