// The writing road played by the scripted user against the real program: a
// reply typed and saved, tag lines, the View toggle, Quit, empty texts, a
// new message, closing and ending while writing, a reply file that cannot
// be written, and the header panel in both writing modes. Every saved text
// is checked in the reply file byte for byte.
#include "common/field_text.h"
#include "compose/editing_state.h"
#include "config/config_file.h"
#include "harbour_session.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"
#include "shell/olvanta.h"
#include "support/line_text.h"
#include "view/message_view.h"
#include "view/strip_notice.h"
#include "view/view_layout.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <vector>

namespace olv {
namespace {

namespace fs = std::filesystem;
namespace button = ids::view;
using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;
using test::crlf;
using test::fileBytes;

// The macro must expand to a string literal, because it is joined to "/engine" as adjacent
// literals before the path is built.
const fs::path fixtures = OLV_FIXTURES_DIR "/engine";

// The reply file begins with these lines once and the message blocks follow. The length of this
// string also matters: replies() cuts that many bytes away, and the file size limits further down
// are counted from it.
const std::string harbourHeader =
    crlf({"SYSOPNAME: Mara Quill", "BBSNAME:   Harbour Lights BBS   ", "USERNAME: NIGHT OWL",
          "USERID: /123", "MSGBASE: 0", "PSERNUM: 7731-0426", "- - - - - -"});
const std::string dashes(77, '-');

// The reply to the first message of HARBOUR.MSG with the converted `text`.
std::string replyToMara(const std::string& text) {
    // The editor's text goes in as one item, so line ends inside it must already be CR LF. crlf
    // ends the item itself, so a text that finishes with its own CR LF leaves an empty line before
    // the dashes.
    return crlf({"SUBJ: Welcome to the winter season", "  TO: /0", "RECEIPT: N", "PRIVATE: N",
                 "ORIGINAL REF#: 4701", text, dashes});
}

// Sets up one run of the program and queues what the user will do. The queued steps are played
// only when user.run is called, so a test may still change files on disk after constructing this.
// The paths are built from user.dir(), which is why user has to stay the first member.
struct Harbour {
    ScriptedUser user;
    fs::path work = user.dir() / "WORKDIRS";
    fs::path zip = user.dir() / "OUTBOUND";
    fs::path replyFile = zip / "ID123.POW";

    // A configuration with two tag lines whose directories exist, and the
    // harbour file read through the chooser offered at start.
    explicit Harbour(const std::string& messageFile = fileBytes(fixtures / "HARBOUR.MSG")) {
        // The record is saved back just as it was loaded. The result is checked with EXPECT
        // because gtest's fatal assertions return from the function and cannot be used in a
        // constructor.
        ConfigRecord config;
        loadConfig(defaultConfigName, config);
        fs::create_directories(work);
        fs::create_directories(zip);
        EXPECT_EQ(saveConfig(config), ConfigSave::written);
        std::ofstream(work / "HARBOUR.MSG", std::ios::binary) << messageFile;
        // This is the first step in the queue, so whatever a test adds is played after the chooser
        // has been answered.
        user.onDialog(ids::dlg::messageFile, [](Dialog& d) { d.pressKey(Key::Enter); });
    }
    // The blocks after the header, or an empty string when the file holds the header alone. A file
    // shorter than the header makes substr throw, so call this only once the program has created
    // the file.
    std::string replies() const { return fileBytes(replyFile).substr(harbourHeader.size()); }
    void type(const std::string& text) {
        // The text is captured by value because the step runs long after the caller's argument is
        // gone.
        user.then([text](MainWindow& main) { main.type(button::editorView, text); });
    }
    // Queues the button and the dialog it opens. The position counts from 0, and it is copied into
    // the step for the same reason as the text in type(). Call it only for a time when an edit is
    // under way, since the same button means something else while reading.
    void chooseTag(int position) {
        user.pressButton(button::nextOrTag);
        user.onDialog(ids::dlg::tagChooser, [position](Dialog& d) {
            d.selectItem(ids::chooser::list, position);
            d.click(ids::chooser::choose);
        });
    }
    // F3 has to be the last step, and run returns only when the program has ended. Checks placed
    // after this call see the final file and the complete list of message boxes, while checks on
    // windows belong in a step queued before it.
    void end() {
        user.pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
    }
};

// Line ends are compared as a bare "\n" here, whereas the reply file has CR LF for the same text.
std::string editorText() {
    return test::windowText(editorView());
}

// Reads the six buttons with the ids 7 to 12 in that order, which is the order of the two label
// lists below.
std::vector<std::string> commandLabels(const MainWindow& main) {
    std::vector<std::string> labels;
    for (USHORT id = 7; id <= 12; ++id) {
        labels.push_back(main.text(id));
    }
    return labels;
}

// The last two labels are the same in both modes, so it is the first four that tell reading from
// writing.
const std::vector<std::string> readingLabels = {"<- ", " ->", " R ", " O ", " A ", " Conference "};
const std::vector<std::string> writingLabels = {" I ", " T ", " S ", " Q ", " A ", " Conference "};

// The strings painted beside the five header labels by a fresh repaint.
std::vector<seam::PaintedString> paintedHeader(ScriptedUser& user, MainWindow& main) {
    // The record of painted strings keeps growing, so the count is taken first and only what this
    // repaint adds is looked at.
    const std::size_t from = user.painted().size();
    WinInvalidateRect(main.hwnd(), nullptr, FALSE);
    // Updating at once makes the window paint before the loop reads the record.
    WinUpdateWindow(main.hwnd());
    const ViewMetrics& m = viewMetrics();
    // A label with nothing painted beside it keeps an empty entry, which is how a test can check
    // that a field is blank.
    std::vector<seam::PaintedString> fields(5);
    for (std::size_t i = from; i < user.painted().size(); ++i) {
        const seam::PaintedString& p = user.painted()[i];
        for (USHORT id = 0; id < 5; ++id) {
            SWP label{};
            WinQueryWindowPos(viewButton(id), &label);
            // A value is recognised by its place: one character width right of the label's right
            // edge and half a line above its bottom. With a label at x 10, 40 wide, and characters
            // of 8, the value must start at x 58. If two strings land on the same place, the later
            // one counts.
            if (p.x == label.x + label.cx + m.charWidth && p.y == label.y + m.lineHeight / 2) {
                fields[id] = p;
            }
        }
    }
    return fields;
}

TEST(Writing, AReplyTypedAndSavedReachesTheReplyFileWithTheDefaultTagLine) {
    Harbour h;
    ScriptedUser& user = h.user;
    // A line of 125 characters in words of four: word wrap breaks it once.
    std::string longLine;
    // Each turn adds five characters, the space included, so 25 turns give 125 and the line ends
    // in a space that must survive too.
    for (int i = 0; i < 25; ++i) {
        longLine += "wxyz ";
    }
    user.pressButton(button::replyOrSave);
    user.then([&](MainWindow& main) {
        EXPECT_EQ(commandLabels(main), writingLabels);
        EXPECT_TRUE(main.visible(button::editorView));
        EXPECT_FALSE(main.visible(button::messageView));
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), editorView());
        const auto fields = paintedHeader(user, main);
        // In label order. The user is now the sender and the writer of the answered message the
        // addressee, and 4701 is the number that goes into ORIGINAL REF#.
        const std::string values[] = {"Welcome to the winter season", "/123 (NIGHT OWL)",
                                      "/0 (MARA QUILL)", "4701", "12/18/26"};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(fields[i].text, values[i]) << "field " << i;
            // The colour tells the modes apart: dark red for a reply, blue while reading and black
            // for a new message.
            EXPECT_EQ(fields[i].color, CLR_DARKRED) << "field " << i;
        }
    });
    h.type("Hello Mara\n" + longLine);
    // The answered message and back: the text is untouched.
    user.pressButton(button::previousOrToggle);
    user.then([](MainWindow& main) {
        EXPECT_TRUE(main.visible(button::messageView));
        EXPECT_FALSE(main.visible(button::editorView));
    });
    user.pressButton(button::previousOrToggle);
    user.pressButton(button::replyOrSave);
    user.then([&](MainWindow& main) {
        EXPECT_EQ(commandLabels(main), readingLabels);
        EXPECT_TRUE(main.visible(button::messageView));
        EXPECT_FALSE(main.visible(button::editorView));
        // A save must empty the editor as well as leave the writing mode, or the next reply would
        // begin with this text.
        EXPECT_EQ(editorText(), "");
        EXPECT_EQ(editingState().replying, 0);
        EXPECT_EQ(paintedHeader(user, main)[1].color, CLR_BLUE);
    });
    h.end();

    // The fixed start and end are compared exactly and the wrapped line between them separately,
    // because the place of the break is the editor's choice.
    const std::string written = h.replies();
    const std::string head = crlf({"SUBJ: Welcome to the winter season", "  TO: /0", "RECEIPT: N",
                                   "PRIVATE: N", "ORIGINAL REF#: 4701", "Hello Mara"});
    const std::string tail = crlf({"", "", "OLVT 1.1:", dashes});
    // These two must be fatal: without both parts in place the length computed for the middle
    // could wrap round below zero.
    ASSERT_TRUE(written.starts_with(head)) << written;
    ASSERT_TRUE(written.ends_with(tail)) << written;
    // The wrapped line is written with one CR LF where the editor broke it.
    const std::string wrapped =
        written.substr(head.size(), written.size() - head.size() - tail.size());
    const std::size_t lineEnd = wrapped.find("\r\n");
    ASSERT_NE(lineEnd, std::string::npos);
    // The break may fall anywhere from 70 to 78 characters. If it comes after the space of the
    // fifteenth word, 75 characters stand before it and 50 after.
    EXPECT_LE(lineEnd, 78u);
    EXPECT_GE(lineEnd, 70u);
    // Joining the two pieces must give the typed line back, so the break may neither swallow the
    // space nor add one.
    EXPECT_EQ(wrapped.substr(0, lineEnd) + wrapped.substr(lineEnd + 2), longLine);
    EXPECT_EQ(wrapped.find('\r', lineEnd + 1), std::string::npos);
    EXPECT_TRUE(fileBytes(h.replyFile).starts_with(harbourHeader));
    EXPECT_TRUE(user.messageBoxes().empty());
}

TEST(Writing, ChosenTagLinesReplaceTheDefaultAndEachIsAppended) {
    Harbour h;
    h.user.pressButton(button::replyOrSave);
    h.type("Hi");
    h.chooseTag(1);
    h.chooseTag(1);
    h.user.pressButton(button::replyOrSave);
    h.end();
    const std::string tag = "OLVT 1.1:A day without mail is a day of rest ";
    // Each choice adds a line end, the tag and another line end. After "Hi" the second tag is
    // therefore set off by an empty line, and a third line end from the block leaves one before
    // the dashes. Save adds no default tag line to a text that has chosen ones.
    EXPECT_EQ(h.replies(), replyToMara("Hi\r\n" + tag + "\r\n\r\n" + tag + "\r\n"));
}

TEST(Writing, QuitAsksAndOnlyOkThrowsTheTextAway) {
    Harbour h;
    ScriptedUser& user = h.user;
    user.pressButton(button::replyOrSave);
    h.type("draft");
    user.pressButton(button::originateOrQuit);
    // Cancel must leave everything as it was: the text, the writing labels and the reply state.
    // The second round with OK starts from that same edit.
    user.answer(MBID_CANCEL);
    user.then([](MainWindow& main) {
        EXPECT_EQ(editorText(), "draft");
        EXPECT_EQ(commandLabels(main), writingLabels);
        EXPECT_EQ(editingState().replying, 1);
    });
    user.pressButton(button::originateOrQuit);
    user.answer(MBID_OK);
    user.then([](MainWindow& main) {
        EXPECT_EQ(editorText(), "");
        EXPECT_EQ(commandLabels(main), readingLabels);
        EXPECT_EQ(editingState().replying, 0);
    });
    h.end();
    ASSERT_EQ(user.messageBoxes().size(), 2u);
    EXPECT_EQ(user.messageBoxes()[0].text,
              "Quitting at this time will not save the current message. Do you wish to continue?");
    EXPECT_EQ(user.messageBoxes()[0].title, "Olvanta Version 1.10.0");
    // The second button, Cancel, is the default, so a hasty Enter keeps the text.
    EXPECT_EQ(user.messageBoxes()[0].style, MB_OKCANCEL | MB_ICONHAND | MB_DEFBUTTON2);
    EXPECT_EQ(h.replies(), "");
}

TEST(Writing, AnEmptySaveIsToldWritesNothingAndReturnsToReading) {
    Harbour h;
    h.user.pressButton(button::replyOrSave);
    // The same button starts the reply and then saves it, here with nothing typed in between.
    h.user.pressButton(button::replyOrSave);
    h.user.answer(MBID_OK);
    h.user.then([](MainWindow& main) { EXPECT_EQ(commandLabels(main), readingLabels); });
    h.end();
    ASSERT_EQ(h.user.messageBoxes().size(), 1u);
    EXPECT_EQ(h.user.messageBoxes()[0].text, "Empty replies are ignored and are discarded");
    EXPECT_EQ(h.user.messageBoxes()[0].title, "Olvanta Version 1.10.0");
    EXPECT_EQ(h.user.messageBoxes()[0].style, MB_OK | MB_ICONEXCLAMATION);
    // Only the header is there: an empty text must not be turned into a block holding just the
    // default tag line.
    EXPECT_EQ(h.replies(), "");
}

TEST(Writing, AMessageWithoutAnIdentifierCannotBeAnswered) {
    std::string bytes = fileBytes(fixtures / "HARBOUR.MSG");
    // The 27 characters searched for are replaced by 16, which takes the identifier out of the
    // sender line. If the fixture no longer held that text, find would give npos and replace would
    // throw, so the test cannot pass by accident.
    bytes.replace(bytes.find("From: /0 (MARA QUILL) Sysop"), 27, "From: MARA QUILL");
    Harbour h(bytes);
    h.user.pressButton(button::replyOrSave);
    h.user.answer(MBID_OK);
    h.user.then([&](MainWindow& main) {
        EXPECT_EQ(commandLabels(main), readingLabels);
        EXPECT_EQ(editingState().replying, 0);
        EXPECT_EQ(h.user.alarms().size(), 1u) << "the alarm before the box";
    });
    h.end();
    ASSERT_EQ(h.user.messageBoxes().size(), 1u);
    EXPECT_EQ(h.user.messageBoxes()[0].text,
              "Message does not contain a valid ID to reply to. Request Ignored");
    // The version in the title differs from box to box, with 1.10.0 at Quit and 1.13 at a failed
    // write, so each test compares its own.
    EXPECT_EQ(h.user.messageBoxes()[0].title, "Olvanta Version 1.10.1");
    EXPECT_EQ(h.user.messageBoxes()[0].style, MB_OK);
}

TEST(Writing, ANewMessageIsWrittenWithItsMarksAndALaterReplyWithoutThem) {
    Harbour h;
    ScriptedUser& user = h.user;
    user.pressButton(button::originateOrQuit);
    user.onDialog(ids::dlg::origination, [](Dialog& d) {
        d.replaceText(ids::origination::subject, "Tide tables");
        d.selectItem(ids::origination::to, 1); // "/-1 ALL"
        d.click(ids::origination::privateMessage);
        d.click(ids::ok);
        // Lets the program deal with the first OK before the dialog is looked at. A private
        // message to everybody is refused and the dialog has to stay open for the corrections.
        d.settle();
        ASSERT_TRUE(d.exists());
        d.click(ids::origination::privateMessage);
        d.selectItem(ids::origination::to, 0);
        // Positions count from 0, so 2 is conference C. Its letter begins the reference written
        // for the new message, C0000000000, where a reply carries the number of the message it
        // answers.
        d.selectItem(ids::origination::conference, 2);
        // This is the third click on the mark, which leaves it set, as PRIVATE: Y in the file
        // confirms.
        d.click(ids::origination::privateMessage);
        d.click(ids::origination::receipt);
        d.click(ids::ok);
    });
    user.answer(MBID_OK);
    user.then([&](MainWindow& main) {
        EXPECT_EQ(commandLabels(main), writingLabels);
        const auto fields = paintedHeader(user, main);
        EXPECT_EQ(fields[0].text, "Tide tables");
        EXPECT_EQ(fields[1].text, "/123 (NIGHT OWL)");
        EXPECT_EQ(fields[2].text, "/0");
        EXPECT_EQ(fields[3].text, "") << "no reference while originating";
        EXPECT_EQ(fields[4].text, "");
        EXPECT_EQ(fields[0].color, CLR_BLACK);
        EXPECT_FALSE(user.paintedText("C - Programmers' Corner").empty());
    });
    h.type("Please post them.");
    user.pressButton(button::replyOrSave);
    // The press before this one saved the new message and returned to reading, so this one starts
    // a reply.
    user.pressButton(button::replyOrSave);
    h.type("Thanks");
    user.pressButton(button::replyOrSave);
    h.end();
    // The two blocks follow each other under one header. The receipt and private marks of the
    // first must be back to N in the second, so they may not outlive the message they were set
    // for.
    EXPECT_EQ(h.replies(),
              crlf({"SUBJ: Tide tables", "  TO: /0", "RECEIPT: Y", "PRIVATE: Y",
                    "ORIGINAL REF#: C0000000000", "Please post them.", "", "OLVT 1.1:", dashes}) +
                  replyToMara("Thanks\r\n\r\nOLVT 1.1:"));
}

// Save Identifiers offers the sender and addressee of the message on show,
// as the header shows them.
TEST(Writing, SaveIdentifiersOffersTheSenderAndAddresseeOnShow) {
    Harbour h;
    ScriptedUser& user = h.user;
    // Filled by a step while the program runs, so it must be declared outside the step and outlive
    // the run.
    std::vector<std::string> shown;
    user.then([&](MainWindow& main) {
        const auto fields = paintedHeader(user, main);
        shown = {fields[1].text, fields[2].text};
    });
    user.pressButton(button::saveIds);
    std::vector<std::string> offered;
    user.onDialog(ids::dlg::saveIds, [&](Dialog& d) {
        offered = {d.text(ids::saveIds::fromText), d.text(ids::saveIds::toText)};
        // Cancel leaves the dialog without saving, since only what it offers matters here.
        d.click(ids::cancel);
    });
    h.end();
    // Fatal, because the next check indexes the list. It also shows that the step really ran, as
    // two empty lists would compare equal.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0].empty());
    EXPECT_EQ(offered, shown);
}

TEST(Writing, ATextAtTheLimitGetsItsTagLineAndIsWrittenWholePast12000Bytes) {
    Harbour h;
    std::string lines; // 11999 characters, 17998 bytes in export form
    // 5999 lines of three bytes and the final "x" give 17998 bytes. The editor counts a line end
    // as one character, so it reports 5999 times 2 plus 1, or 11999.
    for (int i = 0; i < 5999; ++i) {
        lines += "x\r\n";
    }
    lines += "x";
    h.user.pressButton(button::replyOrSave);
    h.user.then([&](MainWindow&) {
        WinSetWindowText(editorView(), lines.c_str());
        EXPECT_EQ(WinQueryWindowTextLength(editorView()), 11999);
    });
    h.user.pressButton(button::replyOrSave);
    h.end();
    // The tag line adds two line ends and nine characters to the editor's 11999, making 12010.
    // Nothing may be cut off at either size.
    EXPECT_EQ(h.replies(), replyToMara(lines + "\r\n\r\nOLVT 1.1:"));
}

// Starts a reply or, with the origination dialog, a new message to the
// sysop in conference A, and types "unsent".
void startWriting(Harbour& h, bool originate) {
    // Only the subject is filled in, so the dialog's initial choices apply, and they give TO: /0
    // and a reference beginning with A.
    if (originate) {
        h.user.pressButton(button::originateOrQuit);
        h.user.onDialog(ids::dlg::origination, [](Dialog& d) {
            d.replaceText(ids::origination::subject, "New");
            d.click(ids::ok);
        });
    } else {
        h.user.pressButton(button::replyOrSave);
    }
    h.type("unsent");
}

TEST(Writing, ClosingOrEndingWhileWritingAsksAndEndsTheEditByTheAnswer) {
    // One row is one complete run. The written member is what must follow the header in the reply
    // file, and it is empty where the answer is No.
    struct Case {
        const char* rule;
        bool originate;
        bool viewing; // the answered message on show when the file goes
        bool endProgram;
        ULONG answer;
        std::string written;
    };
    const std::string newMessage =
        crlf({"SUBJ: New", "  TO: /0", "RECEIPT: N", "PRIVATE: N", "ORIGINAL REF#: A0000000000",
              "unsent", "", "OLVT 1.1:", dashes});
    const Case cases[] = {
        {"close a reply, Yes", false, false, false, MBID_YES,
         replyToMara("unsent\r\n\r\nOLVT 1.1:")},
        {"close a reply, No", false, false, false, MBID_NO, ""},
        {"end while the answered message is shown, Yes", false, true, true, MBID_YES,
         replyToMara("unsent\r\n\r\nOLVT 1.1:")},
        {"close a new message, Yes", true, false, false, MBID_YES, newMessage},
        {"close a new message, No", true, false, false, MBID_NO, ""},
        {"end with a new message, Yes", true, false, true, MBID_YES, newMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A new Harbour for each row gives it its own directory and its own program run, so no
        // block is left over from the row before.
        Harbour h;
        startWriting(h, c.originate);
        if (c.viewing) {
            // With the answered message on show the editor is hidden, yet its text must still be
            // asked about and saved.
            h.user.pressButton(button::previousOrToggle);
        }
        if (c.endProgram) {
            h.user.pressKey(Key::F3);
        } else {
            h.user.chooseMenu(ids::menu::closeMessageFile);
            h.user.then([](MainWindow& main) {
                EXPECT_EQ(commandLabels(main), readingLabels);
                EXPECT_EQ(editorText(), "") << "the next edit starts empty";
                EXPECT_EQ(editingState().originating, 0);
            });
            h.user.pressKey(Key::F3);
        }
        // Queued last for both roads, although after the menu choice the box appears before the
        // steps queued behind it. The answer goes to the next box that comes up.
        h.user.answer(c.answer);
        EXPECT_EQ(h.user.run(olvantaMain), 0);
        // Exactly one box: once closing has settled the edit, F3 must not ask again.
        ASSERT_EQ(h.user.messageBoxes().size(), 1u);
        const seam::MessageBoxRecord& box = h.user.messageBoxes()[0];
        // A new message is asked about in the same sentence under its own name.
        EXPECT_EQ(box.text, c.originate ? "Do you wish to save the current new message?"
                                        : "Do you wish to save the current reply message?");
        EXPECT_EQ(box.title, "Olvanta Version 1.10.0");
        EXPECT_EQ(box.style, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(h.replies(), c.written);
    }
}

// A file size limit that stops the next write to the reply file part way.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t bytes) {
        // The default action of this signal ends the process. With it ignored, the write fails
        // with an error that the program can report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limited = old;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit holds for the whole process and not just for the reply file, so it should last no
    // longer than the write it is meant to stop.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};

TEST(Writing, ATextThatCannotBeWrittenIsToldAndKeptUntilASaveSucceeds) {
    Harbour h;
    ScriptedUser& user = h.user;
    std::unique_ptr<FileSizeLimit> limit;
    user.pressButton(button::replyOrSave);
    h.type("precious");
    user.then(
        [&](MainWindow&) { limit = std::make_unique<FileSizeLimit>(harbourHeader.size() + 20); });
    user.pressButton(button::replyOrSave);
    user.answer(MBID_OK);
    user.then([&](MainWindow& main) {
        // Lifted here because the next Save in the queue must succeed.
        limit.reset();
        EXPECT_EQ(fileBytes(h.replyFile), harbourHeader) << "nothing of the block is left";
        // The tag line was added before the write failed and stays in the editor, so the second
        // Save must not add another.
        EXPECT_EQ(editorText(), "precious\n\nOLVT 1.1:");
        EXPECT_EQ(commandLabels(main), writingLabels);
        EXPECT_EQ(editingState().replying, 1);
    });
    user.pressButton(button::replyOrSave);
    h.end();
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    const seam::MessageBoxRecord& box = user.messageBoxes()[0];
    // The wording is the system's own text for a file grown past its limit.
    EXPECT_NE(box.text.find("ID123.POW: File too large."), std::string::npos)
        << "the cause the system gave: " << box.text;
    EXPECT_EQ(box.title, "Olvanta Version 1.13");
    EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(h.replies(), replyToMara("precious\r\n\r\nOLVT 1.1:"))
        << "one whole block, one tag line";
}

TEST(Writing, ASaveThatFailsOnTheWayOutKeepsTheFileAndTheEdit) {
    Harbour h;
    ScriptedUser& user = h.user;
    std::unique_ptr<FileSizeLimit> limit;
    user.pressButton(button::replyOrSave);
    h.type("precious");
    // With no room beyond the header, not even the first byte of the block can be written.
    user.then([&](MainWindow&) { limit = std::make_unique<FileSizeLimit>(harbourHeader.size()); });
    user.chooseMenu(ids::menu::closeMessageFile);
    user.answer(MBID_YES).answer(MBID_OK); // save, and hear that it failed
    user.then([&](MainWindow& main) {
        limit.reset();
        // A failed save must call off the closing, otherwise the message file would be gone while
        // its reply is still unsaved.
        EXPECT_EQ(editingState().messageFileOpen, 1);
        EXPECT_EQ(editingState().replying, 1);
        EXPECT_EQ(editorText(), "precious\n\nOLVT 1.1:");
        EXPECT_EQ(commandLabels(main), writingLabels);
    });
    user.pressKey(Key::F3);
    user.answer(MBID_YES); // the program ends once the text is saved
    EXPECT_EQ(user.run(olvantaMain), 0);
    // The question at closing, the report of the failed save, and the question again at F3.
    EXPECT_EQ(user.messageBoxes().size(), 3u);
    EXPECT_EQ(h.replies(), replyToMara("precious\r\n\r\nOLVT 1.1:"));
}

TEST(Writing, SaveOpensAReplyFileThatCouldNotBeOpenedWithTheMessageFile) {
    Harbour h;
    ScriptedUser& user = h.user;
    // The program has not started yet at this point, so it finds the directory missing from the
    // beginning.
    fs::remove_all(h.zip);
    user.answer(MBID_OK); // the reply file cannot be opened with the message file
    user.pressButton(button::replyOrSave);
    h.type("kept");
    user.pressButton(button::replyOrSave);
    user.answer(MBID_OK); // nor at Save while the directory is missing
    user.then([&](MainWindow&) {
        // This differs from a write that fails part way, where the tag line is already in the
        // editor: here the file could not even be opened.
        EXPECT_EQ(editorText(), "kept") << "no tag line before the file can take the text";
        fs::create_directories(h.zip);
    });
    user.pressButton(button::replyOrSave);
    h.end();
    ASSERT_EQ(user.messageBoxes().size(), 2u);
    for (const seam::MessageBoxRecord& box : user.messageBoxes()) {
        EXPECT_NE(box.text.find("ID123.POW cannot be opened in " + h.zip.string() +
                                ": the directory is missing."),
                  std::string::npos)
            << box.text;
    }
    // The whole file is compared, because a file first opened at Save must be given its header
    // then.
    EXPECT_EQ(fileBytes(h.replyFile), harbourHeader + replyToMara("kept\r\n\r\nOLVT 1.1:"));
}

// The lock another copy of the program holds on the file while it has it
// open: another open of the file, as flock sees a second process.
class HeldByAnotherCopy {
public:
    explicit HeldByAnotherCopy(const fs::path& file) : fd_(::open(file.c_str(), O_RDONLY)) {
        // Asks without waiting, so a lock already held elsewhere fails the check instead of
        // hanging the test. A file that could not be opened is caught here too, as flock refuses
        // the descriptor.
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldByAnotherCopy() { release(); }
    void release() {
        // A test may release early and the destructor calls this again, so the descriptor is
        // closed once and then marked as gone. Closing it gives up the lock.
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
};

TEST(Writing, AReplyFileOpenInAnotherCopyIsToldAndSaveWaitsUntilItIsClosed) {
    Harbour h;
    ScriptedUser& user = h.user;
    const std::string earlier = harbourHeader + replyToMara("theirs");
    // The temporary stream is closed at the end of this statement, so the block is on disk before
    // the lock is taken and before the program starts.
    std::ofstream(h.replyFile, std::ios::binary) << earlier;
    auto other = std::make_unique<HeldByAnotherCopy>(h.replyFile);
    user.answer(MBID_OK); // told at open, and not asked to overwrite
    user.pressButton(button::replyOrSave);
    h.type("mine");
    user.pressButton(button::replyOrSave);
    user.answer(MBID_OK); // told at Save
    user.then([&](MainWindow& main) {
        EXPECT_EQ(fileBytes(h.replyFile), earlier) << "nothing written while the other has it";
        EXPECT_EQ(editorText(), "mine") << "the text stays in the editor";
        EXPECT_EQ(commandLabels(main), writingLabels);
        // Released inside a step, between the refused Save and the next one. Done outside a step,
        // it would happen before the program had even opened the file.
        other.reset(); // the other copy closes the file
    });
    user.pressButton(button::replyOrSave);
    h.end();
    ASSERT_EQ(user.messageBoxes().size(), 2u);
    for (const seam::MessageBoxRecord& box : user.messageBoxes()) {
        EXPECT_NE(box.text.find("ID123.POW is open in another Olvanta"), std::string::npos)
            << box.text;
    }
    EXPECT_NE(user.messageBoxes()[0].text.find("replies are saved once the other Olvanta has "
                                               "closed the file"),
              std::string::npos);
    EXPECT_NE(user.messageBoxes()[1].text.find("It stays in the editor"), std::string::npos);
    // The earlier block stays untouched and no second header is written.
    EXPECT_EQ(fileBytes(h.replyFile), earlier + replyToMara("mine\r\n\r\nOLVT 1.1:"))
        << "appended after the other copy's block";
}

TEST(Writing, ASaveIsNoticedInTheStripForAMoment) {
    Harbour h;
    ScriptedUser& user = h.user;
    // Gives copies of the strings holding the given part, starting at a remembered place in the
    // record. Copies stay valid when later painting makes the record grow.
    const auto painted = [&user](std::size_t from, std::string_view part) {
        std::vector<seam::PaintedString> found;
        for (std::size_t i = from; i < user.painted().size(); ++i) {
            if (user.painted()[i].text.find(part) != std::string::npos) {
                found.push_back(user.painted()[i]);
            }
        }
        return found;
    };
    const auto notices = [&](std::size_t from) { return painted(from, "ID123.POW"); };
    std::size_t before = 0;
    user.pressButton(button::replyOrSave);
    h.type("one");
    // Taken in a step just before Save, so that only strings painted from then on count as the
    // notice.
    user.then([&](MainWindow&) { before = user.painted().size(); });
    user.pressButton(button::replyOrSave);
    user.then([&](MainWindow& main) {
        const std::vector<seam::PaintedString> shown = notices(before);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().text, "Saved: ID123.POW holds 1 message");
        // In the strip, clear of the conference's name and the configuration's.
        const std::vector<seam::PaintedString> conference = painted(before, "General");
        const std::vector<seam::PaintedString> config = user.paintedText("OLVTCFG.CFG");
        ASSERT_FALSE(conference.empty());
        ASSERT_FALSE(config.empty());
        const LONG charWidth = viewMetrics().charWidth;
        // Takes every character as equally wide: the 32 characters of the notice at a width of 8
        // make 256.
        const auto width = [charWidth](const seam::PaintedString& p) {
            return static_cast<LONG>(p.text.size()) * charWidth;
        };
        EXPECT_EQ(shown.back().y, config.back().y);
        // The notice must begin after the end of the conference's name and finish before the
        // configuration's begins, on the same line as the latter.
        EXPECT_GT(shown.back().x, conference.back().x + width(conference.back()));
        EXPECT_LT(shown.back().x + width(shown.back()), config.back().x);
        // Its timer ends it.
        WinPostMsg(main.hwnd(), WM_TIMER, MPFROMSHORT(stripNoticeTimer), MPVOID);
        main.settle();
        // Counting starts afresh here, because the record still holds the notice painted earlier
        // and only the new repaint shows whether it is gone.
        before = user.painted().size();
        WinInvalidateRect(main.hwnd(), nullptr, FALSE);
        WinUpdateWindow(main.hwnd());
        EXPECT_TRUE(notices(before).empty());
    });
    h.end();
    EXPECT_TRUE(user.messageBoxes().empty());
}

} // namespace
} // namespace olv
