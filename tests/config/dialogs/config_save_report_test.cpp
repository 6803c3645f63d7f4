// A configuration save that fails or is refused is told, naming the file and
// the cause, and the change stays in memory: played through the directories
// dialog, whose OK saves.
#include "common/field_text.h"
#include "config/config_file.h"
#include "config/dialogs/config_save_report.h"
#include "config/dialogs/directories_dialog.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace olv::seam;
namespace item = olv::ids::directories;

// A new configuration of the scratch directory whose directories exist.
void makeConfig(const fs::path& dir, olv::ConfigRecord& config) {
    olv::loadConfig("TEST.CFG", config);
    fs::create_directories(dir / "WORKDIRS");
    // Also the new work directory that the failing-save test types in.
    fs::create_directories(dir / "OUTBOUND");
}

TEST(ConfigSaveReport, AFailedOrRefusedSaveIsToldAndTheChangeKept) {
    struct Case {
        const char* rule;
        // Runs after makeConfig, so each case starts from a good configuration and breaks one
        // thing in it.
        std::function<void(const fs::path&, olv::ConfigRecord&)> spoil;
        const char* cause;
    };
    const Case cases[] = {
        {"a main directory that is a file cannot hold the configuration",
         [](const fs::path& dir, olv::ConfigRecord& config) {
             // The temporary stream closes at the end of this statement, so the file is there
             // before the record names it. TEST.CFG would then have to lie below a regular file,
             // which no file system call can create.
             std::ofstream(dir / "blocker") << "x";
             olv::setFieldText(config.mainDir, (dir / "blocker").string());
         },
         "The file could not be written"},
        {"a configuration that could not be read is never written over",
         [](const fs::path&, olv::ConfigRecord& config) { config.savesRefused = true; },
         "could not be read when it was loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ScriptedUser user;
        olv::ConfigRecord config;
        makeConfig(user.dir(), config);
        c.spoil(user.dir(), config);
        // Taken after the spoiling step, since the message has to name the path that was really
        // tried, and kept as a string of its own for the comparison below.
        const std::string mainDir(olv::fieldText(config.mainDir));
        const std::string newWorkDir = (user.dir() / "OUTBOUND").string();
        // The last check of the loop reads `config`, so the dialog has to work on this record and
        // not on a copy.
        olv::DirectoriesParams params{config, false};
        user.onDialog(olv::ids::dlg::directories, [&](Dialog& d) {
            d.replaceText(item::workDir, newWorkDir);
            d.click(olv::ids::ok);
        });
        user.answer(MBID_OK);
        // The result is 1 although nothing was saved: OK still closes the dialog, and the message
        // box is the only sign of the failure.
        EXPECT_EQ(user.runDialog(HWND_DESKTOP, olv::DirectoriesDlgProc, NULLHANDLE,
                                 olv::ids::dlg::directories, &params),
                  1u);
        // Fatal, because the next line takes the first box and there may be none.
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        const MessageBoxRecord& box = user.messageBoxes()[0];
        EXPECT_NE(box.text.find(mainDir + "/TEST.CFG"), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(c.cause), std::string::npos) << box.text;
        EXPECT_EQ(box.title, "Olvanta Version 1.13");
        EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(box.ownerId, olv::ids::dlg::directories);
        EXPECT_EQ(olv::fieldText(config.workDir), newWorkDir) << "the change stays in memory";
    }
}

// Asks for the wording directly, without a dialog, so errors that are hard to provoke on a real
// disk can be covered.
TEST(ConfigSaveReport, EachCauseIsToldInPlainWords) {
    using olv::ConfigSave;
    struct Case {
        olv::ConfigSaveResult result; // the outcome, and the errno of a failure
        const char* words;
    };
    // A full disk and an exhausted quota share one wording, as do EACCES and EPERM. ENOTDIR and
    // EIO have none of their own and show the C library's text, so those two rows depend on its
    // English messages. The refusal rows carry no errno, because there the outcome alone decides
    // the words.
    const Case cases[] = {
        {{ConfigSave::failed, ENOSPC}, "could not be written: the disk is full."},
        {{ConfigSave::failed, EDQUOT}, "could not be written: the disk is full."},
        {{ConfigSave::failed, EACCES}, "could not be written: there is no permission to write"},
        {{ConfigSave::failed, EPERM}, "could not be written: there is no permission to write"},
        {{ConfigSave::failed, EROFS}, "could not be written: the file system is read-only."},
        {{ConfigSave::failed, ENOENT}, "could not be written: the directory is missing."},
        {{ConfigSave::failed, ENOTDIR}, "could not be written: Not a directory."}, // strerror
        {{ConfigSave::failed, EIO}, "could not be written: Input/output error."},
        // One row per refusal rule.
        {{ConfigSave::refusedUnreadable}, "could not be read when it was loaded"},
        {{ConfigSave::refusedName}, "not a plain file name"},
        {{ConfigSave::refusedPathLength}, "longer than 255 characters"},
        {{ConfigSave::refusedHeldElsewhere}, "is open in another Olvanta"},
        {{ConfigSave::refusedChangedElsewhere}, "Another Olvanta has saved the file since"},
    };
    for (const Case& c : cases) {
        const std::string cause = olv::configSaveCause(c.result);
        // A row holds just the telling part of a sentence, so the text around it can change
        // without breaking the test.
        EXPECT_NE(cause.find(c.words), std::string::npos) << cause;
        EXPECT_EQ(cause.find("may be"), std::string::npos) << "no guessed cause: " << cause;
    }
}

TEST(ConfigSaveReport, AGoodSaveSaysNothing) {
    ScriptedUser user;
    olv::ConfigRecord config;
    makeConfig(user.dir(), config);
    olv::DirectoriesParams params{config, false};
    // OK is pressed with nothing changed and the file is still written, as the size check below
    // requires. No answer is queued, since no box is expected.
    user.onDialog(olv::ids::dlg::directories, [](Dialog& d) { d.click(olv::ids::ok); });
    user.runDialog(HWND_DESKTOP, olv::DirectoriesDlgProc, NULLHANDLE, olv::ids::dlg::directories,
                   &params);
    EXPECT_TRUE(user.messageBoxes().empty());
    // file_size throws when the file is missing, so this also fails if the save was silently
    // skipped.
    EXPECT_EQ(fs::file_size(user.dir() / "TEST.CFG"), 1634u);
}

} // namespace
