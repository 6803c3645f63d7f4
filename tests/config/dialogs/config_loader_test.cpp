// The configuration loader through its real widgets: the name rule of a
// typed name as a table, Load, Load New and Delete with their refusals, and
// Cancel.
#include "config/dialogs/config_loader_dialog.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using namespace olv::seam;
namespace item = olv::ids::loader;

// Each test fills a record, queues an answer for every message box it expects, and runs the real
// dialog procedure with a script that plays the user. The record works in both directions: on
// entry `selection` is the number of files and `action` the position of the loaded one, on return
// they are the chosen position and the action to carry out. A run gives 1 when the dialog hands
// back a decision and 0 when it is cancelled, and the tests check that result together with the
// record and the boxes shown.
const olv::FileList threeConfigs{{"OLVTCFG.CFG"}, {"board.cfg"}, {"Home.CFG"}};

// The record as the main window fills it; `loaded` is currentConfig.
olv::FileDialogParams paramsFor(const olv::FileList& files, std::uint16_t loaded) {
    olv::FileDialogParams params;
    // With three files this starts at 3, one past the last position, so a test can tell an
    // untouched field from a chosen one.
    params.selection = static_cast<std::uint16_t>(files.size());
    params.action = loaded;
    // Only the address is kept, so the list must outlive the record; the tests declare it first or
    // use the constant above.
    params.files = &files;
    return params;
}

ULONG runLoader(ScriptedUser& user, olv::FileDialogParams& params,
                std::function<void(Dialog&)> script) {
    // The script has to be registered before the run, because runDialog returns only with the
    // dialog's result.
    user.onDialog(olv::ids::dlg::configLoader, std::move(script));
    return user.runDialog(HWND_DESKTOP, olv::ConfigLoaderDlgProc, NULLHANDLE,
                          olv::ids::dlg::configLoader, &params);
}

// Each refusal is the same box, owned by the loader, and the dialog stays.
void expectRefusals(const ScriptedUser& user, std::size_t count) {
    // A fatal check leaves only this helper; the calling test goes on with its own checks.
    ASSERT_EQ(user.messageBoxes().size(), count);
    for (const MessageBoxRecord& box : user.messageBoxes()) {
        EXPECT_EQ(box.text, "Invalid Operation or Selection");
        EXPECT_EQ(box.title, "Configuration Loader Message");
        EXPECT_EQ(box.style, MB_OK);
        EXPECT_EQ(box.ownerId, olv::ids::dlg::configLoader);
    }
}

// Presses `button`, checks the dialog is still up, then cancels.
void pressAndStay(Dialog& d, ULONG button) {
    d.click(button);
    d.settle();
    EXPECT_TRUE(d.exists());
    // The refusal left the dialog open, so the script has to end it; this is why the callers
    // expect a result of 0.
    d.click(olv::ids::cancel);
}

// The list is empty in every case, so no name can be refused for being listed already and the
// outcome depends on the name rule alone.
TEST(ConfigLoader, TheNameRuleTurnsTheTypedTextIntoTheNewName) {
    struct Case {
        const char* typed;
        std::optional<std::string> name; // nothing: refused
        const char* rule;
        bool pasted = false; // a control character cannot be typed
    };
    // "myconfiguration" has no point and keeps its first eight characters, while "abcdefghij.x"
    // keeps all ten before the point and ends up 14 characters long with .CFG. "ok.x/y" would give
    // a harmless ok.CFG if it were cut first, so its row shows that the separator check covers the
    // whole typed text.
    const Case cases[] = {
        {"", std::nullopt, "an empty field gives no name"},
        {"abc.txt", "abc.CFG", "the text is cut at its point"},
        {"myconfiguration", "myconfig.CFG", "without a point, eight characters are kept"},
        {"abcdefghij.x", "abcdefghij.CFG", "the whole name, not cut to twelve"},
        {"a/b", std::nullopt, "a path separator is refused"},
        {".", std::nullopt, "nothing before .CFG is refused"},
        {"..", std::nullopt, "nothing before .CFG is refused"},
        {"my\tcfg", std::nullopt, "a control character is refused", true},
        {"ok.x/y", std::nullopt, "a separator anywhere is refused, even past the cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << "\": " << c.rule);
        ScriptedUser user;
        const olv::FileList none;
        olv::FileDialogParams params = paramsFor(none, 0);
        // An answer is queued only where a box is due, and before the run, since the box comes up
        // while the dialog is running.
        if (!c.name) {
            user.answer(MBID_OK);
        }
        const ULONG result = runLoader(user, params, [&](Dialog& d) {
            if (c.pasted) {
                // Sets the field's text directly instead of playing keystrokes, which is how the
                // tab gets in.
                WinSetDlgItemText(d.hwnd(), item::files, c.typed);
            } else {
                d.replaceText(item::files, c.typed);
            }
            d.click(item::loadNew);
            d.settle();
            // One script serves both outcomes: an accepted name ends the dialog by itself, a
            // refused one leaves it open and it must be cancelled for the run to return.
            if (d.exists()) {
                d.click(olv::ids::cancel);
            }
        });
        if (c.name) {
            EXPECT_EQ(result, 1u);
            EXPECT_EQ(params.action, olv::actionLoadNew);
            // The count passed in was already 0, so this shows only that Load New puts no other
            // position there.
            EXPECT_EQ(params.selection, 0);
            EXPECT_EQ(params.newName, *c.name);
            EXPECT_TRUE(user.messageBoxes().empty());
        } else {
            EXPECT_EQ(result, 0u);
            expectRefusals(user, 1);
        }
    }
}

TEST(ConfigLoader, LoadNewShowsTheNameItHandsOn) {
    ScriptedUser user;
    olv::FileDialogParams params = paramsFor(threeConfigs, 0);
    runLoader(user, params, [](Dialog& d) {
        EXPECT_EQ(d.title(), "Olvanta Configuration Loader");
        d.replaceText(item::files, "abcdefghij.x");
        d.click(item::loadNew);
        d.settle();
        // The field now holds the finished name instead of the typed text. No cancel follows,
        // because the accepted name ends the dialog.
        EXPECT_EQ(d.text(item::files), "abcdefghij.CFG");
    });
    EXPECT_EQ(params.newName, "abcdefghij.CFG");
}

TEST(ConfigLoader, LoadNewOfAListedNameInAnyLetterCaseIsRefused) {
    // The comparison is made on the finished name: "home.txt" first becomes home.CFG and then
    // matches Home.CFG, and "BOARD" becomes BOARD.CFG and matches board.cfg.
    for (const char* typed : {"BOARD", "home.txt", "olvtcfg"}) {
        SCOPED_TRACE(typed);
        ScriptedUser user;
        olv::FileDialogParams params = paramsFor(threeConfigs, 0);
        user.answer(MBID_OK);
        EXPECT_EQ(runLoader(user, params,
                            [&](Dialog& d) {
                                d.replaceText(item::files, typed);
                                pressAndStay(d, item::loadNew);
                            }),
                  0u);
        expectRefusals(user, 1);
        // A refused name must not be left behind in the record.
        EXPECT_TRUE(params.newName.empty());
    }
}

TEST(ConfigLoader, LoadGivesThePositionOrNothingForTheLoadedOne) {
    struct Case {
        const char* rule;
        std::function<void(Dialog&)> script;
        std::uint16_t selection;
        std::uint16_t action;
    };
    // In the last row position 1 is the loaded file, so the dialog closes with result 1 but leaves
    // `selection` at the count of 3 and reports actionNone. A caller must therefore look at the
    // action before it uses the position.
    const Case cases[] = {
        {"another configuration is loaded by its position",
         [](Dialog& d) {
             d.selectItem(item::files, 2);
             d.click(item::load);
         },
         2, olv::actionFirst},
        {"a double click loads", [](Dialog& d) { d.doubleClickItem(item::files, 0); }, 0,
         olv::actionFirst},
        {"the loaded one gives nothing to do",
         [](Dialog& d) {
             d.selectItem(item::files, 1);
             d.pressKey(Key::Enter);
         },
         3, olv::actionNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ScriptedUser user;
        olv::FileDialogParams params = paramsFor(threeConfigs, 1);
        EXPECT_EQ(runLoader(user, params,
                            [&](Dialog& d) {
                                EXPECT_EQ(d.items(item::files),
                                          (std::vector<std::string>{"OLVTCFG.CFG", "board.cfg",
                                                                    "Home.CFG"}));
                                // The first entry is preselected even though the loaded
                                // configuration is at position 1.
                                EXPECT_EQ(d.selection(item::files), 0);
                                c.script(d);
                            }),
                  1u);
        EXPECT_EQ(params.selection, c.selection);
        EXPECT_EQ(params.action, c.action);
        EXPECT_TRUE(user.messageBoxes().empty());
    }
}

TEST(ConfigLoader, LoadWithAnEmptyListLooksForTheTypedNameAndRefuses) {
    ScriptedUser user;
    const olv::FileList none;
    olv::FileDialogParams params = paramsFor(none, 0);
    // One answer for the empty field and one for "other", which an empty list cannot contain.
    user.answer(MBID_OK).answer(MBID_OK);
    EXPECT_EQ(runLoader(user, params,
                        [](Dialog& d) {
                            d.click(item::load); // nothing typed
                            d.settle();
                            d.replaceText(item::files, "other");
                            pressAndStay(d, item::load);
                        }),
              0u);
    expectRefusals(user, 2);
}

TEST(ConfigLoader, DeleteRefusesTheDefaultAndTheLoadedConfiguration) {
    ScriptedUser user;
    // Position 2, Home.CFG, is the loaded one; position 0 is refused as the default, which leaves
    // only position 1 to delete.
    olv::FileDialogParams params = paramsFor(threeConfigs, 2);
    user.answer(MBID_OK).answer(MBID_OK);
    EXPECT_EQ(runLoader(user, params,
                        [](Dialog& d) {
                            d.click(item::remove); // OLVTCFG.CFG is selected
                            d.settle();
                            d.selectItem(item::files, 2);
                            d.click(item::remove);
                            d.settle();
                            // Checked after both refusals, so neither attempt has taken an entry
                            // off the list.
                            EXPECT_EQ(d.items(item::files).size(), 3u);
                            d.selectItem(item::files, 1);
                            // The accepted delete ends the dialog, so the script needs no cancel;
                            // the result of 1 and the record carry the request to the caller.
                            d.click(item::remove);
                        }),
              1u);
    expectRefusals(user, 2);
    EXPECT_EQ(params.selection, 1);
    EXPECT_EQ(params.action, olv::actionDelete);
}

TEST(ConfigLoader, CancelLeavesTheRecordAsItWas) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        ScriptedUser user;
        olv::FileDialogParams params = paramsFor(threeConfigs, 1);
        EXPECT_EQ(runLoader(user, params,
                            [&](Dialog& d) {
                                // Moves the selection first, so a pick that leaked into the record
                                // would show as 2 instead of the count of 3.
                                d.selectItem(item::files, 2);
                                if (escape)
                                    d.pressKey(Key::Escape);
                                else
                                    d.click(olv::ids::cancel);
                            }),
                  0u);
        EXPECT_EQ(params.selection, 3);
        EXPECT_EQ(params.action, 1);
        EXPECT_TRUE(params.newName.empty());
    }
}

} // namespace
