// Keeping messages outside the packet, played by the scripted user against
// the real program on KEEP.MSG (conference A: "Café plans" with box drawing
// and "Second note"; B: "Long minutes", longer than a page): Save Message As
// in both encodings and every scope, append and replace, a failed save,
// Export PDF and Print read back with pdftotext, the clipboard after the
// copy commands, and the refusals while writing.
#include "harbour_session.h"
#include "shell/keep_scope.h"
#include "shell/olvanta.h"
#include "support/file_size_limit.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace olv {
namespace {

using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;
namespace fs = std::filesystem;

constexpr USHORT ctrl = AF_CHAR | AF_CONTROL;
constexpr USHORT ctrlShift = AF_CHAR | AF_CONTROL | AF_SHIFT;

// Choices of the save chooser: 0 the scope, 1 what becomes of an existing file.
constexpr ULONG onShow = 0, conference = 1, bookmarked = 2;
// These two are values of chooser.type, the position in the chooser's list of file types, not of
// one of its choices. The first save test checks that this list has two entries.
constexpr ULONG utf8 = 0, boardBytes = 1;
constexpr ULONG append = 0, replace = 1;

// The expected file byte for byte: five header lines, a blank line, then the body, with bare line
// feeds. Copy Message is held to the same text, so a change in the layout shows up in both tests.
const std::string cafeUtf8 =
    "Subject: Caf\u00e9 plans\nFrom: /57 (ODA BRENNAN)\nTo: /-1 (ALL)\nReference: 4711\n"
    "Date: 12/18/26\n\nThe caf\u00e9 opens at nine.\n\u250c\u2500\u2500\u2510\n"
    "\u2502ok\u2502\n\u2514\u2500\u2500\u2518\n";
// The same message in the board's code page, one byte a character and CR LF line ends: \x82 is the
// é, \xda\xc4\xc4\xbf the top of the box. A hex escape takes in every hex digit after it, so the
// character that follows one directly must not be 0-9 or a-f; the o after \xb3 is fine.
const std::string cafeBoard =
    "Subject: Caf\x82 plans\r\nFrom: /57 (ODA BRENNAN)\r\nTo: /-1 (ALL)\r\nReference: 4711\r\n"
    "Date: 12/18/26\r\n\r\nThe caf\x82 opens at nine.\r\n\xda\xc4\xc4\xbf\r\n\xb3ok\xb3\r\n"
    "\xc0\xc4\xc4\xd9\r\n";
const std::string secondUtf8 = "Subject: Second note\nFrom: /5 (ANN VEY)\nTo: /57 (ODA BRENNAN)\n"
                               "Reference: 4712\nDate: 12/19/26\n\nPlain text.\n";

// Has to come before run, and ahead of the test's own steps, since it queues the answer to the
// chooser at start. configure goes first because copy_file makes no directories and needs WORKDIRS
// to be there.
void readKeepAtStart(ScriptedUser& user) {
    test::configure(user.dir());
    fs::copy_file(OLV_FIXTURES_DIR "/engine/KEEP.MSG", user.dir() / "WORKDIRS" / "KEEP.MSG");
    user.onDialog(ids::dlg::messageFile, [](Dialog& d) { d.pressKey(Key::Enter); });
}

// Returns what the command writes to standard output; its exit status is dropped. If the pipe
// cannot be opened the loop is skipped and the result is empty, and a command that fails without
// output looks the same, so callers see the failure as missing text.
std::string commandOutput(const std::string& command) {
    std::string out;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> chunk{};
    // fgets reads up to 4095 characters or to the end of a line, whichever comes first, so a
    // longer line simply arrives in several pieces that are joined again here.
    while (pipe && std::fgets(chunk.data(), chunk.size(), pipe.get()) != nullptr) {
        out += chunk.data();
    }
    return out;
}

// The text of a PDF, or of its page `page` (from 1).
std::string pdfText(const fs::path& pdf, int page = 0) {
    // Page 2 gives " -f 2 -l 2", first and last page alike; the default 0 adds nothing and reads
    // the whole document.
    const std::string pages =
        page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    // The closing dash makes pdftotext write to standard output, where commandOutput picks it up,
    // instead of to a file beside the PDF.
    return commandOutput("pdftotext" + pages + " '" + pdf.string() + "' -");
}

int pdfPages(const fs::path& pdf) {
    const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
    // "Pages:" is six characters long, and stoi skips the blanks that follow it, so "Pages:   3"
    // gives 3. Without that line, as when the PDF was not written, the result is 0 and the
    // caller's expectation fails instead of stoi throwing.
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// The save chooser's answer: the file, its type and the two choices.
ScriptedUser::FileChooserAnswer saveTo(fs::path file, ULONG type, ULONG scope, ULONG existing) {
    // Captured by value: the answer is called when the chooser comes up during run, long after
    // saveTo has returned and its parameters are gone.
    return [=](FILECHOOSER& chooser) {
        chooser.fullFile = file.string();
        chooser.type = type;
        chooser.choices[0].selected = scope;
        chooser.choices[1].selected = existing;
        return ULONG{DID_OK};
    };
}

// The list counts from 0, so item 1 is the second conference, B.
void chooseConferenceB(ScriptedUser& user) {
    user.pressButton(ids::view::conference);
    user.onDialog(ids::dlg::chooser, [](Dialog& d) {
        d.selectItem(ids::chooser::list, 1);
        d.click(ids::chooser::choose);
    });
}

// The calls on user line up a script that plays inside run. What a file holds between two saves
// must therefore be checked in a then step; an expectation written straight into the test body
// would be evaluated before the program starts.
TEST(SaveMessageAs, WritesEitherEncodingForEachScopeAndAppendsOrReplaces) {
    ScriptedUser user;
    readKeepAtStart(user);
    const fs::path kept = user.dir() / "kept.txt";
    user.pressAccelerator(ctrlShift, 'S');
    user.onFileChooser([&](FILECHOOSER& chooser) {
        EXPECT_STREQ(chooser.title, "Save Message As");
        EXPECT_EQ(chooser.fl, FCH_SAVE);
        EXPECT_EQ(chooser.types.size(), 2u);
        EXPECT_EQ(chooser.type, utf8) << "UTF-8 is offered first";
        EXPECT_EQ(chooser.fullFile, (fs::current_path() / "Caf\u00e9 plans.txt").string());
        EXPECT_EQ(chooser.choices[0].items.size(), 3u) << "on show, conference, bookmarked";
        EXPECT_EQ(chooser.choices[1].selected, append) << "the safe answer is offered";
        // saveTo builds an answer, and the second pair of brackets applies it to this chooser at
        // once, after its offers have been checked.
        return saveTo(kept, utf8, onShow, append)(chooser);
    });
    // Append to a file that does not exist yet creates it, with no blank line ahead of the first
    // message.
    user.then([&](MainWindow&) { EXPECT_EQ(test::fileBytes(kept), cafeUtf8); });
    user.pressAccelerator(ctrlShift, 'S');
    user.onFileChooser(saveTo(user.dir() / "board.txt", boardBytes, onShow, append));
    user.then(
        [&](MainWindow&) { EXPECT_EQ(test::fileBytes(user.dir() / "board.txt"), cafeBoard); });
    user.chooseMenu(ids::menu::saveMessageAs);
    user.onFileChooser(saveTo(kept, utf8, conference, append));
    // The file already holds the message from the first save. Appending the conference's two
    // messages puts an empty line before each, so one also parts the old contents from the new.
    user.then([&](MainWindow&) {
        EXPECT_EQ(test::fileBytes(kept), cafeUtf8 + "\n" + cafeUtf8 + "\n" + secondUtf8);
    });
    // Conferences and messages count from 0, so this marks the second message of A, "Second note",
    // as the one bookmark. The test function is set for the whole process, which is why a later
    // step sets it back to an empty one.
    user.then([](MainWindow&) { setBookmarkTest([](int c, int m) { return c == 0 && m == 1; }); });
    user.pressAccelerator(ctrlShift, 'S');
    user.onFileChooser([&](FILECHOOSER& chooser) {
        EXPECT_EQ(chooser.fullFile, (user.dir() / "Caf\u00e9 plans.txt").string())
            << "the folder of the last save is offered again";
        EXPECT_EQ(chooser.choices[0].items.size(), 3u);
        return saveTo(kept, utf8, bookmarked, replace)(chooser);
    });
    user.answer(MBID_YES); // replace the existing file
    user.then([&](MainWindow&) {
        setBookmarkTest({});
        // Just the bookmarked message is left: the scope dropped "Café plans" and replace dropped
        // the three messages saved before.
        EXPECT_EQ(test::fileBytes(kept), secondUtf8);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    // One box for four saves: the three appends ask nothing, not even the one onto an existing
    // file. MB_DEFBUTTON2 below makes No the default, so a stray Enter keeps the file.
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(user.messageBoxes()[0].text, "The file " + kept.string() + " exists. Replace it?");
    EXPECT_EQ(user.messageBoxes()[0].style, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
}

// The board's files and ours are refused whatever the answer would be, and
// an existing file is replaced only after Yes.
TEST(KeepCommands, NeverWriteOverTheBoardsFilesAndAskBeforeReplacing) {
    // Each case sends one save or export at a file that must survive, or, in the last case, at an
    // ordinary file that may go after a Yes. The box texts are collected and compared in order at
    // the end, so the order of the cases is part of the expectation.
    ScriptedUser user;
    readKeepAtStart(user);
    const fs::path outbound = user.dir() / "OUTBOUND";
    const fs::path work = user.dir() / "WORKDIRS";
    const std::string old = "old bytes\n";
    // The reply file of the board's user /5, named in other letter case.
    const fs::path replyFile = outbound / "id5.pow";
    // The files are made once the program is up. HARBOR.MSG would otherwise lie in the work
    // directory beside KEEP.MSG while the chooser at start is waiting for its Enter.
    user.then([&](MainWindow&) {
        for (const fs::path& file : {outbound / "u4242@A.ZIP", outbound / "u77@b.zip",
                                     work / "HARBOR.MSG", user.dir() / "old.pdf", replyFile}) {
            std::ofstream(file) << old;
        }
    });
    struct Case {
        USHORT command;
        std::function<fs::path()> target;
        ULONG existing;
        std::string told; // the box's end; empty: the question, answered No, then Yes
    };
    // cases[0] to cases[4] are named by index in the expected texts below, so a case put in
    // between shifts them. The lambdas hold the local paths by reference and run while those are
    // still in scope.
    const Case cases[] = {
        {ids::menu::exportPdf, [&] { return outbound / "u4242@A.ZIP"; }, replace,
         " is a packet in the Zip/Pow directory; it is left as it is."},
        {ids::menu::saveMessageAs, [&] { return outbound / "u77@b.zip"; }, append,
         " is a packet in the Zip/Pow directory; it is left as it is."},
        {ids::menu::exportPdf, [&] { return work / "HARBOR.MSG"; }, replace,
         " is a message file in the work directory; it is left as it is."},
        {ids::menu::saveMessageAs, [&] { return replyFile; }, append,
         " is the reply file that your replies are saved in; it is left as it is."},
        {ids::menu::saveMessageAs, [&] { return user.dir() / "OLVTCFG.CFG"; }, replace,
         " is held by Olvanta (as a reply file, a configuration or marks it has open), so it "
         "was not written. Nothing in it was changed."},
        {ids::menu::exportPdf, [&] { return user.dir() / "old.pdf"; }, replace, ""},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // The case without a refusal is played twice, once for each answer to the question.
        const int tries = c.told.empty() ? 2 : 1;
        for (int i = 0; i < tries; ++i) {
            user.chooseMenu(c.command);
            // c refers to an element of the array cases, not to a copy made by the loop, so the
            // reference still holds when run calls this after the loop has ended.
            user.onFileChooser([&c](FILECHOOSER& chooser) {
                chooser.fullFile = c.target().string();
                // The second choice is set where the chooser has one; indexing it without this
                // check would run past the end of a chooser that offers the scope alone.
                if (chooser.choices.size() > 1) {
                    chooser.choices[1].selected = c.existing;
                }
                return ULONG{DID_OK};
            });
        }
        // This fits the configuration file: its question is answered Yes first, and the refusal
        // still follows. The two appends raise no question, and the refused exports are told off
        // without one, so they need a single OK.
        if (c.command == ids::menu::saveMessageAs && c.existing == replace) {
            user.answer(MBID_YES); // the question comes first
        }
        // For old.pdf both choosers are queued before the two answers; the answers go to the boxes
        // in the order they appear, No to the first and Yes to the second.
        user.answer(c.told.empty() ? MBID_NO : MBID_OK);
        if (c.told.empty()) {
            user.answer(MBID_YES);
        }
    }
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    std::vector<std::string> told;
    for (const seam::MessageBoxRecord& box : user.messageBoxes()) {
        told.push_back(box.text);
    }
    const auto file = [](const fs::path& path) { return "The file " + path.string(); };
    // Eight boxes in all: four plain refusals, the question and the refusal for the configuration,
    // and the question for old.pdf twice.
    EXPECT_EQ(told, (std::vector<std::string>{
                        file(outbound / "u4242@A.ZIP") + cases[0].told,
                        file(outbound / "u77@b.zip") + cases[1].told,
                        file(work / "HARBOR.MSG") + cases[2].told,
                        file(replyFile) + cases[3].told,
                        file(user.dir() / "OLVTCFG.CFG") + " exists. Replace it?",
                        file(user.dir() / "OLVTCFG.CFG") + cases[4].told,
                        file(user.dir() / "old.pdf") + " exists. Replace it?",
                        file(user.dir() / "old.pdf") + " exists. Replace it?",
                    }));
    for (const fs::path& kept :
         {outbound / "u4242@A.ZIP", outbound / "u77@b.zip", work / "HARBOR.MSG"}) {
        EXPECT_EQ(test::fileBytes(kept), old) << kept;
    }
    // The second try, answered Yes, did replace the file: "%PDF" is how a PDF begins, and the old
    // bytes did not.
    EXPECT_TRUE(test::fileBytes(user.dir() / "old.pdf").starts_with("%PDF"));
}

// Three saves fail in turn: one partway through writing, one into a directory that does not exist,
// one onto the message file being read. They raise four boxes, because the first save is asked
// about before it fails.
TEST(SaveMessageAs, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    ScriptedUser user;
    readKeepAtStart(user);
    const fs::path kept = user.dir() / "kept.txt";
    // Held outside the steps so that one can set the limit and a later one lift it. It covers the
    // first save alone; the rest of the run writes without it.
    std::unique_ptr<test::FileSizeLimit> limit;
    user.then([&](MainWindow&) {
        // The unnamed stream is closed at the end of this statement, so the old contents are on
        // disk before the limit applies.
        std::ofstream(kept) << "old\n";
        limit = std::make_unique<test::FileSizeLimit>(16);
    });
    user.pressAccelerator(ctrlShift, 'S');
    user.onFileChooser(saveTo(kept, utf8, conference, replace));
    user.answer(MBID_YES);
    user.answer(MBID_OK);
    user.then([&](MainWindow&) { limit.reset(); });
    user.pressAccelerator(ctrlShift, 'S');
    user.onFileChooser(saveTo(user.dir() / "gone" / "kept.txt", utf8, onShow, append));
    user.answer(MBID_OK);
    const fs::path messageFile = user.dir() / "WORKDIRS" / "KEEP.MSG";
    user.pressAccelerator(ctrlShift, 'S');
    // One answer is queued although the choice is replace: the refusal comes before any question
    // here.
    user.onFileChooser(saveTo(messageFile, utf8, onShow, replace));
    user.answer(MBID_OK);
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_EQ(test::fileBytes(kept), "old\n");
    EXPECT_EQ(test::fileBytes(messageFile), test::fileBytes(OLV_FIXTURES_DIR "/engine/KEEP.MSG"));
    ASSERT_EQ(user.messageBoxes().size(), 4u);
    EXPECT_EQ(user.messageBoxes()[3].text,
              "The file " + messageFile.string() +
                  " is the message file being read; it is left as it is.");
    // Box 0 is the question about replacing, box 1 this failure. EFBIG is the system's error for a
    // file grown past its size limit, and its wording is taken from strerror, as the program's
    // must be.
    EXPECT_EQ(user.messageBoxes()[1].text, "The file " + kept.string() +
                                               " could not be written: " + std::strerror(EFBIG) +
                                               ". Nothing in it was changed.");
    EXPECT_EQ(user.messageBoxes()[1].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_NE(user.messageBoxes()[2].text.find(": the directory is missing."), std::string::npos);
    EXPECT_EQ(user.dir() / "kept.txt", kept);
    // The board's marks file with its lock, and the settings, stand beside
    // them too.
    const auto isMarks = [](const fs::directory_entry& e) {
        // The configuration, OLVTCFG.CFG, does not start with "OLVT-" and so is still counted.
        const std::string name = e.path().filename().string();
        return name.starts_with("OLVT-") || name == "OLVANTA.INI";
    };
    // The four are OLVTCFG.CFG, WORKDIRS, OUTBOUND and kept.txt. A temporary file left by the
    // failed save would make five.
    const auto entries = std::count_if(fs::directory_iterator(user.dir()), fs::directory_iterator{},
                                       [&](const fs::directory_entry& e) { return !isMarks(e); });
    EXPECT_EQ(entries, 4)
        << "no temporary file is left beside the configuration and the two directories";
}

TEST(ExportPdf, PagesCarryTheHeaderTheBoardsCharactersARunningHeadAndTheirNumbers) {
    ScriptedUser user;
    readKeepAtStart(user);
    const fs::path cafe = user.dir() / "cafe.pdf";
    const fs::path minutes = user.dir() / "minutes.pdf";
    user.chooseMenu(ids::menu::exportPdf);
    user.onFileChooser([&](FILECHOOSER& chooser) {
        EXPECT_STREQ(chooser.title, "Export PDF");
        EXPECT_EQ(fs::path(chooser.fullFile).filename(), "Caf\u00e9 plans.pdf");
        // The scope is left as offered, and the result is the single page of the message on show.
        chooser.fullFile = cafe.string();
        return ULONG{DID_OK};
    });
    chooseConferenceB(user);
    user.chooseMenu(ids::menu::exportPdf);
    user.onFileChooser([&](FILECHOOSER& chooser) {
        chooser.fullFile = minutes.string();
        chooser.choices[0].selected = conference;
        return ULONG{DID_OK};
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);

    EXPECT_EQ(pdfPages(cafe), 1);
    const std::string text = pdfText(cafe);
    for (const char* shown :
         {"A - Caf\u00e9 Talk", "Subject: Caf\u00e9 plans", "From: /57 (ODA BRENNAN)",
          "To: /-1 (ALL)", "Reference: 4711", "Date: 12/18/26", "The caf\u00e9 opens at nine.",
          "\u250c\u2500\u2500\u2510", "\u2502ok\u2502", "\u2514\u2500\u2500\u2518",
          "Page 1 of 1"}) {
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    }

    const int pages = pdfPages(minutes);
    EXPECT_GE(pages, 2);
    // The page count is read from the PDF, not fixed, so the test holds whatever the page size.
    // Each page is extracted by itself to prove that the heading and the number stand on every
    // one, not just somewhere in the document.
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const std::string onPage = pdfText(minutes, page);
        EXPECT_NE(onPage.find("B - Minutes"), std::string::npos);
        const std::string number = "Page " + std::to_string(page) + " of " + std::to_string(pages);
        EXPECT_NE(onPage.find(number), std::string::npos);
    }
    const std::string all = pdfText(minutes);
    EXPECT_NE(all.find("Line 120 of the minutes."), std::string::npos);
    const std::size_t longLine = all.find("A very long line");
    const std::size_t wrapEnd = all.find("WRAPEND");
    ASSERT_NE(wrapEnd, std::string::npos);
    // pdftotext ends each laid-out line with a line feed, so one between the start of the long
    // line and its last word means that it was broken to fit the page.
    EXPECT_NE(all.substr(longLine, wrapEnd - longLine).find('\n'), std::string::npos)
        << "the long line is wrapped";
}

TEST(Print, ThePrinterChosenPrintsTheScopesPages) {
    ScriptedUser user;
    readKeepAtStart(user);
    const fs::path printed = user.dir() / "printed.pdf";
    user.pressAccelerator(ctrl, 'P');
    // pdfFile is an output: the path set here is where the printed pages can be read back.
    user.onPrintChooser([&](PRINTCHOOSER& chooser, std::string& pdfFile) {
        EXPECT_EQ(chooser.choices.size(), 1u);
        EXPECT_EQ(chooser.choices[0].items.size(), 3u);
        chooser.choices[0].selected = conference;
        pdfFile = printed.string();
        return ULONG{DID_OK};
    });
    user.pressAccelerator(ctrl, 'P');
    // Cancel is tried after a finished print; the run must still end normally, with the first
    // output intact.
    user.onPrintChooser([](PRINTCHOOSER&, std::string&) { return ULONG{DID_CANCEL}; });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    // Both messages of the conference are found on a single page, so a message does not start a
    // new one.
    EXPECT_EQ(pdfPages(printed), 1);
    const std::string text = pdfText(printed);
    EXPECT_NE(text.find("Subject: Caf\u00e9 plans"), std::string::npos) << text;
    EXPECT_NE(text.find("Subject: Second note"), std::string::npos) << text;
    EXPECT_NE(text.find("A - Caf\u00e9 Talk"), std::string::npos) << text;
}

TEST(Copy, CopiesTheMessageOrTheSelectionAsUnicode) {
    ScriptedUser user;
    readKeepAtStart(user);
    user.pressAccelerator(ctrlShift, 'C');
    user.then([](MainWindow&) { EXPECT_EQ(seam::clipboardText(), cafeUtf8); });
    // The offsets count from the start of the body, as the view shows no header lines: in "The
    // café opens" characters 4 to 8 are "café". The é is one byte in the board's code page and two
    // in the UTF-8 of the clipboard.
    user.then(
        [](MainWindow&) { WinSendMsg(messageView(), MLM_SETSEL, MPFROMLONG(4), MPFROMLONG(8)); });
    user.pressAccelerator(ctrl, 'C');
    user.then([](MainWindow&) { EXPECT_EQ(seam::clipboardText(), "caf\u00e9"); });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.alarms().empty());
}

TEST(KeepCommands, AreRefusedWhileWritingWhereCopySelectionTakesTheEditorsText) {
    ScriptedUser user;
    readKeepAtStart(user);
    user.pressAccelerator(ctrl, 'R');
    user.then([](MainWindow& main) {
        // The clipboard gets a known text first, so that the check after Copy Message can tell
        // that the refused command left it alone.
        WinSetClipboardText("");
        // \x8b is the ï in the board's code page. The selection from 0 to 5 covers "Naïve" and
        // leaves out " reply".
        main.type(ids::view::editorView, "Na\x8bve reply");
        WinSendMsg(editorView(), MLM_SETSEL, MPFROMLONG(0), MPFROMLONG(5));
    });
    user.pressAccelerator(ctrlShift, 'S');
    user.pressAccelerator(ctrl, 'P');
    user.chooseMenu(ids::menu::exportPdf);
    user.pressAccelerator(ctrlShift, 'C');
    user.then([](MainWindow&) { EXPECT_EQ(seam::clipboardText(), "") << "Copy Message copied"; });
    user.pressAccelerator(ctrl, 'C');
    user.then([&](MainWindow&) {
        // One alarm each for Save Message As, Print, Export PDF and Copy Message. Ctrl+C adds
        // none, as it takes the editor's selection.
        EXPECT_EQ(user.alarms().size(), 4u);
        EXPECT_EQ(seam::clipboardText(), "Na\u00efve");
    });
    user.pressAccelerator(ctrl, 'Q');
    // Answers the box about leaving the reply; F3 can then end the program from the reading state.
    user.answer(MBID_OK);
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

} // namespace
} // namespace olv
