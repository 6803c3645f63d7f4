// The address and tag editors through their real widgets: the lists as
// shown, the refusals, each change saved at once (the file on disk checked),
// and a save that fails told with the change kept.
#include "common/field_text.h"
#include "config/config_file.h"
#include "config/dialogs/address_editor_dialog.h"
#include "config/dialogs/tag_editor_dialog.h"
#include "config/entry_list.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace olv::seam;
namespace item = olv::ids::listEditor;
using Texts = std::vector<std::string>;

// The blanks at both ends are part of the text: the editor shows the item with them, and once
// added as a tag line it is saved with them.
constexpr const char* newTag = " (New Tag) ";

// A new configuration saved in the scratch directory.
void makeSavedConfig(olv::ConfigRecord& config) {
    // The scratch directory holds no EDIT.CFG yet, so the record gets the defaults the tests count
    // on: two addresses and three tag lines. It comes in by reference because ASSERT_EQ needs a
    // function that returns void, and because it must live on in the test, where savedConfig()
    // expects it to hold the file.
    olv::loadConfig("EDIT.CFG", config);
    ASSERT_EQ(olv::saveConfig(config), olv::ConfigSave::written);
}

// Follows the next pointers from the head. A null head gives no texts, which is how a list reads
// once its last entry is deleted.
Texts textsOf(const olv::EntryNode* node) {
    Texts texts;
    for (; node != nullptr; node = node->next.get()) {
        texts.emplace_back(olv::fieldText(node->text));
    }
    return texts;
}

// The configuration as a fresh load of the saved file finds it: a second
// copy's load, as the editor's record still holds the file.
struct Saved {
    Texts tags;
    Texts addresses;
    std::uintmax_t size;
};
// The result heldElsewhere is the one wanted here, and the lists are filled all the same. Call
// this only while the test's own record is alive, or the expectation fails. The size comes along
// because it shows leftover bytes that the loaded lists would not.
Saved savedConfig(const fs::path& dir) {
    olv::ConfigRecord config;
    EXPECT_EQ(olv::loadConfig("EDIT.CFG", config), olv::ConfigLoad::heldElsewhere);
    return {textsOf(config.tagList.get()), textsOf(config.addressList.get()),
            fs::file_size(dir / "EDIT.CFG")};
}

// The script is registered before runDialog(), which comes back only with the dialog's result. An
// id other than tagEditor gets the address procedure, so a third editor would need its own case.
// The dialog works on the caller's record through the pointer, which is why tests can check config
// afterwards.
ULONG runEditor(ScriptedUser& user, ULONG templateId, olv::ConfigRecord& config,
                std::function<void(Dialog&)> script) {
    user.onDialog(templateId, std::move(script));
    const PFNWP proc =
        templateId == olv::ids::dlg::tagEditor ? olv::TagEditorDlgProc : olv::AddressEditorDlgProc;
    return user.runDialog(HWND_DESKTOP, proc, NULLHANDLE, templateId, &config);
}

// The count is asserted first, so a missing or extra box ends the check before texts are compared.
// The owner id shows that the box belongs to the editor's window.
void expectErrorBoxes(const ScriptedUser& user, std::size_t count, const char* text,
                      const char* title, ULONG owner) {
    ASSERT_EQ(user.messageBoxes().size(), count);
    for (const MessageBoxRecord& box : user.messageBoxes()) {
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.title, title);
        EXPECT_EQ(box.style, MB_OK);
        EXPECT_EQ(box.ownerId, owner);
    }
}

TEST(AddressEditor, TheFirstTwoEntriesStayAndTheThirdIsDeletedAndSaved) {
    ScriptedUser user;
    olv::ConfigRecord config;
    makeSavedConfig(config);
    olv::appendEntry(config.addressList, "/1234 ANN READER");
    // The list and its count are separate fields, and appendEntry() is given only the list. Both
    // must agree before the save.
    ++config.addressCount;
    ASSERT_EQ(olv::saveConfig(config), olv::ConfigSave::written);
    const std::uintmax_t before = fs::file_size(user.dir() / "EDIT.CFG");

    // One answer for each refusal, queued before the dialog runs. The third deletion succeeds and
    // asks nothing.
    user.answer(MBID_OK).answer(MBID_OK);
    const ULONG result = runEditor(user, olv::ids::dlg::addressEditor, config, [](Dialog& d) {
        EXPECT_EQ(d.title(), "Olvanta Address Editor");
        EXPECT_EQ(d.text(item::fileName), "EDIT.CFG");
        EXPECT_EQ(d.items(item::entries), (Texts{"/0 SYSOP", "/-1 ALL", "/1234 ANN READER"}));
        EXPECT_EQ(d.selection(item::entries), 2) << "the last address is selected";
        EXPECT_EQ(d.text(item::entries), "/1234 ANN READER");
        // Both fixed entries are tried while the list still has three items. A refusal must leave
        // it whole, or index 2 below would miss the added address.
        for (int refused : {1, 0}) {
            d.selectItem(item::entries, refused);
            d.click(item::remove);
            d.settle();
        }
        d.selectItem(item::entries, 2);
        d.click(item::remove);
        d.settle();
        EXPECT_EQ(d.items(item::entries), (Texts{"/0 SYSOP", "/-1 ALL"}));
        EXPECT_EQ(d.text(item::entries), "") << "the deleted text is cut from the field";
        d.click(olv::ids::ok);
    });
    EXPECT_EQ(result, 1u);
    expectErrorBoxes(user, 2, "Invalid Address For Operation", "Olvanta Address Edit Error",
                     olv::ids::dlg::addressEditor);
    EXPECT_EQ(config.addressCount, 2);
    const Saved saved = savedConfig(user.dir());
    EXPECT_EQ(saved.addresses, (Texts{"/0 SYSOP", "/-1 ALL"}));
    // One deleted address takes 72 bytes off the file, so the save leaves no remains of the old,
    // longer content.
    EXPECT_EQ(saved.size, before - 72);
}

TEST(AddressEditor, ANewConfigurationRefusesDeletingItsLastAddress) {
    ScriptedUser user;
    olv::ConfigRecord config;
    makeSavedConfig(config);
    // A new configuration has just the two fixed addresses. The editor opens on the last one, so
    // the first click on remove is already refused.
    user.answer(MBID_OK);
    const ULONG result = runEditor(user, olv::ids::dlg::addressEditor, config, [](Dialog& d) {
        EXPECT_EQ(d.text(item::entries), "/-1 ALL");
        d.click(item::remove);
        d.settle();
        d.pressKey(Key::Escape);
    });
    EXPECT_EQ(result, 1u) << "Escape ends the editor as OK does";
    expectErrorBoxes(user, 1, "Invalid Address For Operation", "Olvanta Address Edit Error",
                     olv::ids::dlg::addressEditor);
    EXPECT_EQ(savedConfig(user.dir()).addresses, (Texts{"/0 SYSOP", "/-1 ALL"}));
}

TEST(TagEditor, AddAppendsAndSavesOnlyWhatIsNotThereInTheSameLetters) {
    ScriptedUser user;
    olv::ConfigRecord config;
    makeSavedConfig(config);
    const Texts defaults(olv::defaultTagLines.begin(), olv::defaultTagLines.end());
    std::vector<Texts> savedAfter;
    // Reads the file back while the editor is still open, so the entries of savedAfter prove that
    // the add itself saves, not the later click on Ok.
    const auto add = [&](Dialog& d, const std::string& text) {
        d.replaceText(item::entries, text);
        d.click(item::add);
        d.settle();
        savedAfter.push_back(savedConfig(user.dir()).tags);
    };
    runEditor(user, olv::ids::dlg::tagEditor, config, [&](Dialog& d) {
        EXPECT_EQ(d.title(), "Olvanta Tag Editor");
        // The new-tag item stands above the saved lines, so tag line n of the file is item n + 1
        // of the list.
        Texts shown{newTag};
        shown.insert(shown.end(), defaults.begin(), defaults.end());
        EXPECT_EQ(d.items(item::entries), shown);
        EXPECT_EQ(d.selection(item::entries), 0);
        EXPECT_EQ(d.text(item::entries), newTag);

        add(d, "Read offline, reply at leisure");
        EXPECT_EQ(d.selection(item::entries), 0) << "the list is filled anew";
        EXPECT_EQ(d.text(item::entries), newTag);
        add(d, "Read offline, reply at leisure"); // the same again: nothing
        add(d, "READ OFFLINE, REPLY AT LEISURE"); // other letter case: a new line
        add(d, std::string(70, 'x'));             // the field takes 60 characters
        d.click(item::add);                       // " (New Tag) " as the field shows it
        d.settle();
        // The first click made the new-tag text a real line; this one finds it there and adds
        // nothing. That is why newTag is expected once.
        d.click(item::add);
        d.settle();
        d.click(olv::ids::ok);
    });
    // The three defaults grow by four lines to seven: the first text, its capitals, the 70 letters
    // cut to 60, and the new-tag text. The repeated adds leave no trace.
    Texts expected = defaults;
    expected.push_back("Read offline, reply at leisure");
    EXPECT_EQ(savedAfter[0], expected) << "saved at once";
    EXPECT_EQ(savedAfter[1], expected);
    expected.push_back("READ OFFLINE, REPLY AT LEISURE");
    expected.push_back(std::string(60, 'x'));
    expected.push_back(newTag);
    EXPECT_EQ(savedConfig(user.dir()).tags, expected);
    EXPECT_EQ(config.tagCount, expected.size());
    EXPECT_TRUE(user.messageBoxes().empty());
}

TEST(TagEditor, OkOrEnterAddsATypedTagLineBeforeItCloses) {
    const Texts defaults(olv::defaultTagLines.begin(), olv::defaultTagLines.end());
    Texts withTyped = defaults;
    withTyped.push_back("Typed, then Enter");
    struct Case {
        const char* rule;
        std::string typed; // empty: the field left as it opened
        std::function<void(Dialog&)> close;
        Texts saved;
    };
    const auto ok = [](Dialog& d) { d.click(olv::ids::ok); };
    // The key goes to the entry field itself, where a user who has just typed would press it.
    const auto enter = [](Dialog& d) { d.pressKeyOn(item::entries, Key::Enter); };
    const auto escape = [](Dialog& d) { d.pressKeyOn(item::entries, Key::Escape); };
    const Case cases[] = {
        {"Enter in the field adds the typed line", "Typed, then Enter", enter, withTyped},
        {"so does a click on Ok", "Typed, then Enter", ok, withTyped},
        {"a line already there is not added twice", defaults[1], enter, defaults},
        {"the untouched new-tag item is not added", "", ok, defaults},
        {"Escape closes without adding", "Typed, then Enter", escape, defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Each case gets its own user and record, so a line added by one case is not already there
        // for the next.
        ScriptedUser user;
        olv::ConfigRecord config;
        makeSavedConfig(config);
        const ULONG result = runEditor(user, olv::ids::dlg::tagEditor, config, [&](Dialog& d) {
            if (!c.typed.empty()) {
                d.replaceText(item::entries, c.typed);
            }
            c.close(d);
        });
        EXPECT_EQ(result, 1u);
        // Memory and disk are checked apart: a line that was added but not saved would pass here
        // and fail on the next check.
        EXPECT_EQ(textsOf(config.tagList.get()), c.saved);
        EXPECT_EQ(savedConfig(user.dir()).tags, c.saved) << "saved before the editor closed";
        EXPECT_TRUE(user.messageBoxes().empty());
    }
}

TEST(TagEditor, DeletingEveryTagLineLeavesAnEmptyListThatSurvivesSaveAndLoad) {
    ScriptedUser user;
    olv::ConfigRecord config;
    makeSavedConfig(config);
    // One answer is for the refused removal of the new-tag item, the other for the emptied field.
    // The three real deletions between them raise no box.
    user.answer(MBID_OK).answer(MBID_OK);
    runEditor(user, olv::ids::dlg::tagEditor, config, [](Dialog& d) {
        d.click(item::remove); // " (New Tag) " is selected
        d.settle();
        // Goes from the bottom up: items 3, 2 and 1 are the tag lines, and item 0, the new-tag
        // item, stays. Each deletion shortens the list by one, so the next index is again the last
        // item.
        for (int left = 3; left > 0; --left) {
            d.selectItem(item::entries, left);
            d.click(item::remove);
            d.settle();
        }
        EXPECT_EQ(d.items(item::entries), (Texts{newTag}));
        d.replaceText(item::entries, "");
        d.click(item::add); // an empty field adds nothing
        d.settle();
        d.click(olv::ids::ok);
    });
    expectErrorBoxes(user, 2, "Invalid Tag For Operation", "Olvanta Tag Edit Error",
                     olv::ids::dlg::tagEditor);
    EXPECT_EQ(config.tagCount, 0);
    EXPECT_EQ(config.tagList, nullptr);
    // The defaults must not come back on load: an empty saved list is a choice, unlike a missing
    // file. The addresses must also still be found with no tag lines in the file.
    const Saved saved = savedConfig(user.dir());
    EXPECT_TRUE(saved.tags.empty());
    EXPECT_EQ(saved.addresses, (Texts{"/0 SYSOP", "/-1 ALL"}));
    // The two addresses left take 72 bytes each, the same amount a deleted address frees, so the
    // file has 1274 + 144 = 1418 bytes.
    EXPECT_EQ(saved.size, 1274u + 2 * 72);
}

TEST(TagEditor, AFailedSaveIsToldAndTheNewLineKept) {
    ScriptedUser user;
    olv::ConfigRecord config;
    makeSavedConfig(config);
    // A regular file cannot serve as a directory, so a save below it fails whatever rights the
    // user running the tests has.
    std::ofstream(user.dir() / "blocker") << "x";
    // Changed only after makeSavedConfig(), whose own save has to succeed and leave a good file to
    // compare with.
    olv::setFieldText(config.mainDir, (user.dir() / "blocker").string());
    user.answer(MBID_OK);
    runEditor(user, olv::ids::dlg::tagEditor, config, [](Dialog& d) {
        d.replaceText(item::entries, "kept in memory");
        d.click(item::add);
        d.settle();
        EXPECT_EQ(d.items(item::entries).back(), "kept in memory");
        d.click(olv::ids::ok);
    });
    // One box for the failed add and none for the click on Ok, which finds nothing more to add.
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_NE(user.messageBoxes()[0].text.find("blocker/EDIT.CFG"), std::string::npos);
    EXPECT_EQ(user.messageBoxes()[0].ownerId, olv::ids::dlg::tagEditor);
    EXPECT_EQ(textsOf(config.tagList.get()).back(), "kept in memory");
    EXPECT_EQ(savedConfig(user.dir()).tags.size(), 3u) << "the file on disk is as it was";
}

} // namespace
