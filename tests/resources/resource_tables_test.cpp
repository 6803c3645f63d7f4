// Checks of the resource tables themselves: every template the program
// opens is there with its title, controls and default button; the menu and
// accelerator give the commands the main window handles.
#include "resources/ids.h"
#include "resources/resource_lookup.h"
#include "resources/template_check.h"

#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace olv {
namespace {

using test::findControl;
using test::findDialog;
using test::isClass;

// Compares the compiled-in resource tables with lists written out here, without opening a window.
// The dialog tests look templates and controls up by id and compare titles, styles, texts and
// geometry; the Box helpers decide which controls may share space. The menu tests flatten each
// menu level to id and text lines and compare them in order. The accelerator test then ties the
// key table to those texts, so a new key or command has to be changed in the table, the menu and
// the lists together. The tests share only the constant tables and can run in any order.
TEST(DialogTemplates, EveryTemplateTheProgramOpensIsPresentWithItsTitle) {
    struct Case {
        USHORT id;
        const char* title;
    };
    const Case cases[] = {
        {ids::dlg::about, "Olvanta Version 1.13"},
        {ids::dlg::unzip, "Olvanta Unzip Dialog"},
        {ids::dlg::messageFile, "Olvanta Message Dialog"},
        {ids::dlg::qwkPacket, "Olvanta QWK Packet Dialog"},
        {ids::dlg::configLoader, "Olvanta Configuration Loader"},
        {ids::dlg::directories, "Olvanta Directories Dialog"},
        {ids::dlg::tagEditor, "Olvanta Tag Editor"},
        {ids::dlg::addressEditor, "Olvanta Address Editor"},
        {ids::dlg::chooser, "Olvanta 1.13"},
        {ids::dlg::tagChooser, "Olvanta 1.13"},
        {ids::dlg::origination, "Olvanta 1.13 Message Origination"},
        {ids::dlg::originationByName, "Olvanta 1.13 Message Origination"},
        {ids::dlg::saveIds, "Olvanta Version 1.13"},
        {ids::dlg::replyReview, "Olvanta Review Replies"},
        {ids::dlg::find, "Olvanta 1.13 Find"},
        {ids::dlg::checkSpelling, "Olvanta 1.13 Check Spelling"},
        {ids::dlg::spellingLanguage, "Olvanta 1.13 Spelling Language"},
        {ids::dlg::help, "Olvanta 1.13 Help"},
        {ids::dlg::editorCommand, "Olvanta 1.13 Editor"},
        {ids::dlg::boards, "Olvanta Boards"},
    };
    for (const Case& c : cases) {
        const DLGTEMPLATE* dialog = findDialog(c.id);
        ASSERT_NE(dialog, nullptr) << "template " << c.id;
        EXPECT_STREQ(dialog->title, c.title) << "template " << c.id;
    }
    // The loop proves that each listed template exists; the equal count proves that the program
    // has no further one. This holds because template ids are unique, which the next test checks.
    EXPECT_EQ(res::programResources.dialogs.size(), std::size(cases)) << "a template nobody opens";
}

TEST(DialogTemplates, IdsAreUniqueAndEachDialogHasOneDefaultButton) {
    std::set<USHORT> templateIds;
    for (const DLGTEMPLATE* dialog : res::programResources.dialogs) {
        // insert reports false in second when the id is in the set already, so the failure names
        // the repeated id. A repeated id would leave a lookup by id with two candidates.
        EXPECT_TRUE(templateIds.insert(dialog->id).second) << "template id " << dialog->id;
        EXPECT_TRUE(res::controlIdsAreUnique(*dialog)) << "template " << dialog->id;
        EXPECT_TRUE(res::hasOneDefaultButton(*dialog)) << "template " << dialog->id;
    }
}

// The test before this one proves that a dialog has exactly one default button; this one pins down
// which, since that is the button Enter presses. Texts are compared whole, with the tilde before
// the mnemonic and any trailing space, as in "~Tag ".
TEST(DialogTemplates, DefaultButtonIsTheOneEachDialogNames) {
    struct Case {
        USHORT dialog;
        USHORT button;
        const char* text;
    };
    const Case cases[] = {
        {ids::dlg::about, ids::ok, "~OK"},
        {ids::dlg::unzip, ids::ok, "~UnZip"},
        {ids::dlg::messageFile, ids::ok, "~Read"},
        {ids::dlg::configLoader, ids::loader::load, "~Load"},
        {ids::dlg::directories, ids::ok, "~Ok"},
        {ids::dlg::tagEditor, ids::ok, "~Ok"},
        {ids::dlg::addressEditor, ids::ok, "~OK"},
        {ids::dlg::chooser, ids::chooser::choose, "~Jump"},
        {ids::dlg::tagChooser, ids::chooser::choose, "~Tag "},
        {ids::dlg::origination, ids::ok, "~OK"},
        // Enter marks both identifiers; only OK stores them
        {ids::dlg::saveIds, ids::saveIds::saveAll, "SAVE ~ALL"},
        // Enter on the list views the block; deleting needs its own press
        {ids::dlg::replyReview, ids::replyReview::view, "~View"},
        {ids::dlg::find, ids::ok, "~Find"},
    };
    for (const Case& c : cases) {
        const DLGTEMPLATE* dialog = findDialog(c.dialog);
        // Fatal, because the next lines dereference the pointer. It ends the whole test, so cases
        // after a missing template are not looked at.
        ASSERT_NE(dialog, nullptr) << "template " << c.dialog;
        const DLGTITEM* button = findControl(*dialog, c.button);
        ASSERT_NE(button, nullptr) << "template " << c.dialog << " button " << c.button;
        EXPECT_TRUE(res::isDefaultButton(*button)) << "template " << c.dialog;
        EXPECT_STREQ(button->text, c.text) << "template " << c.dialog;
    }
}

TEST(DialogTemplates, ControlsHaveTheClassStylesAndTextsTheProceduresRelyOn) {
    struct Case {
        USHORT dialog;
        USHORT control;
        PCSZ className;
        // A 0 here or in absent asks nothing of the style, so a row with two zeros checks only the
        // class and the text.
        ULONG required; // style bits that must be set
        ULONG absent;   // style bits that must be clear
        const char* text;
    };
    using namespace ids;
    const Case cases[] = {
        {dlg::about, about::title, WC_STATIC, SS_TEXT, 0, "Olvanta Version 1.13"},
        {dlg::about, about::middleIcon, WC_STATIC, SS_ICON, 0, "#1"},
        // the file lists take a typed name too, and are always shown
        {dlg::unzip, fileChooser::files, WC_COMBOBOX, CBS_SIMPLE, 0, ""},
        {dlg::unzip, fileChooser::note, WC_STATIC, SS_TEXT, 0,
         "*Note : UnZipping Requires PKUNZIP.EXE to be accessable"},
        {dlg::messageFile, fileChooser::note, WC_STATIC, SS_TEXT, 0,
         "*Note : Deleteing A Message Removes All Indices"},
        {dlg::messageFile, ids::cancel, WC_BUTTON, BS_PUSHBUTTON, 0, "Cancel"},
        {dlg::configLoader, loader::files, WC_COMBOBOX, CBS_SIMPLE, 0, ""},
        {dlg::configLoader, loader::loadNew, WC_BUTTON, 0, BS_DEFAULT, "Load ~New*"},
        {dlg::configLoader, loader::note, WC_STATIC, SS_TEXT, 0,
         "*NOTE: If loading new then specify eight character configuration name."},
        // long paths scroll inside their fields
        {dlg::directories, directories::mainDir, WC_ENTRYFIELD, ES_MARGIN | ES_AUTOSCROLL, 0, ""},
        {dlg::directories, directories::workDir, WC_ENTRYFIELD, ES_MARGIN | ES_AUTOSCROLL, 0, ""},
        {dlg::directories, directories::zipDir, WC_ENTRYFIELD, ES_MARGIN | ES_AUTOSCROLL, 0, ""},
        {dlg::directories, directories::workLabel, WC_STATIC, SS_TEXT, 0,
         "Message Work Directory  :"},
        // Cancel is disabled by the procedure for a new configuration only
        {dlg::directories, ids::cancel, WC_BUTTON, 0, WS_DISABLED, "Cancel"},
        {dlg::tagEditor, listEditor::entries, WC_COMBOBOX, CBS_DROPDOWN, CBS_SIMPLE, ""},
        {dlg::tagEditor, listEditor::add, WC_BUTTON, 0, 0, "~Add"},
        {dlg::addressEditor, listEditor::entries, WC_COMBOBOX, CBS_DROPDOWN, CBS_SIMPLE, ""},
        {dlg::addressEditor, listEditor::remove, WC_BUTTON, 0, 0, "~Delete"},
        {dlg::chooser, chooser::list, WC_LISTBOX, WS_TABSTOP, 0, ""},
        {dlg::chooser, ids::cancel, WC_BUTTON, 0, WS_TABSTOP, "Cancel"},
        {dlg::tagChooser, chooser::prompt, WC_STATIC, SS_TEXT, 0, "Choose tag for reply:"},
        {dlg::tagChooser, ids::cancel, WC_BUTTON, 0, WS_TABSTOP, "Cancel"},
        // the subject opens with the template's text
        {dlg::origination, origination::subject, WC_ENTRYFIELD, ES_MARGIN | WS_TABSTOP, 0, "Text"},
        {dlg::origination, origination::to, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_GROUP, 0, ""},
        {dlg::origination, origination::conference, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_GROUP, 0,
         ""},
        {dlg::origination, origination::receipt, WC_BUTTON, BS_AUTOCHECKBOX, 0,
         "Receipt Requested"},
        {dlg::origination, origination::privateMessage, WC_BUTTON, BS_AUTOCHECKBOX, 0,
         "Private Message"},
        {dlg::origination, origination::options, WC_STATIC, SS_GROUPBOX, 0, "Additional Controls"},
        {dlg::saveIds, saveIds::explanation, WC_STATIC, DT_WORDBREAK, 0,
         "Select which ID to save in the configuration address directory, or SAVE ALL to "
         "store both TO and FROM ID's. If the FROM or TO buttons are disabled, it is because "
         "the address is already stored."},
        // the procedure enables From and To; the template leaves them enabled
        {dlg::saveIds, saveIds::from, WC_BUTTON, 0, WS_DISABLED | BS_DEFAULT, "~From"},
        {dlg::saveIds, saveIds::to, WC_BUTTON, 0, WS_DISABLED | BS_DEFAULT, "~To"},
        // a viewed text is never changed in place
        {dlg::replyReview, replyReview::text, WC_MLE, MLS_READONLY, 0, ""},
        {dlg::replyReview, replyReview::blocks, WC_LISTBOX, WS_TABSTOP, 0, ""},
        {dlg::replyReview, replyReview::remove, WC_BUTTON, 0, BS_DEFAULT, "~Delete"},
        {dlg::replyReview, ids::cancel, WC_BUTTON, 0, BS_DEFAULT, "~Close"},
    };
    for (const Case& c : cases) {
        const DLGTEMPLATE* dialog = findDialog(c.dialog);
        ASSERT_NE(dialog, nullptr) << "template " << c.dialog;
        const DLGTITEM* item = findControl(*dialog, c.control);
        ASSERT_NE(item, nullptr) << "template " << c.dialog << " control " << c.control;
        // Built once per row because the four checks below report it; a bare style number would
        // not tell which control failed.
        const std::string where =
            "template " + std::to_string(c.dialog) + " control " + std::to_string(c.control);
        EXPECT_TRUE(isClass(*item, c.className)) << where;
        // Comparing with the whole mask demands every bit in it: for ES_MARGIN | ES_AUTOSCROLL a
        // field with only one of the two fails, where a test for non-zero would let it pass.
        EXPECT_EQ(item->style & c.required, c.required) << where;
        EXPECT_EQ(item->style & c.absent, 0u) << where;
        EXPECT_STREQ(item->text, c.text) << where;
    }
}

// Runs over every template in the program, so a new dialog is covered without a new row. A control
// that must start disabled or hidden is to be set so by its dialog procedure at run time, not in
// the template.
TEST(DialogTemplates, ControlsAreVisibleAndEnabledWhenTheDialogOpens) {
    for (const DLGTEMPLATE* dialog : res::programResources.dialogs) {
        for (const DLGTITEM& item : dialog->items) {
            EXPECT_NE(item.style & WS_VISIBLE, 0u) << dialog->id << "/" << item.id;
            EXPECT_EQ(item.style & WS_DISABLED, 0u) << dialog->id << "/" << item.id;
        }
    }
}

// The origination form for addressees by name is the board's, control for
// control, but for a To field that takes typing and no receipt mark.
TEST(DialogTemplates, OriginationByNameDiffersOnlyInItsAddresseeAndReceipt) {
    const DLGTEMPLATE* board = findDialog(ids::dlg::origination);
    const DLGTEMPLATE* byName = findDialog(ids::dlg::originationByName);
    // Both pointers are dereferenced from here on, so a missing template has to end the test.
    ASSERT_TRUE(board && byName);
    EXPECT_EQ(findControl(*byName, ids::origination::receipt), nullptr);
    // One fewer control than the board's form. As the loop below finds each of the remaining
    // controls on the board too, and ids within a template are unique, the receipt mark is the
    // only control that can be left over.
    EXPECT_EQ(byName->items.size() + 1, board->items.size());
    for (const DLGTITEM& item : byName->items) {
        SCOPED_TRACE(item.id);
        const DLGTITEM* same = findControl(*board, item.id);
        // Fails for a control that only the form by name has; the trace above gives its id.
        ASSERT_NE(same, nullptr);
        EXPECT_STREQ(item.text, same->text);
        // Tied into tuples so that position and size are compared in one check.
        EXPECT_EQ(std::tie(item.x, item.y, item.cx, item.cy),
                  std::tie(same->x, same->y, same->cx, same->cy));
        if (item.id == ids::origination::to) {
            // Swaps just the drop-down kind: CBS_DROPDOWNLIST is cleared and CBS_DROPDOWN set. All
            // other bits, such as WS_GROUP, must stay as on the board's form.
            EXPECT_EQ(item.style, (same->style & ~CBS_DROPDOWNLIST) | CBS_DROPDOWN);
        } else {
            EXPECT_EQ(item.style, same->style);
        }
    }
    EXPECT_EQ(std::tie(byName->x, byName->y, byName->cx, byName->cy),
              std::tie(board->x, board->y, board->cx, board->cy));
}

// The tag editor uses the same group of control ids and does have this button, so an address
// editor template copied from it would be caught here.
TEST(DialogTemplates, AddressEditorHasNoAddButton) {
    const DLGTEMPLATE* dialog = findDialog(ids::dlg::addressEditor);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(findControl(*dialog, ids::listEditor::add), nullptr);
}

// Edges in dialog coordinates, with y growing upwards from the bottom as Presentation Manager
// counts it. The right and top edges lie just past the control.
struct Box {
    int left, bottom, right, top;
};

// Turns origin and size into edges: a control at 10, 10 that is 40 wide and 20 high gives left 10,
// bottom 10, right 50, top 30.
Box boxOf(const DLGTITEM& item) {
    return {item.x, item.y, item.x + item.cx, item.y + item.cy};
}

// The comparisons are strict, so controls that only touch do not overlap: with one ending at 50
// and the next starting at 50, 50 < 50 is false. Both the horizontal and the vertical ranges must
// cross.
bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Equal edges count as inside, so a control may lie flush with the border of its dialog or group
// box.
bool contains(const Box& outer, const Box& inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.bottom <= inner.bottom &&
           inner.top <= outer.top;
}

// A drop-down list opens over whatever lies below its field, so its box
// (which includes the list) may cover other controls.
bool dropsDown(const DLGTITEM& item) {
    // CBS_SIMPLE is not among the bits because such a list is always shown and really takes up its
    // whole box, so it must keep clear of other controls.
    return isClass(item, WC_COMBOBOX) && (item.style & (CBS_DROPDOWN | CBS_DROPDOWNLIST)) != 0;
}

bool isGroupBox(const DLGTITEM& item) {
    // The kind of a static control is a number in the low four bits, not a flag, so it is masked
    // out and compared whole. Testing the bits of SS_GROUPBOX alone would also accept SS_ICON,
    // whose value includes them.
    return isClass(item, WC_STATIC) && (item.style & 0x000f) == SS_GROUPBOX;
}

// Treats both arguments alike, because the caller passes each pair only once, in template order,
// and either one may be the frame or the list.
bool mayShareSpace(const DLGTITEM& a, const DLGTITEM& b) {
    if (dropsDown(a) || dropsDown(b)) {
        return true;
    }
    // A group box is excused only for a control wholly inside it. One that crosses the frame's
    // edge still goes to the overlap check.
    return (isGroupBox(a) && contains(boxOf(a), boxOf(b))) ||
           (isGroupBox(b) && contains(boxOf(b), boxOf(a)));
}

TEST(DialogTemplates, ControlsLieInsideTheirDialogWithoutOverlapping) {
    for (const DLGTEMPLATE* dialog : res::programResources.dialogs) {
        // Control positions are relative to the dialog, so the area to stay within starts at 0, 0
        // and not at the dialog's own x and y.
        const Box client{0, 0, dialog->cx, dialog->cy};
        const auto items = dialog->items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_GT(items[i].cx, 0) << dialog->id << "/" << items[i].id;
            EXPECT_GT(items[i].cy, 0) << dialog->id << "/" << items[i].id;
            EXPECT_TRUE(contains(client, boxOf(items[i]))) << dialog->id << "/" << items[i].id;
            // Starting after i takes each pair once and never compares a control with itself; five
            // controls make ten pairs.
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                if (!mayShareSpace(items[i], items[j])) {
                    EXPECT_FALSE(overlap(boxOf(items[i]), boxOf(items[j])))
                        << dialog->id << ": " << items[i].id << " and " << items[j].id;
                }
            }
        }
    }
}

struct MenuLine {
    USHORT id; // 0 for a separator
    // Null for a separator. Otherwise the text as stored: a tilde before the mnemonic and, after a
    // tab, the key.
    const char* text;
};

// Flattens one menu level, in order. A submenu shows up as the line that opens it, and its own
// items are left for a separate call.
std::vector<MenuLine> linesOf(std::span<const MENUITEM> items) {
    std::vector<MenuLine> lines;
    for (const MENUITEM& item : items) {
        if (item.style & MIS_SEPARATOR) {
            // Separators are reduced to one fixed form whatever id or text the table gives them,
            // so the expected lists can write them all as 0 and null.
            lines.push_back({0, nullptr});
        } else {
            lines.push_back({item.id, item.text});
        }
    }
    return lines;
}

void expectLines(std::span<const MENUITEM> items, const std::vector<MenuLine>& expected) {
    const std::vector<MenuLine> lines = linesOf(items);
    // Must be fatal, because the loop indexes both lists by the length of the first. It returns
    // from this helper only; the calling test goes on with its next check.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].id, expected[i].id) << "line " << i;
        // A null text in the expected list marks a separator, and the line found must then be one
        // too. Otherwise the characters are compared, not the pointers.
        if (expected[i].text != nullptr) {
            EXPECT_STREQ(lines[i].text, expected[i].text) << "line " << i;
        } else {
            EXPECT_EQ(lines[i].text, nullptr) << "line " << i << " should be a separator";
        }
    }
}

TEST(MainMenu, PullDownsHoldTheCommandsWithTheirTexts) {
    ASSERT_EQ(res::programResources.menus.size(), 1u);
    const MENUTEMPLATE& menu = *res::programResources.menus[0];
    EXPECT_EQ(menu.id, ids::programResource);
    // Checked before items 0 and 1 are taken by index. The bar's other five entries are compared
    // in the next test.
    ASSERT_EQ(menu.items.size(), 7u);

    const MENUITEM& file = menu.items[0];
    EXPECT_EQ(file.id, ids::menu::file);
    EXPECT_STREQ(file.text, "~File");
    EXPECT_NE(file.style & MIS_SUBMENU, 0);
    // The order counts as well as the texts. A text that ends in its tab belongs to a command
    // without a key, and the tab is part of the comparison.
    expectLines(file.submenu, {
                                  {ids::menu::unzip, "~Unzip MBBS Message File ...\t"},
                                  {0, nullptr},
                                  {ids::menu::openMessageFile, "O~pen Message File...\t"},
                                  {ids::menu::openQwkPacket, "Open ~QWK Packet...\tCtrl+Shift+Q"},
                                  {ids::menu::closeMessageFile, "~Close Message File\t"},
                                  {ids::menu::boards, "B~oards...\tCtrl+Shift+O"},
                                  {0, nullptr},
                                  {ids::menu::saveMessageAs, "Save Message ~As...\tCtrl+Shift+S"},
                                  {ids::menu::print, "P~rint...\tCtrl+P"},
                                  {ids::menu::exportPdf, "~Export PDF...\t"},
                                  {0, nullptr},
                                  {ids::menu::exit, "E~xit Olvanta\tF3"},
                                  {ids::menu::about, "A~bout Olvanta...\t"},
                                  {ids::menu::reviewReplies, "Re~view Replies...\t"},
                              });

    const MENUITEM& configuration = menu.items[1];
    EXPECT_EQ(configuration.id, ids::menu::configuration);
    EXPECT_STREQ(configuration.text, "Confi~guration");
    EXPECT_NE(configuration.style & MIS_SUBMENU, 0);
    expectLines(configuration.submenu,
                {
                    {ids::menu::openConfiguration, "~Open Configuration...\t"},
                    {0, nullptr},
                    {ids::menu::editDirectories, "Edit ~Directorys..\t"},
                    {ids::menu::editAddressList, "Edit ~Address List...\t"},
                    {ids::menu::editTagLines, "Edit ~Tag Lines...\t"},
                    {0, nullptr},
                    {ids::menu::font, "~Font...\t"},
                    {ids::menu::spellingLanguage, "~Spelling Language...\t"},
                    {ids::menu::editorCommand, "~Editor...\t"},
                    {0, nullptr},
                    {ids::menu::ownBoardDirectories, "~Board's Own Directories\t"},
                });
}

// Our pull-downs follow the two of the original menu; a submenu is checked
// where its pull-down names it.
TEST(MainMenu, OurPullDownsGroupTheCommandsByKind) {
    using namespace ids::menu;
    // One row checks one pull-down: the menu that holds it, its index there, and its own id, text
    // and lines. Nested submenus fit the same form, with their parent pull-down as items.
    struct Case {
        std::span<const MENUITEM> items;
        std::size_t at;
        USHORT id;
        const char* text;
        std::vector<MenuLine> lines;
    };
    const std::span<const MENUITEM> bar = res::programResources.menus[0]->items;
    ASSERT_EQ(bar.size(), 7u);
    // These two are needed as the holding menus of the nested rows. The local names hide the
    // command ids of the same name, which is why the table writes ids::menu::view and
    // ids::menu::message in full.
    const std::span<const MENUITEM> view = bar[3].submenu;
    const std::span<const MENUITEM> message = bar[4].submenu;
    ASSERT_FALSE(view.empty());
    // The Jump by row takes index 8 of this menu, so there must be at least nine items, separators
    // counted.
    ASSERT_GT(message.size(), 8u);
    const Case cases[] = {
        {bar,
         2,
         edit,
         "~Edit",
         {{copySelection, "~Copy Selection\tCtrl+C"},
          {copyMessage, "Cop~y Message\tCtrl+Shift+C"},
          {0, nullptr},
          {find, "~Find...\tCtrl+F"},
          {findNext, "Find ~Next\tCtrl+G"},
          {0, nullptr},
          {checkSpelling, "Check ~Spelling...\tF7"},
          {externalEditor, "~Edit in External Editor\tCtrl+Shift+X"}}},
        {bar,
         3,
         ids::menu::view,
         "~View",
         {{messageListMenu, "~Message List"},
          {0, nullptr},
          {zoomIn, "Zoom ~In\tCtrl++"},
          {zoomOut, "Zoom ~Out\tCtrl+-"},
          {zoomReset, "~Normal Size\tCtrl+0"}}},
        {view,
         0,
         messageListMenu,
         "~Message List",
         {{messageList, "~Show Message List\tCtrl+M"},
          {listEveryConference, "List ~Every Conference\tCtrl+Shift+L"},
          {listThreads, "List by ~Threads\tCtrl+Shift+T"},
          {0, nullptr},
          {listAll, "List ~All Messages\tCtrl+Shift+A"},
          {listNew, "List ~New Messages\tCtrl+Shift+N"},
          {listPersonal, "List ~Personal Messages\tCtrl+Alt+P"},
          {listBookmarked, "List ~Bookmarked Messages\tCtrl+Alt+B"}}},
        {bar,
         4,
         ids::menu::message,
         "~Message",
         {{previous, "~Previous\tAlt+P"},
          {next, "Ne~xt\tAlt+N"},
          {0, nullptr},
          {reply, "~Reply\tCtrl+R"},
          {replyPrivately, "Reply Pri~vately\tCtrl+Shift+R"},
          {newMessage, "Ne~w Message...\tCtrl+O"},
          {saveIdentifiers, "Save ~Identifiers...\tCtrl+I"},
          {conference, "~Conference...\tCtrl+L"},
          {jumpMenu, "~Jump by"},
          {0, nullptr},
          {showAnswered, "Show ~Answered Message\tCtrl+W"},
          {tagLine, "Ta~g Line...\tCtrl+T"},
          {quoteMessage, "~Quote Message\tCtrl+K"},
          {save, "~Save\tCtrl+S"},
          {quit, "Q~uit\tCtrl+Q"}}},
        {message,
         8,
         jumpMenu,
         "~Jump by",
         {{jumpBySubject, "~Subject...\tCtrl+1"},
          {jumpByFrom, "~From...\tCtrl+2"},
          {jumpByTo, "~To...\tCtrl+3"},
          {jumpByReference, "~Reference...\tCtrl+4"},
          {jumpByDate, "~Date...\tCtrl+5"}}},
        {bar,
         5,
         marks,
         "Mar~ks",
         {{nextUnread, "Next ~Unread\tCtrl+U"},
          {previousUnread, "~Previous Unread\tCtrl+Shift+U"},
          {0, nullptr},
          {toggleRead, "~Mark Read/Unread\tCtrl+E"},
          {markConferenceRead, "Mark Conference ~Read\tCtrl+Shift+E"},
          {0, nullptr},
          {toggleBookmark, "~Bookmark\tCtrl+B"},
          {nextBookmark, "Next Boo~kmark\tCtrl+Shift+B"},
          {nextPersonal, "Next P~ersonal\tCtrl+Shift+P"},
          {0, nullptr},
          {openAtFirstNew, "Open at ~First New Message\t"},
          {chooserNewCounts, "New ~Counts in the Conference Chooser\t"}}},
        {bar, 6, help, "~Help", {{helpGuide, "~Guide\tF1"}, {helpKeys, "~Keys\t"}}},
    };
    for (const Case& c : cases) {
        // expectLines reports only a line number, so the trace adds which pull-down that line
        // belongs to.
        SCOPED_TRACE(c.text);
        // Guards the index below; a menu that has become too short fails here instead of being
        // read past its end.
        ASSERT_LT(c.at, c.items.size());
        const MENUITEM& pullDown = c.items[c.at];
        EXPECT_EQ(pullDown.id, c.id);
        EXPECT_STREQ(pullDown.text, c.text);
        EXPECT_NE(pullDown.style & MIS_SUBMENU, 0);
        expectLines(pullDown.submenu, c.lines);
    }
}

// A letter that marks two items of one menu only moves between them: Alt+M
// and the letter must carry out the item it names.
void collectMenus(std::span<const MENUITEM> items, std::vector<std::span<const MENUITEM>>& menus) {
    // Adds the given level first and then goes down into its submenus, so every level becomes an
    // entry of its own. The spans only point into the resource tables; no items are copied.
    menus.push_back(items);
    for (const MENUITEM& item : items) {
        if (item.style & MIS_SUBMENU) {
            collectMenus(item.submenu, menus);
        }
    }
}

TEST(MainMenu, NoTwoItemsOfAMenuShareAMnemonic) {
    std::vector<std::span<const MENUITEM>> menus;
    collectMenus(res::programResources.menus[0]->items, menus);
    for (std::span<const MENUITEM> items : menus) {
        // New for each menu, since the same letter may be used again in another menu or in a
        // submenu.
        std::map<char, std::string> marked;
        for (const MENUITEM& item : items) {
            const std::string_view text = item.text;
            const std::size_t tilde = text.find('~');
            // Without a tilde, or with one as the last character, no letter is marked and there is
            // nothing to compare.
            if (tilde == std::string_view::npos || tilde + 1 >= text.size()) {
                continue;
            }
            // Lower case, so that letters differing only in case count as the same mnemonic:
            // "~Find..." gives f. The cast to unsigned char is needed because tolower is undefined
            // for negative char values.
            const char letter =
                static_cast<char>(std::tolower(static_cast<unsigned char>(text[tilde + 1])));
            // On a repeated letter emplace leaves the map unchanged and returns the earlier entry,
            // so the message can quote both texts.
            const auto [at, fresh] = marked.emplace(letter, std::string(text));
            EXPECT_TRUE(fresh) << "\"" << text << "\" and \"" << at->second << "\" share '"
                               << letter << "'";
        }
    }
}

// How a menu text names an accelerator's key after its tab.
std::string keyName(const ACCEL& a) {
    // The modifiers are always added in the order Ctrl, Alt, Shift. The result is compared with
    // the menu text character by character, so the menus must use this order too, as in
    // "Ctrl+Shift+S" and "Ctrl+Alt+P".
    std::string name;
    if (a.fs & AF_CONTROL) {
        name += "Ctrl+";
    }
    if (a.fs & AF_ALT) {
        name += "Alt+";
    }
    if (a.fs & AF_SHIFT) {
        name += "Shift+";
    }
    if (a.fs & AF_VIRTUALKEY) {
        // Function key codes are consecutive, so the distance from VK_F3 gives the number: VK_F7
        // is 4 further on and gives 7, VK_F1 is 2 before it and gives 1.
        return name + "F" + std::to_string(a.key - VK_F3 + 3);
    }
    // The character is used as stored, so a letter must be in upper case in the table to match a
    // text like "Ctrl+C". The plus key gives "Ctrl++".
    return name + static_cast<char>(a.key);
}

// Searches depth first and returns the first match, or null if no command has the id. The
// recursion ends at items whose submenu is empty.
const MENUITEM* menuItem(std::span<const MENUITEM> items, USHORT id) {
    for (const MENUITEM& item : items) {
        // An item that opens a submenu carries out no command, so it does not count as a match
        // even when its id is the one sought.
        if (item.id == id && !(item.style & (MIS_SUBMENU | MIS_SEPARATOR))) {
            return &item;
        }
        if (const MENUITEM* found = menuItem(item.submenu, id)) {
            return found;
        }
    }
    return nullptr;
}

TEST(MainMenu, EveryKeyGivesAMenuCommandWhoseTextNamesItOnce) {
    ASSERT_EQ(res::programResources.accelTables.size(), 1u);
    const ACCELTABLE& table = *res::programResources.accelTables[0];
    EXPECT_EQ(table.id, ids::programResource);
    // Equals the number of menu texts that name a key in the lists above: File 5, Edit 6, View 3
    // and its list 7, Message 12 and Jump by 5, Marks 7, Help 1. With the uniqueness checks below,
    // no key named in a menu can lack its table entry.
    EXPECT_EQ(table.entries.size(), 46u);
    std::set<std::string> keys;
    std::set<USHORT> commands;
    for (const ACCEL& a : table.entries) {
        const std::string key = keyName(a);
        SCOPED_TRACE(key);
        // The spelled-out name is what is compared, so two entries clash only if the modifiers and
        // the key are both the same.
        EXPECT_TRUE(keys.insert(key).second) << "a key given twice";
        EXPECT_TRUE(commands.insert(a.cmd).second) << "a command with two keys";
        const MENUITEM* item = menuItem(res::programResources.menus[0]->items, a.cmd);
        // An accelerator whose command is in no menu ends the test here, before its text is read.
        ASSERT_NE(item, nullptr);
        const std::string text = item->text;
        // Takes what follows the tab: "~Find...\tCtrl+F" gives "Ctrl+F". If there is no tab, npos
        // + 1 wraps round to 0 and the whole text is compared, which then fails as it should.
        EXPECT_EQ(text.substr(text.find('\t') + 1), key);
    }
    EXPECT_TRUE(keys.contains("F3"));
    EXPECT_TRUE(keys.contains("F1"));
    EXPECT_EQ(table.entries[0].cmd, ids::menu::exit);
}

TEST(ProgramIcon, IsResourceOneAndAnSvgPicture) {
    ASSERT_EQ(res::programResources.icons.size(), 1u);
    const ICONRESOURCE& icon = *res::programResources.icons[0];
    // The same id as the menu and the accelerator table, because a standard frame window loads all
    // three by one resource id.
    EXPECT_EQ(icon.id, ids::programResource);
    const std::string svg = icon.svg;
    // Looks only for the opening and closing tags, which shows that the text is there to its end;
    // the picture itself is not parsed.
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

} // namespace
} // namespace olv
