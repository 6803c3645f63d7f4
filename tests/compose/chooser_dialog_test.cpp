// The fixed-width chooser through its real widgets: what it lists, what it
// preselects, and the position each way of choosing or cancelling returns.
#include "compose/chooser_dialog.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"

#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace olv::seam;
namespace item = olv::ids::chooser;

// Four strings in 8-byte fields 12 bytes apart; the last fills its field
// without a terminator, and its next bytes are not part of it.
struct Table {
    // Zeroed throughout, so the shorter strings are followed by zeros up to the end of their
    // fields.
    std::array<char, 48> bytes{};
    Table() {
        put(0, "alpha");
        put(1, "beta");
        put(2, "gamma");
        // Exactly 12 characters without the literal's zero fill bytes 36 to 47, the end of the
        // array. The field is "deltaXYZ"; "oops" shows up if a reader runs past 8 bytes.
        std::memcpy(&bytes[36], "deltaXYZoops", 12);
    }
    void put(std::size_t i, const char* text) { std::strcpy(&bytes[i * 12], text); }
    // The block points into this table's bytes, so the table must outlive the dialog that reads
    // them. A smaller count hides entries without changing the bytes.
    olv::ChooserParams params(std::uint16_t count = 4) const {
        return {count, bytes.data(), 12, 8, {}};
    }
};

LONG runChooserWith(ScriptedUser& user, const olv::ChooserParams& params,
                    std::function<void(Dialog&)> script) {
    // The script has to be registered before runDialog, which returns only when the script has
    // ended the dialog.
    user.onDialog(olv::ids::dlg::chooser, std::move(script));
    // The dialog receives a pointer to a changeable block, so it gets a local copy that lives
    // until runDialog returns.
    olv::ChooserParams block = params;
    return static_cast<LONG>(user.runDialog(HWND_DESKTOP, olv::ChooserDlgProc, NULLHANDLE,
                                            olv::ids::dlg::chooser, &block));
}

TEST(FixedWidthChooser, ListsEveryStringCutAtItsFieldAndSelectsTheFirst) {
    ScriptedUser user;
    const Table table;
    runChooserWith(user, table.params(), [](Dialog& d) {
        EXPECT_EQ(d.items(item::list),
                  (std::vector<std::string>{"alpha", "beta", "gamma", "deltaXYZ"}));
        EXPECT_EQ(d.selection(item::list), 0);
        d.click(olv::ids::cancel);
    });
}

TEST(FixedWidthChooser, ReturnsThePositionChosenOrMinusOne) {
    struct Case {
        const char* rule;
        std::function<void(Dialog&)> script;
        LONG result;
    };
    const Case cases[] = {
        {"Jump at once takes the preselected first entry", [](Dialog& d) { d.click(item::choose); },
         0},
        {"Enter answers as the default button", [](Dialog& d) { d.pressKey(Key::Enter); }, 0},
        {"a picked entry is chosen with Jump",
         [](Dialog& d) {
             d.selectItem(item::list, 2);
             d.click(item::choose);
         },
         2},
        {"a double click chooses at once", [](Dialog& d) { d.doubleClickItem(item::list, 3); }, 3},
        {"Cancel", [](Dialog& d) { d.click(olv::ids::cancel); }, -1},
        {"Escape", [](Dialog& d) { d.pressKey(Key::Escape); }, -1},
        {"the close box", [](Dialog& d) { d.close(); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ScriptedUser user;
        // The temporary table lives until the end of the full expression, and so through the whole
        // dialog run.
        EXPECT_EQ(runChooserWith(user, Table().params(), c.script), c.result);
    }
}

// With no entry to preselect, the choose button has no position to return and gives the same -1 as
// a cancel.
TEST(FixedWidthChooser, AnEmptyTableListsNothingAndChoosesNothing) {
    ScriptedUser user;
    const LONG result = runChooserWith(user, Table().params(0), [](Dialog& d) {
        EXPECT_TRUE(d.items(item::list).empty());
        d.click(item::choose);
    });
    EXPECT_EQ(result, -1);
}

} // namespace
