// The message list played by the scripted user against the real program:
// Ctrl+M, the scope, each filter, threads, Enter and a double click showing
// a message, Next and the conference chooser moving the list, and the list
// out of reach while a reply is written.
#include "compose/editing_state.h"
#include "harbour_session.h"
#include "platform/pm_qt.h"
#include "shell/message_list_commands.h"
#include "shell/olvanta.h"
#include "shell/settings.h"
#include "view/message_list_pane.h"
#include "view/view_font.h"
#include "view/view_layout.h"

#include <QAbstractItemModel>
#include <QTreeView>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace olv {
namespace {

namespace fs = std::filesystem;
using seam::ContainerRow;
using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;
using test::subjectOnShow;

constexpr USHORT ctrl = AF_CHAR | AF_CONTROL;
constexpr USHORT ctrlShift = AF_CHAR | AF_CONTROL | AF_SHIFT;
constexpr USHORT ctrlAlt = AF_CHAR | AF_CONTROL | AF_ALT;
constexpr USHORT list = ids::view::messageList;
// The cells of a row run marks, number, from, to, subject, date, conference, counted from 0, so
// the subject is cell 4.
constexpr std::size_t subjectColumn = 4;

// Messages differ only in conference, subject and sender. All carry Msg# 4701 and the same date,
// so the tests tell them apart by subject or by row key, never by number.
std::string message(char conference, const std::string& subject, const std::string& from) {
    return "CONF: " + std::string(1, conference) + "\r\nSubject: " + subject + "\r\nFrom: " + from +
           "\r\nTo: /-1 (ALL)\r\nDate: 12/18/26 09:15\r\nRef: Msg# 4701\r\nText of " + subject +
           "\r\n" + std::string(40, '-') + "\r\n";
}

// Conference A: x, Re: Re: x, Tides, Re: x; conference B: Boats, RE: Boats.
std::string threadsFile() {
    // The heading gives the count of messages and the letter of each conference by hand. A message
    // added below has to be counted in the 6 here, and a new conference letter needs its own line
    // in the list.
    std::string text =
        "MBBS Message Capture Version 4.02\r\n" + std::string(40, '*') +
        "\r\n*\r\n*   Harbour Lights BBS   *\r\nPSERNUM: 7731\r\nSysop: Mara Quill\r\n"
        "Created on 12/20/26\r\nCreated for /123 (NIGHT OWL)\r\nPUBLIC conferences\r\n\r\n"
        "A - General Discussion\r\nB - Boats\r\n\r\nMessages captured: 6\r\n\r\n";
    text += message('A', "x", "/57 (ODA BRENNAN)");
    text += message('A', "Re: Re: x", "/0 (MARA QUILL)");
    text += message('A', "Tides", "/41 (BEN HALE)");
    text += message('A', "Re: x", "/41 (BEN HALE)");
    text += message('B', "Boats", "/57 (ODA BRENNAN)");
    text += message('B', "RE: Boats", "/0 (MARA QUILL)");
    return text;
}

// Call this before run, as it only lays out the files and prepares the answer to the opening
// dialog. The stream is a temporary, closed at the end of its statement, so LIST.MSG is complete
// on disk before the program starts. A stream makes no directories, so WORKDIRS has to exist by
// then.
void readThreadsFileAtStart(ScriptedUser& user) {
    test::configure(user.dir());
    std::ofstream(user.dir() / "WORKDIRS" / "LIST.MSG", std::ios::binary) << threadsFile();
    user.onDialog(ids::dlg::messageFile, [](Dialog& d) { d.pressKey(Key::Enter); });
}

// The subjects shown, each indented by two blanks a level of the tree.
std::vector<std::string> subjects(const MainWindow& main) {
    // A row at depth 0 stands flush and one at depth 1 gets two blanks, so a reply gathered under
    // x reads "  Re: x". Comparing these strings checks order and nesting together.
    std::vector<std::string> out;
    for (const ContainerRow& row : main.rows(list)) {
        out.push_back(std::string(static_cast<std::size_t>(row.depth) * 2, ' ') +
                      row.cells.at(subjectColumn));
    }
    return out;
}

// The result compares with listRowKey(conference, message), both counted from 0 in the file's
// order. The key therefore stays with its message when the rows are sorted or filtered.
ULONG selectedKey() {
    return ULONGFROMMR(WinSendMsg(messageListControl(), CM_QUERYSELECTED, MPVOID, MPVOID));
}

std::string listTitle() {
    return test::windowText(messageListControl());
}

using Subjects = std::vector<std::string>;

// The steps are set down first and played in order once run starts the program, so each then block
// sees the state left by the key or button before it.
TEST(MessageList, CtrlMShowsTheConferenceOnShowAndTheScopeWidensToEveryConference) {
    ScriptedUser user;
    readThreadsFileAtStart(user);
    // The list has to start hidden, or the Ctrl+M that follows would hide it instead of showing
    // it.
    user.then([](MainWindow& main) { EXPECT_FALSE(WinIsWindowVisible(main.item(list))); });
    user.pressAccelerator(ctrl, 'M');
    user.then([](MainWindow& main) {
        EXPECT_TRUE(WinIsWindowVisible(main.item(list)));
        EXPECT_EQ(main.focus(), main.item(list));
        EXPECT_EQ(subjects(main), (Subjects{"x", "Re: Re: x", "Tides", "Re: x"}));
        EXPECT_EQ(listTitle(), "A - General Discussion: all messages (4)");
        const ContainerRow first = main.rows(list).front();
        // The message on show is read, so it is not marked new.
        EXPECT_EQ(first.cells,
                  (std::vector<std::string>{"    ", "4701", "/57 (ODA BRENNAN)", "/-1 (ALL)", "x",
                                            "12/18/26", "A - General Discussion"}));
        EXPECT_EQ(selectedKey(), listRowKey(0, 0)); // the message on show
        // The frame keeps room for the view's ten lines of text below the list.
        main.resize(100, 100);
        // The height is read after settle, once the resize has taken effect.
        main.settle();
        SWP text{};
        WinQueryWindowPos(messageView(), &text);
        // At a line height of 16, for example, ten lines need 160 units, more than the 100 asked
        // for, so the check holds only if the frame refuses to become that small.
        EXPECT_GE(text.cy, 10 * viewMetrics().lineHeight);
    });
    // The same key widens the scope and narrows it again: four subjects become six here, and the
    // next press brings back four.
    user.pressAccelerator(ctrlShift, 'L');
    user.then([](MainWindow& main) {
        EXPECT_EQ(subjects(main),
                  (Subjects{"x", "Re: Re: x", "Tides", "Re: x", "Boats", "RE: Boats"}));
        EXPECT_EQ(listTitle(), "Every conference: all messages (6)");
    });
    user.pressAccelerator(ctrlShift, 'L');
    user.then([](MainWindow& main) { EXPECT_EQ(subjects(main).size(), 4u); });
    user.pressAccelerator(ctrl, 'M');
    user.then([](MainWindow& main) {
        EXPECT_FALSE(WinIsWindowVisible(main.item(list)));
        EXPECT_EQ(main.focus(), messageView());
    });
    // This also leaves the list visible when F3 ends the run, which is the state the second run
    // expects to find in the settings.
    user.chooseMenu(ids::menu::messageList); // the same from the pull-down
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.alarms().empty());

    // The next start in the same place shows it at once.
    ScriptedUser again;
    // Only the settings file is carried over, so the list's being visible in the second run can
    // come from nowhere else. The copy throws if the target is already there, so it is made while
    // the new directory has no settings yet.
    fs::copy_file(user.dir() / settingsFileName, again.dir() / settingsFileName);
    readThreadsFileAtStart(again);
    again.then([](MainWindow& main) { EXPECT_TRUE(WinIsWindowVisible(main.item(list))); });
    again.pressKey(Key::F3);
    EXPECT_EQ(again.run(olvantaMain), 0);
}

TEST(MessageList, EachFilterListsTheMessagesWithItsMark) {
    ScriptedUser user;
    readThreadsFileAtStart(user);
    // This function stands in for the loaded marks, and it is set before the list is shown so that
    // the first filter already works on it.
    user.then([](MainWindow&) {
        // x read, "Re: Re: x" personal, Tides bookmarked and read, B's Boats personal.
        setMessageListMarks([](int c, int m) -> std::uint8_t {
            // The tables hold one entry for each message of threadsFile, four for A and two for B,
            // and the index is not checked. A message added to the file needs its entry here.
            const std::uint8_t a[] = {listMark::read, listMark::personal,
                                      listMark::bookmarked | listMark::read, 0};
            const std::uint8_t b[] = {listMark::personal, 0};
            return c == 0 ? a[m] : b[m];
        });
        showMessageList(true);
    });
    // The member fs holds the key flags for pressAccelerator and hides the namespace alias of the
    // same name inside the struct.
    struct Step {
        USHORT fs;
        USHORT key;
        Subjects shown;
    };
    // Each step starts from the scope and filter the last one left, so the order matters.
    // Ctrl+Alt+P gives one subject while A alone is listed and two after Ctrl+Shift+L has widened
    // the scope. Ctrl+Shift+A drops the filter but keeps the scope, hence all six.
    const Step steps[] = {
        {ctrlShift, 'N', {"Re: Re: x", "Re: x"}},
        {ctrlAlt, 'P', {"Re: Re: x"}},
        {ctrlAlt, 'B', {"Tides"}},
        {ctrlShift, 'L', {"Tides"}}, // every conference, still the bookmarked ones
        {ctrlAlt, 'P', {"Re: Re: x", "Boats"}},
        {ctrlShift, 'A', {"x", "Re: Re: x", "Tides", "Re: x", "Boats", "RE: Boats"}},
    };
    for (const Step& step : steps) {
        user.pressAccelerator(step.fs, step.key);
        user.then([step](MainWindow& main) {
            // The trace names the key's letter when a check fails. P occurs twice, so those two
            // steps are told apart by the subjects expected.
            SCOPED_TRACE(std::string(1, static_cast<char>(step.key)));
            EXPECT_EQ(subjects(main), step.shown);
        });
    }
    // The last step left all six messages listed in file order, so row 0 is x and row 2 is Tides.
    user.then([](MainWindow& main) {
        EXPECT_EQ(main.rows(list)[0].cells[0], "    ");
        // The marks cell has four places: N for new comes first and B for bookmarked last. Tides
        // is both read and bookmarked, so only the B shows.
        EXPECT_EQ(main.rows(list)[2].cells[0], "   B");
        setMessageListMarks({}); // the loaded marks again: Tides never read
        refreshMessageListMarks();
        // The bookmark existed only in the function just removed, so the B goes with it and the N
        // comes back.
        EXPECT_EQ(main.rows(list)[2].cells[0], "N   ");
        // The scope is still every conference here, and default options take it back to the
        // conference on show.
        setMessageListOptions({});
        showMessageList(false);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(MessageList, ThreadsGatherRepliesUnderTheFirstAndEnterShowsTheChosenMessage) {
    ScriptedUser user;
    readThreadsFileAtStart(user);
    user.then([](MainWindow&) { showMessageList(true); });
    user.pressAccelerator(ctrlShift, 'T');
    user.then([](MainWindow& main) {
        // Both replies stand one level below x. "Re: Re: x" is not put deeper for its second Re:,
        // and Tides, with no replies, keeps a row of its own.
        EXPECT_EQ(subjects(main), (Subjects{"x", "  Re: Re: x", "  Re: x", "Tides"}));
        EXPECT_EQ(listTitle(), "A - General Discussion: all messages, by thread (4)");
        // A single click only selects. The message on show is still x until Enter is pressed on
        // the row.
        main.clickRow(list, 2); // "Re: x", the fourth message
        EXPECT_EQ(subjectOnShow(), "x");
        main.pressKeyOn(list, Key::Enter);
        EXPECT_EQ(subjectOnShow(), "Re: x");
        EXPECT_EQ(test::windowText(messageView()), "Text of Re: x\n");
        main.doubleClickRow(list, 3);
        EXPECT_EQ(subjectOnShow(), "Tides");
        EXPECT_EQ(main.focus(), main.item(list)); // the list keeps the keyboard
    });
    // Sorting by subject keeps the threads, and replies sort by their thread.
    user.then([](MainWindow& main) {
        // As plain text "Re: Re: x" would come before "Tides", since R precedes T. It comes after
        // because a reply moves with its thread, and the threads are ordered by Tides and x.
        main.clickHeading(list, static_cast<int>(subjectColumn));
        main.settle();
        EXPECT_EQ(subjects(main), (Subjects{"Tides", "x", "  Re: Re: x", "  Re: x"}));
        // Tides was chosen by the double click in row 3 and is now in row 0. Its key still names
        // the third message of A, so the selection has followed the message and not the row.
        EXPECT_EQ(selectedKey(), listRowKey(0, 2));
        setMessageListOptions({});
        showMessageList(false);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.alarms().empty());
}

TEST(MessageList, NextPreviousAndTheConferenceChooserMoveTheListsSelection) {
    ScriptedUser user;
    readThreadsFileAtStart(user);
    user.then([](MainWindow&) { showMessageList(true); });
    // Reading starts at message 0, so two presses reach message 2, which the list must have
    // selected without being touched itself.
    user.pressButton(ids::view::nextOrTag);
    user.pressButton(ids::view::nextOrTag);
    user.then([](MainWindow&) { EXPECT_EQ(selectedKey(), listRowKey(0, 2)); });
    user.pressButton(ids::view::previousOrToggle);
    user.then([](MainWindow&) { EXPECT_EQ(selectedKey(), listRowKey(0, 1)); });
    user.pressButton(ids::view::conference);
    user.onDialog(ids::dlg::chooser, [](Dialog& d) {
        // Item 1 is conference B. Choosing it changes the rows as well as the selection, as the
        // scope is the conference on show.
        d.selectItem(ids::chooser::list, 1);
        d.pressKey(Key::Enter);
    });
    user.then([](MainWindow& main) {
        EXPECT_EQ(subjects(main), (Subjects{"Boats", "RE: Boats"}));
        EXPECT_EQ(selectedKey(), listRowKey(1, 0));
        showMessageList(false);
    });
    // A hidden list is brought up to date when it is shown again.
    user.pressButton(ids::view::nextOrTag);
    user.then([](MainWindow&) {
        // The key is checked in the same step that shows the list, so the selection must be right
        // as soon as showMessageList returns.
        showMessageList(true);
        EXPECT_EQ(selectedKey(), listRowKey(1, 1));
        showMessageList(false);
    });
    user.pressButton(ids::view::conference);
    user.onDialog(ids::dlg::chooser, [](Dialog& d) {
        d.selectItem(ids::chooser::list, 0);
        d.pressKey(Key::Enter);
    });
    user.then([](MainWindow& main) {
        showMessageList(true);
        EXPECT_EQ(subjects(main).size(), 4u);
        // A was left on its message 1, yet choosing it again shows message 0, and the list has to
        // agree with that.
        EXPECT_EQ(selectedKey(), listRowKey(0, 0));
        showMessageList(false);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(MessageList, WhileAReplyIsWrittenTheListTakesNoInputAndItsCommandsSoundTheAlarm) {
    ScriptedUser user;
    readThreadsFileAtStart(user);
    user.then([](MainWindow&) { showMessageList(true); });
    user.pressButton(ids::view::replyOrSave);
    user.then([](MainWindow& main) {
        EXPECT_FALSE(WinIsWindowEnabled(main.item(list)));
        // The click and the Enter go to a disabled window. Had either got through, the subject on
        // show or the selected key would have moved away from x.
        main.clickRow(list, 2);
        main.pressKeyOn(list, Key::Enter);
        EXPECT_EQ(subjectOnShow(), "x");
        EXPECT_EQ(selectedKey(), listRowKey(0, 0));
    });
    user.pressAccelerator(ctrlShift, 'L');
    // Four rows instead of six show that the command was refused and the scope left alone.
    user.then([](MainWindow& main) { EXPECT_EQ(subjects(main).size(), 4u); });
    user.pressButton(ids::view::originateOrQuit);
    // Quitting the reply asks a question first, and this answers it. Only then is the list enabled
    // again.
    user.answer(MBID_OK);
    user.then([](MainWindow& main) {
        EXPECT_TRUE(WinIsWindowEnabled(main.item(list)));
        showMessageList(false);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    // The one alarm is for Ctrl+Shift+L. The click and the Enter on the disabled list add none.
    EXPECT_EQ(user.alarms().size(), 1u);
}

// At the default width every column but the subject is as wide as its
// texts, the subject takes the rest, and the date stays in sight; the
// conference has a column while every conference is listed. A screen reader
// hears the list's title and the marks in words.
TEST(MessageList, ColumnsFitTheirTextsTheDateStaysInSightAndTheMarksAreReadInWords) {
    constexpr int date = static_cast<int>(ListColumn::date);
    // The conference column comes after the listColumnCount others, so that count is its index.
    // Its cell is filled even while the column is hidden, as the first test reads it there.
    constexpr int conference = listColumnCount;
    ScriptedUser user;
    readThreadsFileAtStart(user);
    user.pressAccelerator(ctrl, 'M');
    user.then([](MainWindow& main) {
        main.settle();
        const QTreeView* view = pmTreeView(main.item(list));
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isColumnHidden(conference));
        // Position plus width is the column's right edge, measured from the left of the visible
        // area. Keeping it within the viewport's width means the date can be read without
        // scrolling sideways.
        EXPECT_LE(view->columnViewportPosition(date) + view->columnWidth(date),
                  view->viewport()->width());
        // "/-1 (ALL)" is the widest addressee, far short of the widest allowed.
        EXPECT_LT(view->columnWidth(static_cast<int>(ListColumn::to)),
                  15 * viewMetrics().charWidth);
        EXPECT_EQ(main.accessibleName(list),
                  "Message list, A - General Discussion: all messages (4)");
        // This is a reference to the live model, so the query made after the marks are replaced
        // sees the new marks through it.
        const QAbstractItemModel& rows = *view->model();
        EXPECT_EQ(rows.index(0, 0, {}).data(Qt::AccessibleTextRole).toString(), "read");
        EXPECT_EQ(rows.index(1, 0, {}).data(Qt::AccessibleTextRole).toString(), "new");
        EXPECT_EQ(rows.index(1, 4, {}).data(Qt::AccessibleTextRole).toString(), "Re: Re: x");
        setMessageListMarks([](int, int) -> std::uint8_t {
            return listMark::read | listMark::answered | listMark::bookmarked;
        });
        // The row was "new" a moment ago. With the read mark set that word gives way to "read",
        // and the other marks follow, parted by commas.
        EXPECT_EQ(rows.index(1, 0, {}).data(Qt::AccessibleTextRole).toString(),
                  "read, answered, bookmarked");
        setMessageListMarks({});
    });
    user.pressAccelerator(ctrlShift, 'L');
    user.then([](MainWindow& main) {
        main.settle();
        const QTreeView* view = pmTreeView(main.item(list));
        EXPECT_FALSE(view->isColumnHidden(conference));
        EXPECT_EQ(main.rows(list).back().cells.at(conference), "B - Boats");
        EXPECT_LE(view->columnViewportPosition(date) + view->columnWidth(date),
                  view->viewport()->width());
        // Sorting by conference keeps the file's order of conferences.
        main.clickHeading(list, conference);
        // One click puts A first, which looks the same as no sorting at all. The second click
        // reverses the conferences, so B leads, and "Boats" before "RE: Boats" shows that messages
        // within a conference stay in file order.
        main.clickHeading(list, conference);
        main.settle();
        EXPECT_EQ(subjects(main).front(), "Boats");
        setMessageListOptions({});
        EXPECT_TRUE(view->isColumnHidden(conference));
        showMessageList(false);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

// Presentation Manager measures y upward from the bottom of the parent, so y is a window's lower
// edge and y + cy its upper one. If the query fails, the zeroed structure is returned.
SWP placeOf(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return swp;
}

// The list spans the top of the client and ends above every header button
// and the text, which keep the rest of the client.
void expectListAboveTheView(const MainWindow& main, const char* after) {
    // The label tells which change of size or font a failure belongs to, as one test calls this
    // many times.
    SCOPED_TRACE(after);
    main.settle();
    RECTL client{};
    WinQueryWindowRect(main.hwnd(), &client);
    const SWP pane = placeOf(main.item(list));
    // A failed assertion here leaves only this helper, and the calling step goes on.
    ASSERT_TRUE(WinIsWindowVisible(main.item(list)));
    // The client's rectangle starts at 0, so yTop is its height and xRight its width. The list's
    // upper edge must meet the client's, with no gap above it.
    EXPECT_EQ(pane.y + pane.cy, client.yTop);
    EXPECT_EQ(pane.cx, client.xRight);
    EXPECT_EQ(pane.cy, messageListHeight(client.yTop));
    for (USHORT id = 0; id <= layout::conferenceButton; ++id) {
        // Ids with no button behind them are skipped.
        if (const HWND button = viewButton(id)) {
            const SWP b = placeOf(button);
            // Touching is allowed: with the list's lower edge at 400, a button at 370 that is 30
            // high ends at 400 and passes, while one unit more would overlap.
            EXPECT_LE(b.y + b.cy, pane.y) << "button " << id;
        }
    }
    const SWP text = placeOf(messageView());
    EXPECT_LE(text.y + text.cy, pane.y);
    // Without this, a text window squeezed to no height would pass the check above.
    EXPECT_GT(text.cy, 0);
}

// The value has the form size, dot, face name, as in "10.Helv". The buffer starts zeroed, so a
// font that was never set comes back as an empty string.
std::string clientFont(HWND client) {
    char value[128] = {};
    WinQueryPresParam(client, PP_FONTNAMESIZE, sizeof value, value);
    return value;
}

TEST(MessageList, NoSizeZoomFontChangeOrRestartLetsTheListCoverTheView) {
    ScriptedUser user;
    readThreadsFileAtStart(user);
    // Filled in during the first run and compared in the second, so it has to live outside both.
    std::string bigger;
    user.pressAccelerator(ctrl, 'M');
    user.then([&](MainWindow& main) {
        expectListAboveTheView(main, "shown");
        main.resize(900, 700);
        expectListAboveTheView(main, "a larger size");
        main.pressAccelerator(ctrl, '+');
        expectListAboveTheView(main, "Ctrl++");
        main.pressAccelerator(ctrl, '+');
        expectListAboveTheView(main, "Ctrl++ again");
        main.pressAccelerator(ctrl, '-');
        expectListAboveTheView(main, "Ctrl+-");
        // The zoom is put back before the font is read, so the new size is reckoned from the
        // normal one.
        main.pressAccelerator(ctrl, '0');
        expectListAboveTheView(main, "Ctrl+0");
        const std::string font = clientFont(main.hwnd());
        // stoi stops at the dot and substr keeps the rest from the dot on, so "10.Helv" becomes
        // "14.Helv". Without a leading number or a dot one of the two throws.
        bigger = std::to_string(std::stoi(font) + 4) + font.substr(font.find('.'));
        // The answer can be given only inside this step, because the size depends on the font then
        // in use. It has to be ready before the Font menu item is chosen.
        user.answerFontDialog(bigger);
    });
    user.chooseMenu(ids::menu::font);
    user.then([](MainWindow& main) { expectListAboveTheView(main, "a larger font"); });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);

    // The next start brings back the list and the font together.
    ScriptedUser again;
    fs::copy_file(user.dir() / settingsFileName, again.dir() / settingsFileName);
    readThreadsFileAtStart(again);
    again.then([&](MainWindow& main) {
        // The font is checked first, so the layout is then measured with the larger font in force
        // from the start and not applied to a finished window.
        EXPECT_EQ(clientFont(main.hwnd()), bigger);
        expectListAboveTheView(main, "a restart");
    });
    again.pressKey(Key::F3);
    EXPECT_EQ(again.run(olvantaMain), 0);
}

} // namespace
} // namespace olv
