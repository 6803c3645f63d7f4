// Find, the Message pull-down with its keys, and quoting, played by the
// scripted user against the real program on the harbour file (conferences
// A with 4 messages, B with 2, C with 3, E with 1).
#include "compose/editing_state.h"
#include "harbour_session.h"
#include "shell/olvanta.h"
#include "view/message_view.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace olv {
namespace {

using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;
using test::selectedText;
using test::subjectOnShow;
namespace find = ids::find;
namespace fs = std::filesystem;

// These tests run the program on the harbour file and check, from callbacks queued among the
// keystrokes, which message is on show, what is selected and which writing mode is set. The Find
// tests follow a search through its dialog, its wrap-around and the settings it leaves for the
// next search. The menu tests give commands by menu item and by key, and count alarms to tell a
// refusal from a command that ran. The last test quotes a message into the editor while the text
// limit is tightened step by step. Callbacks settle the window before they check, so that the
// preceding command has taken effect.
constexpr USHORT ctrl = AF_CHAR | AF_CONTROL;
constexpr USHORT alt = AF_CHAR | AF_ALT;

// Both numbers are positions counted from zero, not names or message numbers: with conferences A,
// B, C and E, {3, 0} is the first message of E.
struct Where {
    std::uint16_t conference;
    std::uint16_t message;
};

// Call it from a callback while the program runs, since it reads the program's current file and
// selection. If no file is open, the assertion leaves this function before the pointer is used.
void expectOnShow(Where where, const std::string& selected) {
    const MessageFile* file = currentMessageFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->currentConference, where.conference);
    EXPECT_EQ(file->currentMessage, where.message);
    EXPECT_EQ(selectedText(), selected);
}

TEST(Find, TheDialogAndFindNextMoveToEachMatchAndSelectIt) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.pressAccelerator(ctrl, 'F');
    user.onDialog(ids::dlg::find, [](Dialog& d) {
        for (USHORT box : {find::subject, find::from, find::to, find::reference, find::date,
                           find::messageText}) {
            EXPECT_TRUE(d.checked(box)) << box;
        }
        EXPECT_FALSE(d.checked(find::matchCase));
        EXPECT_FALSE(d.checked(find::allConferences));
        d.click(ids::ok); // no text: the alarm, and the dialog stays
        // Lets the refused OK finish before the text is typed, so that its alarm belongs to the
        // empty search.
        d.settle();
        d.type(find::text, "oda");
        d.pressKey(Key::Enter);
    });
    // The sender matches first; the text's "Oda" is selected.
    user.then([](MainWindow& main) { main.settle(), expectOnShow({0, 1}, "Oda"); });
    // The last search's text is used without a dialog. Conference A has messages 0 to 3 and only 1
    // and 2 match, so the third hit comes from passing the end and starting again.
    user.pressAccelerator(ctrl, 'G');
    user.then([](MainWindow& main) { main.settle(), expectOnShow({0, 2}, "Oda"); });
    user.pressAccelerator(ctrl, 'G'); // the conference wraps
    user.then([](MainWindow& main) { main.settle(), expectOnShow({0, 1}, "Oda"); });
    // The board's capital finds its small letter, in every conference.
    user.chooseMenu(ids::menu::find);
    user.onDialog(ids::dlg::find, [](Dialog& d) {
        EXPECT_EQ(d.text(find::text), "oda"); // the last search's settings
        // The literal is split because a hex escape takes as many hex digits as follow it: A, D
        // and E would otherwise be read as part of \x80. The expected text below is split after
        // \x87 for the same reason.
        d.replaceText(find::text, "FA\x80"
                                  "ADE");
        d.click(find::allConferences);
        d.click(ids::ok);
    });
    user.then([](MainWindow& main) {
        main.settle(), expectOnShow({3, 0}, "fa\x87"
                                            "ade");
    });
    user.chooseMenu(ids::menu::find);
    user.onDialog(ids::dlg::find, [](Dialog& d) {
        // The all-conferences box is left as the previous search set it, which is why the message
        // names no single conference. The message on show and its selection must survive the
        // failed search.
        d.replaceText(find::text, "zebra");
        d.click(ids::ok);
    });
    user.answer(MBID_OK);
    user.then([](MainWindow& main) {
        main.settle(), expectOnShow({3, 0}, "fa\x87"
                                            "ade");
    });
    user.chooseMenu(ids::menu::find);
    user.onDialog(ids::dlg::find, [](Dialog& d) { d.click(ids::cancel); });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    // The single alarm is the one for OK without a text; a search that finds nothing answers with
    // a box instead.
    EXPECT_EQ(user.alarms().size(), 1u);
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(user.messageBoxes()[0].text, "\"zebra\" was not found in any conference.");
    EXPECT_EQ(user.messageBoxes()[0].style, MB_OK | MB_INFORMATION);
}

// "Not found" names where the search looked, and each Find offers the
// scope the last one used, in this run and the next.
struct ZebraFinds {
    ScriptedUser user;
    // The state of the all-conferences box as each dialog opened, one entry for each Find,
    // recorded before the handler changes it.
    std::vector<bool> offered;

    ZebraFinds() { test::readHarbourAtStart(user); }
    void find(bool tick) {
        user.chooseMenu(ids::menu::find);
        user.onDialog(ids::dlg::find, [this, tick](Dialog& d) {
            offered.push_back(d.checked(find::allConferences));
            d.replaceText(find::text, "zebra");
            // A click flips the box, so it is clicked only when its state differs from the wanted
            // one.
            if (d.checked(find::allConferences) != tick) {
                d.click(find::allConferences);
            }
            d.click(ids::ok);
        });
        user.answer(MBID_OK);
    }
    void run() {
        user.pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
    }
};

TEST(Find, NotFoundSaysTheScopeAndTheScopeIsKeptForTheNextFind) {
    fs::path settings;
    {
        ZebraFinds first;
        first.find(false);
        first.find(true);
        first.find(true);
        first.run();
        // The first Find shows the default and the second what the first left, both unticked. The
        // second then ticks the box, so the third opens with it ticked.
        EXPECT_EQ(first.offered, (std::vector<bool>{false, false, true}));
        ASSERT_EQ(first.user.messageBoxes().size(), 3u);
        EXPECT_EQ(first.user.messageBoxes()[0].text,
                  "\"zebra\" was not found in this conference (A - General Discussion).");
        EXPECT_EQ(first.user.messageBoxes()[1].text, "\"zebra\" was not found in any conference.");
        // The settings are copied out while `first` still exists, so the second half of the test
        // does not depend on its directory. A copy left over from an interrupted run is
        // overwritten.
        settings = fs::temp_directory_path() / "find-scope-OLVANTA.INI";
        fs::copy_file(first.user.dir() / "OLVANTA.INI", settings,
                      fs::copy_options::overwrite_existing);
    }
    ZebraFinds next;
    // The file must be in place before run() starts the program. Without an overwrite option
    // copy_file throws if the target exists, so this also shows that the new directory had no
    // settings of its own.
    fs::copy_file(settings, next.user.dir() / "OLVANTA.INI");
    fs::remove(settings);
    next.find(false);
    next.find(false);
    next.run();
    // The first entry is the tick left by the last Find of the previous run; the second shows that
    // clearing it is remembered too.
    EXPECT_EQ(next.offered, (std::vector<bool>{true, false}));
}

// Pressed through its menu item and through its key.
struct Item {
    USHORT menuId;
    USHORT fs;
    USHORT key;
};

// The order matters: the test of the writing modes picks the tag line, save and quit items by the
// indexes 1 to 3, so an item added before them would shift that choice.
constexpr Item writingItems[] = {
    {ids::menu::showAnswered, ctrl, 'W'}, {ids::menu::tagLine, ctrl, 'T'},
    {ids::menu::save, ctrl, 'S'},         {ids::menu::quit, ctrl, 'Q'},
    {ids::menu::quoteMessage, ctrl, 'K'},
};

// Each of these must sound the alarm in all three writing modes; a new reading command added here
// is tested by menu and by key without further code.
constexpr Item readingItems[] = {
    {ids::menu::find, ctrl, 'F'},
    {ids::menu::findNext, ctrl, 'G'},
    {ids::menu::previous, alt, 'P'},
    {ids::menu::next, alt, 'N'},
    {ids::menu::reply, ctrl, 'R'},
    {ids::menu::newMessage, ctrl, 'O'},
    {ids::menu::saveIdentifiers, ctrl, 'I'},
    {ids::menu::conference, ctrl, 'L'},
    {ids::menu::jumpBySubject, ctrl, '1'},
    {ids::menu::jumpByFrom, ctrl, '2'},
    {ids::menu::jumpByTo, ctrl, '3'},
    {ids::menu::jumpByReference, ctrl, '4'},
    {ids::menu::jumpByDate, ctrl, '5'},
    {ids::menu::nextUnread, ctrl, 'U'},
    {ids::menu::previousUnread, ctrl | AF_SHIFT, 'U'},
    {ids::menu::toggleRead, ctrl, 'E'},
    {ids::menu::markConferenceRead, ctrl | AF_SHIFT, 'E'},
    {ids::menu::toggleBookmark, ctrl, 'B'},
    {ids::menu::nextBookmark, ctrl | AF_SHIFT, 'B'},
    {ids::menu::nextPersonal, ctrl | AF_SHIFT, 'P'},
};

// Both ways of giving the command, each checked to sound the alarm once
// more; `alarms` counts the alarms the script expects so far.
void expectRefused(ScriptedUser& user, const Item& item, std::size_t& alarms) {
    // Adds two alarms to the running count for each item, the menu's first and the key's second,
    // so calls must be queued in the order in which they will play.
    for (const bool byKey : {false, true}) {
        if (byKey) {
            user.pressAccelerator(item.fs, item.key);
        } else {
            user.chooseMenu(item.menuId);
        }
        // The count is raised when the step is queued, not when it plays, so each callback keeps
        // its own number: five items expect 1 to 10 in turn. The item is copied because callers
        // may pass a temporary; the user is held by reference and must live through the run.
        user.then([&user, item, byKey, expected = ++alarms](MainWindow& main) {
            main.settle();
            EXPECT_EQ(user.alarms().size(), expected)
                << "item " << item.menuId << (byKey ? " by its key" : " from the menu");
        });
    }
}

TEST(MessageMenu, WhileReadingTheReadingCommandsRunAndTheWritingOnesSoundTheAlarm) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    std::size_t alarms = 0;
    for (const Item& item : writingItems) {
        expectRefused(user, item, alarms);
    }
    // Next and Previous move as the buttons do, by menu and by key.
    user.pressAccelerator(alt, 'N');
    user.then([](MainWindow& main) { main.settle(), expectOnShow({0, 1}, ""); });
    user.chooseMenu(ids::menu::next);
    user.pressAccelerator(alt, 'P');
    // Next by the menu went on to message 2 and Previous by its key came back, so message 1 is on
    // show again with nothing selected.
    user.then([](MainWindow& main) { main.settle(), expectOnShow({0, 1}, ""); });
    // The choosers open on their keys; Cancel keeps the message on show.
    for (const USHORT key : {'1', '2', '3', '4', '5', 'L'}) {
        user.pressAccelerator(ctrl, key);
        user.onDialog(ids::dlg::chooser, [](Dialog& d) { d.click(ids::cancel); });
    }
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    // Five items refused twice each make 10. Any alarm from the moves or the choosers would raise
    // the total.
    EXPECT_EQ(user.alarms().size(), 2 * std::size(writingItems));
    // Only Ctrl+5 asks for this command here, so its arrival shows that the key was translated
    // into the menu's command.
    EXPECT_TRUE(user.wasPosted(WM_COMMAND, ids::menu::jumpByDate));
}

// The writing modes are set as the reply and origination commands leave
// them; only the flags matter to the table.
void enterMode(MainWindow& main, ViewMode mode) {
    main.settle();
    EditingState& state = editingState();
    // Viewing the answered message is a state within replying, so it sets both flags:
    // viewingAnswered gives true, true, false and reading clears all three.
    state.replying = mode == ViewMode::replying || mode == ViewMode::viewingAnswered;
    state.viewingMessage = mode == ViewMode::viewingAnswered;
    state.originating = mode == ViewMode::originating;
}

TEST(MessageMenu, WhileWritingTheReadingCommandsSoundTheAlarm) {
    for (const ViewMode mode :
         {ViewMode::replying, ViewMode::viewingAnswered, ViewMode::originating}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ScriptedUser user;
        test::readHarbourAtStart(user);
        std::size_t alarms = 0;
        user.then([mode](MainWindow& main) { enterMode(main, mode); });
        // The 20 reading items alone give 40 alarms. Originating adds 2 for quoting, and viewing
        // the answered message adds 2 for quoting and 6 for three writing items, 48 in all.
        for (const Item& item : readingItems) {
            expectRefused(user, item, alarms);
        }
        if (mode != ViewMode::replying) { // quoting needs the answered message
            expectRefused(user, {ids::menu::quoteMessage, ctrl, 'K'}, alarms);
        }
        if (mode == ViewMode::viewingAnswered) { // only the View toggle leaves it
            for (const Item& item : {writingItems[1], writingItems[2], writingItems[3]}) {
                expectRefused(user, item, alarms);
            }
        }
        // No reply was really begun, so the flags are put back to reading before F3; the run must
        // then end without a question.
        user.then([](MainWindow& main) { enterMode(main, ViewMode::reading); });
        user.pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        EXPECT_TRUE(user.messageBoxes().empty());
    }
}

TEST(MessageMenu, WhileReplyingTheWritingKeysRunTheWritingCommands) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.pressAccelerator(ctrl, 'R'); // Reply
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(viewMode(editingState()), ViewMode::replying);
        EXPECT_EQ(test::windowText(viewButton(ids::view::replyOrSave)), " S ");
    });
    user.pressAccelerator(ctrl, 'W'); // the answered message, and back
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(viewMode(editingState()), ViewMode::viewingAnswered);
    });
    // Returns to the reply first, because Quit is refused while the answered message is on show.
    user.chooseMenu(ids::menu::showAnswered);
    user.pressAccelerator(ctrl, 'Q'); // Quit, asked first
    user.answer(MBID_OK);
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(viewMode(editingState()), ViewMode::reading);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.alarms().empty());
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    // The second button of an OK and Cancel box is Cancel, so a stray Enter at the question keeps
    // the reply.
    EXPECT_EQ(user.messageBoxes()[0].style, MB_OKCANCEL | MB_ICONHAND | MB_DEFBUTTON2);
}

// Lets a test set the text limit relative to what the editor holds now: the length itself leaves
// no room, the length plus 80 leaves room for 80 more.
std::size_t editorLength() {
    return static_cast<std::size_t>(
        LONGFROMMR(WinSendMsg(editorView(), MLM_QUERYTEXTLENGTH, MPVOID, MPVOID)));
}

TEST(Quote, InsertsTheAnsweredMessageAtTheInsertionPointWithinTheEditorsLimit) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.pressAccelerator(alt, 'N'); // the message from Oda
    user.pressButton(ids::view::replyOrSave);
    user.then([](MainWindow& main) {
        main.settle();
        main.type(ids::view::editorView, "Dear Oda,\nBye");
        // "Dear Oda," and its line end take 10 characters. Equal anchor and cursor positions
        // select nothing, so the quote is inserted and replaces no text.
        WinSendMsg(editorView(), MLM_SETSEL, MPFROMLONG(10), MPFROMLONG(10)); // before "Bye"
    });
    user.pressAccelerator(ctrl, 'K');
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(test::windowText(editorView()),
                  "Dear Oda,\n/57 (ODA BRENNAN) wrote on 12/18/26:\n> Thanks Mara! Two things on "
                  "my list:\n>     the tide tables for January\n>     the radio log template\n"
                  "> Oda\nBye");
        // Room for the attribution line and one more line only.
        WinSendMsg(editorView(), MLM_SETSEL, MPFROMLONG(0), MPFROMLONG(0));
        WinSendMsg(editorView(), MLM_SETTEXTLIMIT, MPFROMLONG(editorLength() + 80), MPVOID);
    });
    user.chooseMenu(ids::menu::quoteMessage);
    user.answer(MBID_OK);
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_TRUE(test::windowText(editorView())
                        .starts_with("/57 (ODA BRENNAN) wrote on 12/18/26:\n> Thanks Mara! Two "
                                     "things on my list:\nDear Oda,\n"));
        WinSendMsg(editorView(), MLM_SETTEXTLIMIT, MPFROMLONG(editorLength()), MPVOID);
    });
    user.pressAccelerator(ctrl, 'K'); // no room at all
    user.answer(MBID_OK);
    user.pressButton(ids::view::originateOrQuit);
    user.answer(MBID_OK);
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    // Two boxes come from quoting, for the partial fit and for no room, and the third is the
    // question on quitting. Lack of room is told in a box, so no alarm is expected.
    ASSERT_EQ(user.messageBoxes().size(), 3u);
    EXPECT_EQ(user.messageBoxes()[0].text, "The answered message does not fit in the editor; only "
                                           "the lines that fit were quoted.");
    EXPECT_EQ(user.messageBoxes()[1].text,
              "The editor has no room left for the answered message; nothing was quoted.");
    EXPECT_TRUE(user.alarms().empty());
}

} // namespace
} // namespace olv
