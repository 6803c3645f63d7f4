// The reading road played by the scripted user against the real program: a
// packet unpacked and read, moving through the messages, the choosers, the
// reply file question, deleting files, resizing, and every failure told.
#include "common/field_text.h"
#include "compose/editing_state.h"
#include "config/config_file.h"
#include "engine/mbbs/current_message_file.h"
#include "harbour_session.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"
#include "shell/main_window_state.h"
#include "shell/olvanta.h"
#include "view/message_view.h"

#include <archive.h>
#include <archive_entry.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace olv {
namespace {

namespace fs = std::filesystem;
using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;
using test::configure;
using test::fileBytes;
using test::readHarbourAtStart;
using test::subjectOnShow;

// The macro must expand to a string literal, since the compiler joins it to the text beside it
// before the path is built.
const fs::path fixtures = OLV_FIXTURES_DIR "/engine";
const fs::path demoPacket = OLV_SOURCE_DIR "/samples/u123@A.ZIP";

// Packets are unpacked here and message files are opened from here. The index files are written
// beside them, which the failure test relies on when it puts a directory in the way of one.
fs::path workDir(const ScriptedUser& user) {
    return user.dir() / "WORKDIRS";
}
fs::path zipDir(const ScriptedUser& user) {
    return user.dir() / "OUTBOUND";
}

std::string shownText() {
    return test::windowText(messageView());
}

// Presentation Manager measures from the bottom left corner of the parent, so a window's top edge
// is y + cy and a larger y is higher up.
SWP positionOf(USHORT id) {
    SWP swp{};
    WinQueryWindowPos(viewButton(id), &swp);
    return swp;
}

// The header painted since `from`: the last string drawn beside label `id`.
const seam::PaintedString* paintedBeside(const ScriptedUser& user, USHORT id, std::size_t from) {
    // The values are plain painted strings without a window of their own, so they are found by
    // place: one character to the right of the label and half a line above its bottom. With a
    // label at x 10, 80 wide, and characters 8 wide, the string must start at exactly 98.
    const SWP label = positionOf(id);
    const ViewMetrics& m = viewMetrics();
    const seam::PaintedString* found = nullptr;
    // The loop runs on after a match, so when the same place was painted more than once the latest
    // string wins. A null result means nothing was drawn there since `from`.
    for (std::size_t i = from; i < user.painted().size(); ++i) {
        const auto& p = user.painted()[i];
        if (p.x == label.x + label.cx + m.charWidth && p.y == label.y + m.lineHeight / 2) {
            found = &p;
        }
    }
    return found;
}

// A null rectangle invalidates the whole window, and WinUpdateWindow has it painted at once
// instead of when the queue runs dry. Strings recorded after a call can therefore be checked
// straight away.
void repaint(MainWindow& main) {
    WinInvalidateRect(main.hwnd(), nullptr, FALSE);
    WinUpdateWindow(main.hwnd());
}

// The calls on `user` before run() only write the script; the lambdas are played while olvantaMain
// runs inside run(). That is why they may capture locals by reference, and why what is left on
// disk is checked after run().
TEST(ReadingRoad, APacketIsUnpackedReadAndItsFirstMessageShownWithItsHeader) {
    ScriptedUser user;
    configure(user.dir());
    fs::copy_file(demoPacket, zipDir(user) / "u123@A.ZIP");
    user.onDialog(ids::dlg::unzip, [](Dialog& d) {
        EXPECT_EQ(d.items(ids::fileChooser::files), std::vector<std::string>{"u123@A.ZIP"});
        d.pressKey(Key::Enter);
    });
    user.onDialog(ids::dlg::messageFile, [](Dialog& d) {
        EXPECT_EQ(d.items(ids::fileChooser::files), std::vector<std::string>{"HARBOUR.MSG"});
        d.pressKey(Key::Enter);
    });
    user.then([&](MainWindow& main) {
        // The byte 0x82 is compared as it stands in the message, so the view must not convert the
        // text to another encoding. The space after it also ends the hex escape, which would
        // otherwise take in further hex digits.
        EXPECT_TRUE(shownText().starts_with("Welcome back, everyone. The caf\x82 corner"));
        EXPECT_TRUE(shownText().ends_with("Mara\n"));
        // Marks the end of the recording so far, so that a header drawn earlier cannot satisfy the
        // checks below.
        const std::size_t from = user.painted().size();
        repaint(main);
        // Ordered by label id: values[0] belongs beside label 0, the subject, and values[4], the
        // date, beside label 4.
        const std::string values[] = {"Welcome to the winter season", "/0 (MARA QUILL)",
                                      "/-1 (ALL)", "4701", "12/18/26"};
        for (USHORT id = 0; id < 5; ++id) {
            const seam::PaintedString* p = paintedBeside(user, id, from);
            // A failed ASSERT returns from this lambda only; the rest of the script, including the
            // F3 that ends the program, is still played.
            ASSERT_NE(p, nullptr) << "label " << id;
            EXPECT_EQ(p->text, values[id]);
            EXPECT_EQ(p->color, CLR_BLUE);
        }
        EXPECT_FALSE(user.paintedText("A - General Discussion").empty());
    });
    user.pressKey(Key::F3);

    EXPECT_EQ(user.run(olvantaMain), 0);
    // The script chooses no menu item here, so both commands must come from the program itself:
    // unzip because a packet is waiting, then open because unpacking brought a message file.
    EXPECT_TRUE(user.wasPosted(WM_COMMAND, ids::menu::unzip));
    EXPECT_TRUE(user.wasPosted(WM_COMMAND, ids::menu::openMessageFile));
    EXPECT_TRUE(fs::exists(workDir(user) / "HARBOUR.MSG"));
    EXPECT_TRUE(fs::exists(zipDir(user) / "u123@A.ZIP")); // the packet stays
    // No reply was written in this run, so the header is put into the reply file when the message
    // file is opened, not at the first save.
    EXPECT_TRUE(fileBytes(zipDir(user) / "ID123.POW").starts_with("SYSOPNAME: Mara Quill\r\n"));
    // The wait pointer while unpacking and while opening, the arrow after each.
    EXPECT_EQ(user.pointers(), (std::vector<LONG>{SPTR_WAIT, SPTR_ARROW, SPTR_WAIT, SPTR_ARROW}));
    EXPECT_TRUE(user.messageBoxes().empty());
}

TEST(Reading, NextAndPreviousMoveThroughTheConferenceAndSoundTheAlarmAtBothEnds) {
    struct Step {
        USHORT button;
        const char* subject; // on show after the press
        std::size_t alarms;  // so far
    };
    // Each row starts from where the row before left off, so their order matters, and the alarm
    // count is a running total: 1 after the refused step back, still 1 through three moves, 2
    // after the refused step forward. The long subject is expected cut at 60 characters, in the
    // middle of a word.
    const Step steps[] = {
        {ids::view::previousOrToggle, "Welcome to the winter season", 1}, // at the first
        {ids::view::nextOrTag, "(R) Welcome to the winter season", 1},
        {ids::view::nextOrTag, "Minutes of the harbour committee meeting, with the winter ti", 1},
        {ids::view::nextOrTag, "Your radio log", 1},
        {ids::view::nextOrTag, "Your radio log", 2}, // at the last: stays in its conference
        {ids::view::previousOrToggle,
         "Minutes of the harbour committee meeting, with the winter ti", 2},
    };
    ScriptedUser user;
    readHarbourAtStart(user);
    for (const Step& step : steps) {
        user.pressButton(step.button);
        // `step` refers to an element of `steps`, not to a loop copy, so capturing it by reference
        // still holds when the lambda runs after the loop has ended.
        user.then([&user, &step](MainWindow& main) {
            main.settle();
            SCOPED_TRACE(step.subject);
            EXPECT_EQ(subjectOnShow(), step.subject);
            EXPECT_EQ(user.alarms().size(), step.alarms);
        });
    }
    // The last press went back once from the radio log, so the text has to follow the subject to
    // the minutes.
    user.then([](MainWindow&) { EXPECT_TRUE(shownText().starts_with("Oda, the minutes")); });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(Reading, JumpListsOneFieldOfEveryMessageAndMovesToTheChosenOne) {
    ScriptedUser user;
    readHarbourAtStart(user);
    user.pressButton(ids::view::fromLabel);
    user.onDialog(ids::dlg::chooser, [](Dialog& d) {
        EXPECT_EQ(d.items(ids::chooser::list),
                  (std::vector<std::string>{"/0 (MARA QUILL)", "/57 (ODA BRENNAN)",
                                            "/123 (NIGHT OWL)", "/210 (TOMAS VELL)"}));
        // Positions count from 0, so 3 is the fourth entry, TOMAS VELL, whose message is the
        // fourth of the conference: the same one three presses of Next reach in the test above.
        d.selectItem(ids::chooser::list, 3);
        d.click(ids::chooser::choose);
    });
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(subjectOnShow(), "Your radio log");
        EXPECT_TRUE(shownText().starts_with("Just between us"));
        // Scrolled away from the top, so that showing the message anew shows.
        WinSendMsg(messageView(), MLM_SETSEL, MPFROMLONG(40), MPFROMLONG(40));
    });
    // Choosing the message on show changes nothing.
    user.pressButton(ids::view::subjectLabel);
    user.onDialog(ids::dlg::chooser, [](Dialog& d) {
        d.selectItem(ids::chooser::list, 3);
        d.click(ids::chooser::choose);
    });
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(subjectOnShow(), "Your radio log");
        EXPECT_EQ(LONGFROMMR(WinSendMsg(messageView(), MLM_QUERYSEL, MPFROMSHORT(MLFQS_CURSORSEL),
                                        MPVOID)),
                  40);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(Reading, TheConferenceChooserStartsAtTheFirstMessageOfTheChosenConference) {
    ScriptedUser user;
    readHarbourAtStart(user);
    // Starting from the second message shows that the chooser goes to the first message of the new
    // conference and does not carry over the position held in the old one.
    user.pressButton(ids::view::nextOrTag); // away from the first message
    user.pressButton(ids::view::conference);
    user.onDialog(ids::dlg::chooser, [](Dialog& d) {
        const std::vector<std::string> items = d.items(ids::chooser::list);
        ASSERT_EQ(items.size(), 4u); // the conferences that hold messages
        // The entries of the conference names, as they stand.
        EXPECT_EQ(items[2], "C - Programmers' Corner");
        d.selectItem(ids::chooser::list, 2);
        d.click(ids::chooser::choose);
    });
    user.then([&](MainWindow& main) {
        main.settle();
        // The conference is kept as an index from 0, here equal to the position chosen in the
        // list.
        EXPECT_EQ(currentMessageFile()->currentConference, 2);
        EXPECT_EQ(subjectOnShow(), "Parsing fixed-width records");
        repaint(main);
        EXPECT_FALSE(user.paintedText("C - Programmers' Corner").empty());
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(Reading, CloseMessageFileEmptiesTheViewAndTheHeader) {
    ScriptedUser user;
    readHarbourAtStart(user);
    user.chooseMenu(ids::menu::closeMessageFile);
    user.then([&](MainWindow& main) {
        main.settle();
        EXPECT_EQ(shownText(), "");
        EXPECT_EQ(editingState().messageFileOpen, 0);
        EXPECT_EQ(mainWindowState().messageFileLoaded, 0);
        const std::size_t from = user.painted().size();
        repaint(main);
        // With the count equal to from + 1, no header value and no conference name may be drawn
        // any more. ASSERT is used because back() below needs at least one string.
        ASSERT_EQ(user.painted().size(), from + 1); // only the configuration's name
        EXPECT_EQ(user.painted().back().text, "OLVTCFG.CFG");
    });
    user.pressButton(ids::view::nextOrTag); // nothing to move through
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    // The one alarm comes from the Next pressed after the close: with no file open the button
    // sounds it and does nothing else.
    EXPECT_EQ(user.alarms().size(), 1u);
}

TEST(ReplyFile, AnExistingOneIsStartedAnewOnYesAndAppendedToOnNo) {
    struct Case {
        ULONG answer;
        bool startedAnew;
    };
    for (const Case c : {Case{MBID_YES, true}, Case{MBID_NO, false}}) {
        ScriptedUser user;
        readHarbourAtStart(user);
        const std::string earlier = "SYSOPNAME: Mara Quill\r\nSUBJ: earlier reply\r\n";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the program starts. Binary mode keeps the line ends as they are written.
        std::ofstream(zipDir(user) / "ID123.POW", std::ios::binary) << earlier;
        user.answer(c.answer).pressKey(Key::F3);

        EXPECT_EQ(user.run(olvantaMain), 0);
        // ASSERT leaves the test here if no box came up, since the next line takes the first
        // element.
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        const seam::MessageBoxRecord& box = user.messageBoxes()[0];
        EXPECT_EQ(box.text, "ID123.POW Already Exists! Click YES To OVERWRITE or NO To APPEND to "
                            "the ID file.");
        EXPECT_EQ(box.title, "Olvanta Version 1.10.0");
        // NO, appending, is the default, so a stray Enter keeps every reply.
        EXPECT_EQ(box.style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        EXPECT_EQ(box.ownerId, ids::view::messageView);
        const std::string now = fileBytes(zipDir(user) / "ID123.POW");
        if (c.startedAnew) {
            EXPECT_TRUE(now.starts_with("SYSOPNAME: Mara Quill\r\nBBSNAME:"));
            EXPECT_EQ(now.find("earlier reply"), std::string::npos);
            EXPECT_EQ(fileBytes(zipDir(user) / "ID123.BAK"), earlier) << "the old file is kept";
        } else {
            // The whole file is compared, not just its start: with no reply written in this run,
            // appending must leave it byte for byte as it was.
            EXPECT_EQ(now, earlier); // no second header
            EXPECT_FALSE(fs::exists(zipDir(user) / "ID123.BAK"));
        }
    }
}

TEST(Choosers, DeleteRemovesThePacketOrTheMessageFileAndRebuildsItsList) {
    // The start leads to a different chooser by what is on disk: a packet brings up the unzip
    // dialog, a message file without a packet the message file dialog. One script therefore covers
    // both deletes.
    for (const bool packet : {true, false}) {
        ScriptedUser user;
        configure(user.dir());
        const fs::path doomed =
            packet ? zipDir(user) / "u123@A.ZIP" : workDir(user) / "HARBOUR.MSG";
        fs::copy_file(packet ? demoPacket : fixtures / "HARBOUR.MSG", doomed);
        user.onDialog(packet ? ids::dlg::unzip : ids::dlg::messageFile,
                      [](Dialog& d) { d.click(ids::fileChooser::remove); });
        user.pressKey(Key::F3);

        EXPECT_EQ(user.run(olvantaMain), 0);
        EXPECT_FALSE(fs::exists(doomed));
        EXPECT_EQ(packet ? mainWindowState().packetCount : mainWindowState().messageFileCount, 0);
        EXPECT_EQ(user.dialogsShown().size(), 1u); // no chooser follows a delete
        // For the packet this shows that the delete did not unpack it first; for the message file
        // it repeats the check on `doomed`.
        EXPECT_FALSE(fs::exists(workDir(user) / "HARBOUR.MSG"));
    }
}

// Lets unique_ptr release the libarchive writer on each way out of writeZip, including the early
// return of a failed ASSERT.
struct ArchiveWriterFree {
    void operator()(archive* writer) const { archive_write_free(writer); }
};

// Returns void because the ASSERT macros need it. A failure is recorded and leaves this function
// only, so the caller goes on with whatever was written.
void writeZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& files) {
    std::unique_ptr<archive, ArchiveWriterFree> writer(archive_write_new());
    archive_write_set_format_zip(writer.get());
    ASSERT_EQ(archive_write_open_filename(writer.get(), path.c_str()), ARCHIVE_OK);
    for (const auto& [name, bytes] : files) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            archive_entry_free);
        // The name is passed on unaltered, parent steps and leading slash included, which the
        // Unpacking test depends on.
        archive_entry_set_pathname(entry.get(), name.c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        // With an old time in the archive, the unpacked file cannot be picked out as the newest by
        // the time it carries.
        archive_entry_set_mtime(entry.get(), 946684800, 0); // older than every file here
        // The size belongs to the entry's header, so it is set before the header is written and
        // must match the bytes that follow.
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
        // libarchive's results fall as they get worse: OK is 0, WARN is negative and FAILED lower
        // still. At least WARN therefore accepts a warning and stops at a real failure.
        ASSERT_GE(archive_write_header(writer.get(), entry.get()), ARCHIVE_WARN);
        archive_write_data(writer.get(), bytes.data(), bytes.size());
    }
    // Closing writes the ZIP's central directory, without which the file is no readable archive.
    // Done explicitly so that its result is checked; the deleter would drop it.
    ASSERT_EQ(archive_write_close(writer.get()), ARCHIVE_OK);
}

// Gives an empty string when nothing is selected, so a comparison with a file name fails plainly
// instead of indexing with LIT_NONE.
std::string selectedItem(const Dialog& d) {
    const int at = d.selection(ids::fileChooser::files);
    return at == LIT_NONE ? std::string() : d.items(ids::fileChooser::files).at(at);
}

// A packet copied in while the program runs is offered, and after it is
// unpacked the message dialog offers the file it brought, whether its name
// is new or it replaced a file of the same name; Enter reads that file.
TEST(Choosers, EachReadsItsDirectoryAsItOpensAndTheFileJustUnpackedIsOffered) {
    // NEW.MSG makes the list grow from five files to six. OLD3.MSG replaces one and leaves five,
    // so there the program cannot find the new file by comparing names before and after.
    for (const std::string unpacked : {"NEW.MSG", "OLD3.MSG"}) {
        SCOPED_TRACE(unpacked);
        ScriptedUser user;
        configure(user.dir());
        for (const char* old : {"OLD1.MSG", "OLD2.MSG", "OLD3.MSG", "OLD4.MSG", "OLD5.MSG"}) {
            // The old files hold another fixture than the packet does, so in the OLD3.MSG round
            // the subject on show tells whether the contents were really replaced.
            fs::copy_file(fixtures / "MANY.MSG", workDir(user) / old);
        }
        user.onDialog(ids::dlg::messageFile, [](Dialog& d) { d.click(ids::cancel); });
        // Written in a step of the script, not before run(), so that no packet is there when the
        // program starts and the unzip dialog has to look again when it opens.
        user.then([&](MainWindow&) {
            writeZip(zipDir(user) / "u123@A.ZIP",
                     {{unpacked, fileBytes(fixtures / "HARBOUR.MSG")}});
        });
        user.chooseMenu(ids::menu::unzip);
        user.onDialog(ids::dlg::unzip, [](Dialog& d) {
            EXPECT_EQ(d.items(ids::fileChooser::files), std::vector<std::string>{"u123@A.ZIP"});
            d.pressKey(Key::Enter);
        });
        user.onDialog(ids::dlg::messageFile, [&](Dialog& d) {
            EXPECT_EQ(d.items(ids::fileChooser::files).size(), unpacked == "NEW.MSG" ? 6u : 5u);
            EXPECT_EQ(selectedItem(d), unpacked);
            d.pressKey(Key::Enter);
        });
        // The next time, with a file copied in meanwhile, the first is offered.
        user.then([&](MainWindow&) {
            EXPECT_EQ(subjectOnShow(), "Welcome to the winter season"); // HARBOUR.MSG's
            fs::copy_file(fixtures / "HARBOUR.MSG", workDir(user) / "LATE.MSG");
        });
        user.chooseMenu(ids::menu::openMessageFile);
        user.onDialog(ids::dlg::messageFile, [](Dialog& d) {
            const std::vector<std::string> items = d.items(ids::fileChooser::files);
            EXPECT_NE(std::find(items.begin(), items.end(), "LATE.MSG"), items.end());
            // The file from the packet is offered for one opening only; this later one falls back
            // to the first entry even though LATE.MSG has just arrived.
            EXPECT_EQ(d.selection(ids::fileChooser::files), 0);
            d.click(ids::cancel);
        });
        user.pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        EXPECT_TRUE(user.messageBoxes().empty());
    }
}

TEST(Window, AResizeKeepsTheHeaderAtTheTopAndTheWindowHasASmallestSize) {
    ScriptedUser user;
    readHarbourAtStart(user);
    user.then([&](MainWindow& main) {
        const ViewMetrics& m = viewMetrics();
        // Opened wide enough for 80 columns in the text area beside the margin.
        EXPECT_GE(positionOf(7).x, 0);
        SWP text{};
        WinQueryWindowPos(messageView(), &text);
        EXPECT_GT(text.cx, 80 * m.charWidth);

        main.resize(1400, 1000);
        main.settle();
        RECTL client{};
        WinQueryWindowRect(main.hwnd(), &client);
        // Label 0 touches the upper edge: its bottom plus its height is the top of the client
        // area.
        EXPECT_EQ(positionOf(0).y + positionOf(0).cy, client.yTop);
        // The division drops the remainder, and the test must round as the layout does. For a
        // client 1390 wide, 1390 / 4 is 347, so button 7 starts at 1043 and label 4 below at 695.
        EXPECT_EQ(positionOf(7).x, client.xRight - client.xRight / 4);
        EXPECT_EQ(positionOf(4).x, client.xRight / 2);
        const std::size_t from = user.painted().size();
        repaint(main);
        const seam::PaintedString* subject = paintedBeside(user, 0, from);
        ASSERT_NE(subject, nullptr);
        // Label 0's bottom lies one row below the top, and the text half a line above that. With a
        // top of 900, rows of 24 and lines of 16 this gives 900 - 24 + 8 = 884.
        EXPECT_EQ(subject->y, client.yTop - m.rowHeight + m.lineHeight / 2);

        main.resize(100, 100); // refused below the smallest size
        main.settle();
        WinQueryWindowRect(main.hwnd(), &client);
        // The smallest size follows the font. With characters 8 wide, rows of 24 and lines of 16,
        // the client area stays at least 768 wide and 120 + 160 = 280 high.
        EXPECT_GE(client.xRight, 96 * m.charWidth);
        EXPECT_GE(client.yTop, 5 * m.rowHeight + 10 * m.lineHeight);
        // Even there the last command button stands whole inside the window.
        EXPECT_LE(positionOf(11).x + positionOf(11).cx, client.xRight);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(Unpacking, EntriesThatPointOutsideLandInTheWorkDirectoryUnderTheirBaseNames) {
    ScriptedUser user;
    configure(user.dir());
    const std::string harbour = fileBytes(fixtures / "HARBOUR.MSG");
    // Points into the test's own directory, so a file written to the stored path would be seen by
    // the check after the run and would land nowhere else.
    const fs::path absolute = user.dir() / "ABSOLUTE.MSG";
    writeZip(zipDir(user) / "u123@A.ZIP",
             {{"../ESCAPE.MSG", harbour}, {absolute.string(), harbour}});
    user.onDialog(ids::dlg::unzip, [](Dialog& d) { d.pressKey(Key::Enter); });
    user.onDialog(ids::dlg::messageFile, [](Dialog& d) {
        std::vector<std::string> items = d.items(ids::fileChooser::files);
        // Sorted first, so the test does not depend on the order in which the dialog lists the
        // files.
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, (std::vector<std::string>{"ABSOLUTE.MSG", "ESCAPE.MSG"}));
        d.click(ids::cancel);
    });
    user.pressKey(Key::F3);

    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.messageBoxes().empty());
    EXPECT_FALSE(fs::exists(absolute));
    // This is where ../ESCAPE.MSG would lead when followed from the work directory.
    EXPECT_FALSE(fs::exists(user.dir() / "ESCAPE.MSG"));
    EXPECT_EQ(fileBytes(workDir(user) / "ESCAPE.MSG"), harbour);
    EXPECT_EQ(fileBytes(workDir(user) / "ABSOLUTE.MSG"), harbour);
}

TEST(Failures, EachIsToldInABoxAndLeavesNothingHalfDone) {
    enum class Kind { notZip, noFile, noMessage, indexUnwritable, replyDirMissing };
    struct Case {
        const char* rule;
        Kind kind;
        const char* textPart; // the box names the file and the cause
        std::int16_t loaded;  // a message file is loaded afterwards
    };
    const Case cases[] = {
        {"a packet that is not a ZIP archive", Kind::notZip, "u123@A.ZIP", 0},
        {"a packet that yields no file", Kind::noFile, "no file in the packet", 0},
        {"a message file that holds no message", Kind::noMessage, "TRUNC.MSG", 0},
        // A directory in the way of an index file stands for any failed write
        // there (a read-only or full disk): the box gives the system's cause.
        {"an index that cannot be written", Kind::indexUnwritable,
         "its index could not be written in the Message Work Directory: Is a directory", 0},
        {"a reply file that cannot be created: reading goes on", Kind::replyDirMissing, "ID123.POW",
         1},
    };
    // Each case gets a fresh user and configuration, so nothing left by one failure can affect the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ScriptedUser user;
        configure(user.dir());
        if (c.kind == Kind::notZip || c.kind == Kind::noFile) {
            // An end record of a directory that lists nothing.
            const std::string empty = std::string("PK\x05\x06", 4) + std::string(18, '\0');
            std::ofstream(zipDir(user) / "u123@A.ZIP", std::ios::binary)
                << (c.kind == Kind::notZip ? std::string("PK but not a ZIP") : empty);
            user.onDialog(ids::dlg::unzip, [](Dialog& d) { d.pressKey(Key::Enter); });
        } else {
            const char* name = c.kind == Kind::noMessage ? "TRUNC.MSG" : "HARBOUR.MSG";
            fs::copy_file(fixtures / name, workDir(user) / name);
            if (c.kind == Kind::replyDirMissing) {
                // Removed after configure(), so the configuration still names a directory that is
                // gone when the reply file is to be created.
                fs::remove_all(zipDir(user));
            }
            if (c.kind == Kind::indexUnwritable) {
                fs::create_directory(workDir(user) / "HARBOUR.IXA");
            }
            user.onDialog(ids::dlg::messageFile, [](Dialog& d) { d.pressKey(Key::Enter); });
        }
        user.answer(MBID_OK);
        user.then([&](MainWindow&) {
            EXPECT_EQ(mainWindowState().messageFileLoaded, c.loaded);
            // Text must be in view exactly when a file is loaded. In the last case that means the
            // message is shown although the reply file failed.
            EXPECT_EQ(!shownText().empty(), c.loaded != 0);
        });
        user.pressKey(Key::F3);

        EXPECT_EQ(user.run(olvantaMain), 0);
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        const seam::MessageBoxRecord& box = user.messageBoxes()[0];
        EXPECT_NE(box.text.find(c.textPart), std::string::npos) << box.text;
        EXPECT_EQ(box.title, "Olvanta Version 1.13");
        EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
        // For a failed packet the program must not go on to the message file chooser. For the
        // other kinds the second half is false, so the check passes whatever was posted.
        EXPECT_FALSE(user.wasPosted(WM_COMMAND, ids::menu::openMessageFile) &&
                     (c.kind == Kind::notZip || c.kind == Kind::noFile));
        // A message file that failed to open must leave no reply file behind; this too says
        // nothing about the remaining kinds.
        EXPECT_FALSE(fs::exists(zipDir(user) / "ID123.POW") &&
                     (c.kind == Kind::noMessage || c.kind == Kind::indexUnwritable));
        // The failing paths must also put the arrow back, or the wait pointer would stay on after
        // the box.
        EXPECT_EQ(user.pointers().back(), SPTR_ARROW);
    }
}

} // namespace
} // namespace olv
