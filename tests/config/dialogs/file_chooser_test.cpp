// The packet and message file chooser through its real widgets, for both
// templates: the list in file order with the first preselected, the actions
// of each button, the refusal without a selection, and Cancel.
#include "config/dialogs/file_chooser_dialog.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace olv::seam;
namespace item = olv::ids::fileChooser;

// Both ids go to the same FileChooserDlgProc, so a test that loops over them checks that the
// procedure behaves alike whichever layout it is loaded with.
constexpr ULONG bothTemplates[] = {olv::ids::dlg::unzip, olv::ids::dlg::messageFile};

// The second name is in lower case on purpose: a plain byte-wise sort would move it to the end,
// since 'u' comes after 'U', so the order check fails if the dialog sorts the names or changes
// their case.
const olv::FileList threeFiles{{"U1234@A.ZIP"}, {"u1234@b.zi1"}, {"U1234@C.ZIP"}};

// The record as the main window fills it: the count in `selection`.
olv::FileDialogParams paramsFor(const olv::FileList& files) {
    olv::FileDialogParams params;
    // The field serves both ways: the count goes in, and on acceptance the chosen position comes
    // out. With three files 3 goes in and 0 to 2 comes back, so a 3 afterwards means nothing was
    // written.
    params.selection = static_cast<std::uint16_t>(files.size());
    params.action = 99; // not read on entry; shows whether it was written
    // The record only borrows the list, so the caller's list must outlive the dialog; pass a named
    // object, not a temporary.
    params.files = &files;
    return params;
}

ULONG runChooser(ScriptedUser& user, ULONG templateId, olv::FileDialogParams& params,
                 std::function<void(Dialog&)> script) {
    // The script has to be registered before runDialog, which returns only with the dialog's
    // result. It runs during that call, so scripts may capture the test's locals by reference.
    user.onDialog(templateId, std::move(script));
    return user.runDialog(HWND_DESKTOP, olv::FileChooserDlgProc, NULLHANDLE, templateId, &params);
}

TEST(FileChooser, ListsTheFilesInOrderWithTheFirstSelected) {
    for (const ULONG templateId : bothTemplates) {
        SCOPED_TRACE(templateId);
        ScriptedUser user;
        olv::FileDialogParams params = paramsFor(threeFiles);
        runChooser(user, templateId, params, [](Dialog& d) {
            EXPECT_EQ(d.items(item::files),
                      (std::vector<std::string>{"U1234@A.ZIP", "u1234@b.zi1", "U1234@C.ZIP"}));
            EXPECT_EQ(d.selection(item::files), 0);
            d.click(olv::ids::cancel);
        });
    }
}

// The caller may ask for another file to be selected first, once; a
// position beyond the list selects the first.
TEST(FileChooser, APreselectedPositionIsSelectedOnceAndOneBeyondTheListIsNot) {
    struct Case {
        std::uint16_t preselected;
        int selected;
    };
    // Position 2 is the last valid one and 3 the first beyond the list. 60000 would turn negative
    // if narrowed to a signed 16-bit value, so it also catches a bounds check done in the wrong
    // type.
    for (const Case c : {Case{2, 2}, Case{3, 0}, Case{60000, 0}}) {
        SCOPED_TRACE(c.preselected);
        ScriptedUser user;
        olv::FileDialogParams params = paramsFor(threeFiles);
        params.preselected = c.preselected;
        runChooser(user, olv::ids::dlg::messageFile, params, [&](Dialog& d) {
            EXPECT_EQ(d.selection(item::files), c.selected);
            d.pressKey(Key::Enter);
        });
        EXPECT_EQ(params.selection, c.selected);
        // Clearing the request is what makes it hold once: the same record used again starts at
        // the first file.
        EXPECT_EQ(params.preselected, 0);
    }
}

TEST(FileChooser, EachWayOfChoosingGivesItsPositionAndAction) {
    struct Case {
        const char* rule;
        std::function<void(Dialog&)> script;
        std::uint16_t selection;
        std::uint16_t action;
    };
    const Case cases[] = {
        {"the default button at once takes the first file",
         [](Dialog& d) { d.click(olv::ids::ok); }, 0, olv::actionFirst},
        {"Enter answers as the default button", [](Dialog& d) { d.pressKey(Key::Enter); }, 0,
         olv::actionFirst},
        {"a double click acts on that file", [](Dialog& d) { d.doubleClickItem(item::files, 1); },
         1, olv::actionFirst},
        {"Delete gives the delete action without asking",
         [](Dialog& d) {
             // Position 2 differs from the preselected 0, so the expected result can only come
             // from this pick.
             d.selectItem(item::files, 2);
             d.click(item::remove);
         },
         2, olv::actionDelete},
    };
    for (const ULONG templateId : bothTemplates) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << templateId << ": " << c.rule);
            ScriptedUser user;
            olv::FileDialogParams params = paramsFor(threeFiles);
            // The dialog's result tells acceptance (1) from cancelling (0); both the open and the
            // delete action return 1, and only params.action separates them.
            EXPECT_EQ(runChooser(user, templateId, params, c.script), 1u);
            EXPECT_EQ(params.selection, c.selection);
            EXPECT_EQ(params.action, c.action);
            EXPECT_TRUE(user.messageBoxes().empty());
        }
    }
}

TEST(FileChooser, CancelLeavesTheRecordAsItWas) {
    const std::function<void(Dialog&)> cancels[] = {
        [](Dialog& d) { d.click(olv::ids::cancel); },
        [](Dialog& d) { d.pressKey(Key::Escape); },
        [](Dialog& d) {
            d.selectItem(item::files, 2); // a pick that Cancel then drops
            d.close();
        },
    };
    for (const ULONG templateId : bothTemplates) {
        for (const auto& cancel : cancels) {
            SCOPED_TRACE(templateId);
            ScriptedUser user;
            olv::FileDialogParams params = paramsFor(threeFiles);
            EXPECT_EQ(runChooser(user, templateId, params, cancel), 0u);
            // Still the count that paramsFor stored; a 2 here would mean that the dropped pick had
            // reached the record.
            EXPECT_EQ(params.selection, 3);
            EXPECT_EQ(params.action, 99);
        }
    }
}

TEST(FileChooser, AnEmptyListRefusesBothActionsAndStaysOpen) {
    for (const ULONG templateId : bothTemplates) {
        SCOPED_TRACE(templateId);
        ScriptedUser user;
        const olv::FileList none;
        olv::FileDialogParams params = paramsFor(none);
        // One answer for each refusal, queued beforehand because the boxes come up while the
        // script is running.
        user.answer(MBID_OK).answer(MBID_OK);
        const ULONG result = runChooser(user, templateId, params, [](Dialog& d) {
            EXPECT_TRUE(d.items(item::files).empty());
            d.click(olv::ids::ok);
            d.settle();
            d.click(item::remove);
            d.settle();
            EXPECT_TRUE(d.exists());
            d.click(olv::ids::cancel);
        });
        EXPECT_EQ(result, 0u);
        // Stops the test here if a box is missing, as the loop below would pass without checking
        // anything on an empty list.
        ASSERT_EQ(user.messageBoxes().size(), 2u);
        for (const MessageBoxRecord& box : user.messageBoxes()) {
            EXPECT_EQ(box.text, "Invalid Operation or Selection");
            EXPECT_EQ(box.title, "General Operation Message");
            EXPECT_EQ(box.style, MB_OK);
            EXPECT_EQ(box.ownerId, templateId) << "owned by the dialog";
        }
        // With no files the count is 0, the same as a first position, so the untouched 99 below is
        // the real proof that nothing was written.
        EXPECT_EQ(params.selection, 0);
        EXPECT_EQ(params.action, 99);
    }
}

TEST(FileChooser, OffersNoMoreEntriesThanTheListHolds) {
    ScriptedUser user;
    olv::FileDialogParams params = paramsFor(threeFiles);
    params.selection = 40; // a count that overstates the list
    runChooser(user, olv::ids::dlg::messageFile, params, [](Dialog& d) {
        // The smaller of count and list size wins: 40 against 3 gives 3. Filling by the count
        // alone would read past the end of the vector.
        EXPECT_EQ(d.items(item::files).size(), 3u);
        d.click(olv::ids::cancel);
    });
}

} // namespace
