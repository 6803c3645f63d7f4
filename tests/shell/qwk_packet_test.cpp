// A QWK packet read and answered through the real window: File > Open QWK
// Packet..., the conferences by name, a private reply, a new message in a
// conference the chooser lists, Review Replies viewing, editing and
// deleting, and BBSID.REP read back with the engine's QWK reader; a .REP
// that cannot be written told at the open and at the save, with the text
// kept in the editor.
#include "common/file_lock.h"
#include "compose/editing_state.h"
#include "engine/list/message_list.h"
#include "engine/qwk/qwk_rep_zip.h"
#include "engine/qwk/qwk_reply.h"
#include "engine/reply_draft.h"
#include "harbour_session.h"
#include "qwk_packet_files.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"
#include "shell/olvanta.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace olv {
namespace {

namespace fs = std::filesystem;
using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;
using test::fileBytes;
namespace review = ids::replyReview;

// The tests write a packet into OUTBOUND, queue a script that opens and answers it, run the real
// program, and read the replies back out of HARBOR.REP. The control text and messages here are the
// shared small packet: two conferences, numbered 0 and 7, under the board id HARBOR. repReplies
// does the reading back, painted looks through what the window has drawn, and typeAndSave fills an
// open editor and saves it. Steps queued with then run inside user.run, so a lambda that outlives
// its scope must capture by value. Other packets are built where a test needs equal message
// numbers or more than 26 conferences.
const std::string control = "Harbor Town\r\nPort\r\n555-0100\r\nMary Sysop\r\n4242,HARBOR\r\n"
                            "01-02-2027,10:30:00\r\nANN READER\r\n\r\n0\r\n3\r\n1\r\n"
                            "0\r\nMain Board\r\n7\r\nHarbour Talk\r\nHELLO\r\nNEWS\r\nBYE\r\n";

// Conference 7 stands second in the list, so its position (1) and its number (7) differ, and a
// mix-up of the two shows in the replies. The '*' status marks the second message private; the
// others keep the default blank.
const std::vector<test::QwkMessage> messages = {
    {0, "1", "ALL", "BOB", "Welcome aboard", "Hello all\nSecond line\n"},
    {0, "2", "ANN READER", "CAROL", "For you", "Only for Ann\n", '*'},
    {7, "3", "ALL", "DAVE", "Tides", "High at noon\n"},
};

// Unpacks HARBOR.MSG from the .REP and parses its replies, checking on the way that the file
// carries the id HARBOR. It uses EXPECT because ASSERT cannot be used in a function that returns a
// value; after a failure it still returns what was parsed, so callers check the size before they
// index.
std::vector<qwk::QwkReply> repReplies(const fs::path& rep) {
    const std::string zip = fileBytes(rep);
    const qwk::RepZipRead read =
        qwk::readRepZip(test::bytesOf(zip), "HARBOR.MSG", std::uint64_t{1} << 20);
    EXPECT_EQ(read.status, qwk::RepZipStatus::ok);
    const qwk::ReplyRead replies = qwk::readReplies(read.message, "HARBOR");
    EXPECT_TRUE(replies.bbsIdMatches);
    return replies.replies;
}

// Looks for an exact match among the strings painted since the run began, so a text drawn earlier
// and gone since still counts. A test that needs the present picture notes the size of painted(),
// forces a repaint and looks only at what was added.
bool painted(const ScriptedUser& user, const std::string& text) {
    return std::ranges::any_of(user.painted(),
                               [&](const seam::PaintedString& p) { return p.text == text; });
}

// Queues typing into the editor and a press of Save. A reply or a new message must already be open
// by then, because the same button starts a reply while reading. The text is captured by value, as
// the step runs after this helper has returned.
void typeAndSave(ScriptedUser& user, const std::string& text) {
    user.then([text](MainWindow& main) { main.type(ids::view::editorView, text); });
    user.pressButton(ids::view::replyOrSave);
}

// Takes one .REP through its life: a private reply makes it one entry long, a new message two, an
// edit in Review Replies changes the second, and a deletion leaves only that edited message.
TEST(QwkPacket, ReadAnswerOriginateReviewAndTheRepReadBack) {
    ScriptedUser user;
    test::configure(user.dir());
    // Nothing is written here before the run; the program makes the file with the first saved
    // reply.
    const fs::path rep = user.dir() / "OUTBOUND" / "HARBOR.REP";
    test::writeQwkPacket(user.dir() / "OUTBOUND" / "HARBOR.QWK", control, messages);

    user.chooseMenu(ids::menu::openQwkPacket);
    user.onDialog(ids::dlg::qwkPacket, [](Dialog& d) {
        EXPECT_EQ(d.items(ids::fileChooser::files), std::vector<std::string>{"HARBOR.QWK"});
        d.pressKey(Key::Enter);
    });
    user.then([&](MainWindow& main) {
        EXPECT_EQ(test::subjectOnShow(), "Welcome aboard");
        EXPECT_NE(main.text(ids::view::messageView).find("Hello all"), std::string::npos);
        EXPECT_NE(main.text(ids::view::messageView).find("Second line"), std::string::npos);
        EXPECT_TRUE(fs::is_directory(user.dir() / "WORKDIRS" / "QWK-HARBOR"))
            << "unpacked into the board's own directory";
        EXPECT_TRUE(painted(user, "Main Board")) << "the conference by its name";
    });
    // A private reply to the second message.
    user.pressButton(ids::view::nextOrTag);
    user.then([](MainWindow&) { EXPECT_EQ(test::subjectOnShow(), "For you"); });
    user.chooseMenu(ids::menu::replyPrivately);
    typeAndSave(user, "Thanks Carol");
    user.then([&](MainWindow&) {
        // Read back while the program still runs, which shows that saving a reply writes the .REP
        // at once and not at the end.
        const std::vector<qwk::QwkReply> replies = repReplies(rep);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_TRUE(replies[0].isPrivate);
        EXPECT_EQ(replies[0].conference, 0);
        // The reference is the number of the answered message, the second one of conference 0.
        EXPECT_EQ(replies[0].reference, 2u);
        EXPECT_EQ(replies[0].to, "CAROL");
        EXPECT_EQ(replies[0].subject, "Re: For you");
        EXPECT_NE(replies[0].text.find("Thanks Carol"), std::string::npos);
    });
    // A new message to all in the second conference the chooser lists.
    user.pressButton(ids::view::originateOrQuit);
    user.onDialog(ids::dlg::originationByName, [](Dialog& d) {
        EXPECT_EQ(d.items(ids::origination::conference),
                  (std::vector<std::string>{"Main Board", "Harbour Talk"}));
        d.replaceText(ids::origination::subject, "Tide tables");
        EXPECT_EQ(d.text(ids::origination::to), "ALL") << "to everybody unless told";
        // The chooser works by position: item 1 is Harbour Talk, which the .REP must hold as
        // conference 7.
        d.selectItem(ids::origination::conference, 1);
        d.click(ids::ok);
    });
    user.then([&](MainWindow& main) {
        // The header names the chosen conference and the addressee by name.
        const std::size_t from = user.painted().size();
        // Invalidating and updating makes the window paint within this step. Only the strings
        // added after the noted size are searched, so a name drawn before cannot satisfy the
        // check.
        WinInvalidateRect(main.hwnd(), nullptr, FALSE);
        WinUpdateWindow(main.hwnd());
        std::vector<std::string> texts;
        for (std::size_t i = from; i < user.painted().size(); ++i) {
            texts.push_back(user.painted()[i].text);
        }
        for (const char* shown : {"Tide tables", "ALL", "Harbour Talk"}) {
            EXPECT_NE(std::ranges::find(texts, shown), texts.end()) << shown;
        }
    });
    typeAndSave(user, "Where are they?");
    // Review: both listed; the new message edited; the private reply
    // deleted after Yes.
    user.chooseMenu(ids::menu::reviewReplies);
    user.onDialog(ids::dlg::replyReview, [](Dialog& d) {
        const std::vector<std::string> rows = d.items(review::blocks);
        ASSERT_EQ(rows.size(), 2u);
        // A reply is listed with the number it answers, a new message with its conference, since
        // it answers nothing. The rows stand in the order in which they were saved.
        EXPECT_EQ(rows[0], "Re: For you  To: CAROL  Ref# 2  Private");
        EXPECT_EQ(rows[1], "Tide tables  To: ALL  Conference 7");
        EXPECT_EQ(d.text(review::label), "Saved Replies in HARBOR.REP :");
        d.selectItem(review::blocks, 1);
        // The text field follows the selection, so the dialog settles before the field is read.
        d.settle();
        EXPECT_TRUE(d.text(review::text).starts_with("Where are they?")) << d.text(review::text);
        d.click(review::edit);
    });
    user.then([&](MainWindow& main) {
        // The state must say that a saved reply is being edited, so that Save puts it back in its
        // place and does not add a third.
        EXPECT_EQ(editingState().editingReviewed, 1);
        // The reviewed new message's header names its conference.
        const std::size_t from = user.painted().size();
        WinInvalidateRect(main.hwnd(), nullptr, FALSE);
        WinUpdateWindow(main.hwnd());
        bool conferenceShown = false;
        for (std::size_t i = from; i < user.painted().size(); ++i) {
            conferenceShown = conferenceShown || user.painted()[i].text == "Harbour Talk";
        }
        EXPECT_TRUE(conferenceShown);
        // Replaces the whole text, so the old question must be gone from the .REP at the end.
        main.replaceText(ids::view::editorView, "They are in the news.");
    });
    user.pressButton(ids::view::replyOrSave);
    // This Yes is for the question about deleting. It is queued ahead of the dialog because the
    // box comes up while the dialog's handler is still running.
    user.answer(MBID_YES);
    user.chooseMenu(ids::menu::reviewReplies);
    user.onDialog(ids::dlg::replyReview, [](Dialog& d) {
        // The private reply is still the first row, so the edit of the second has not changed
        // their order.
        d.selectItem(review::blocks, 0);
        d.click(review::remove);
        d.settle();
        EXPECT_EQ(d.items(review::blocks),
                  std::vector<std::string>{"Tide tables  To: ALL  Conference 7"});
        d.click(DID_CANCEL);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);

    const std::vector<qwk::QwkReply> replies = repReplies(rep);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].conference, 7);
    // A new message answers nothing, so its reference reads back as 0.
    EXPECT_EQ(replies[0].reference, 0u);
    EXPECT_EQ(replies[0].to, "ALL");
    EXPECT_EQ(replies[0].subject, "Tide tables");
    EXPECT_FALSE(replies[0].isPrivate);
    EXPECT_NE(replies[0].text.find("They are in the news."), std::string::npos);
    EXPECT_EQ(replies[0].text.find("Where are they?"), std::string::npos);
    // The only box is the question before deleting; neither the three saves nor the review brought
    // another.
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    // MB_DEFBUTTON2 makes No the default, so a careless Enter deletes nothing.
    EXPECT_EQ(user.messageBoxes()[0].style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
}

// A new message goes to whatever name is typed: one longer than the
// header's 25 characters travels whole in a "To:" line before the text, and
// the header shows it whole while it is written.
// Its correspondents are named without identifiers, so Save Identifiers
// offers none of the message on show.
TEST(QwkPacket, SaveIdentifiersOffersNoNameAsAnIdentifier) {
    ScriptedUser user;
    test::configure(user.dir());
    test::writeQwkPacket(user.dir() / "OUTBOUND" / "HARBOR.QWK", control, messages);
    user.chooseMenu(ids::menu::openQwkPacket);
    user.onDialog(ids::dlg::qwkPacket, [](Dialog& d) { d.pressKey(Key::Enter); });
    user.pressButton(ids::view::saveIds);
    // Starts with no elements, which differs from two empty strings, so the final check also fails
    // if the dialog never came up.
    std::vector<std::string> offered;
    user.onDialog(ids::dlg::saveIds, [&](Dialog& d) {
        offered = {d.text(ids::saveIds::fromText), d.text(ids::saveIds::toText)};
        d.click(ids::cancel);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_EQ(offered, (std::vector<std::string>{"", ""}));
}

// Writes two private messages through the same script, one to a short name and one to a name too
// long for the header field, then checks both the parsed replies and the raw bytes of the second.
TEST(QwkPacket, ANewMessageGoesToAnyNameTyped) {
    // This name has 31 characters, so the 25 of the header field end with the blank after
    // "Harbour", and "Lights" is found only in the line before the text.
    const std::string longName = "Night Owl of the Harbour Lights";
    ScriptedUser user;
    test::configure(user.dir());
    const fs::path rep = user.dir() / "OUTBOUND" / "HARBOR.REP";
    test::writeQwkPacket(user.dir() / "OUTBOUND" / "HARBOR.QWK", control, messages);
    user.chooseMenu(ids::menu::openQwkPacket);
    user.onDialog(ids::dlg::qwkPacket, [](Dialog& d) { d.pressKey(Key::Enter); });
    for (const std::string& name : {std::string("Carol"), longName}) {
        user.pressButton(ids::view::originateOrQuit);
        // The name is captured by value because the loop has ended before the steps run.
        user.onDialog(ids::dlg::originationByName, [name](Dialog& d) {
            d.replaceText(ids::origination::subject, "Lights");
            // Typed with blanks around it; the header and the .REP must show the name without
            // them.
            d.replaceText(ids::origination::to, "  " + name + " ");
            d.click(ids::origination::privateMessage);
            d.click(ids::ok);
        });
        user.then([&user, name](MainWindow& main) {
            // Noting the size first keeps the earlier dialog and the first pass of the loop out of
            // the search.
            const std::size_t from = user.painted().size();
            WinInvalidateRect(main.hwnd(), nullptr, FALSE);
            WinUpdateWindow(main.hwnd());
            EXPECT_TRUE(std::any_of(user.painted().begin() + static_cast<std::ptrdiff_t>(from),
                                    user.painted().end(),
                                    [&](const seam::PaintedString& p) { return p.text == name; }))
                << name;
        });
        typeAndSave(user, "Are the lights on?");
    }
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);

    const std::vector<qwk::QwkReply> replies = repReplies(rep);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].to, "Carol");
    EXPECT_EQ(replies[1].to, longName);
    for (const qwk::QwkReply& reply : replies) {
        EXPECT_TRUE(reply.isPrivate);
        // No conference was selected in the dialog, so the message goes to the one on show, number
        // 0.
        EXPECT_EQ(reply.conference, 0);
        EXPECT_EQ(reply.text.find("To:"), std::string::npos) << "the To line is no text";
    }
    // The header record of the second: its To field holds the name cut to
    // 25 characters, and the text opens with the whole name.
    const std::string zip = fileBytes(rep);
    // The raw file is needed here, since the reader has already taken the To line out of the text
    // and given back the whole name.
    const qwk::RepZipRead read =
        qwk::readRepZip(test::bytesOf(zip), "HARBOR.MSG", std::uint64_t{1} << 20);
    ASSERT_EQ(read.status, qwk::RepZipStatus::ok);
    const std::string msg(read.message.begin(), read.message.end());
    // After the BBSID record and the first reply's blocks.
    const std::size_t second = 128 * (1 + std::stoul(msg.substr(128 + 116, 6)));
    // The checks below read the header and the first text record, 256 bytes together; this also
    // keeps substr from starting past the end.
    ASSERT_LE(second + 256, msg.size());
    EXPECT_EQ(msg.substr(second + 21, 25), longName.substr(0, 25));
    // "To: " is 4 characters, the name 31 and the line end 1, so 36 bytes are compared. QWK ends a
    // text line with 0xE3.
    EXPECT_EQ(msg.substr(second + 128, 4 + longName.size() + 1), "To: " + longName + "\xE3");
}

// A reply or a new message being written when a signal ends the run is
// kept, and offered back when the board's packet is open again: the private
// reply to the message it answered, private still, though another
// conference holds a message of the same number; the new message with its
// typed addressee, its conference and its mark.
TEST(QwkPacket, ADraftIsKeptAndOfferedBackWithThePacket) {
    const std::string longName = "Night Owl of the Harbour Lights";
    // Both messages are number 1, so the draft finds the right one only if it also keeps the
    // conference. Taking the number alone would lead to BOB's message in conference 0.
    const std::vector<test::QwkMessage> sameNumbers = {
        {0, "1", "ALL", "BOB", "Welcome aboard", "Hello all\n"},
        {7, "1", "ALL", "DAVE", "Tides", "High at noon\n"},
    };
    // One kind of draft: write queues the steps up to an open editor, offer is the exact question
    // at the next opening, and check looks at the reply finally saved. The lambdas may refer to
    // locals of the test because the cases are used only inside it.
    struct Case {
        const char* what;
        std::function<void(ScriptedUser&)> write;
        const char* offer;
        std::function<void(const qwk::QwkReply&)> check;
    };
    const Case cases[] = {
        {"a reply",
         [](ScriptedUser& user) {
             user.chooseMenu(ids::menu::find); // to the second conference
             user.onDialog(ids::dlg::find, [](Dialog& d) {
                 d.replaceText(ids::find::text, "NOON");
                 // The packet opens in conference 0 and the word stands in conference 7, so the
                 // search has to cover them all.
                 d.click(ids::find::allConferences);
                 d.click(ids::ok);
             });
             user.then([](MainWindow& main) {
                 // Lets the search finish before the subject is read.
                 main.settle();
                 EXPECT_EQ(test::subjectOnShow(), "Tides");
             });
             user.chooseMenu(ids::menu::replyPrivately);
         },
         "A reply you were writing to DAVE on \"Tides\" was kept. Continue it?",
         [](const qwk::QwkReply& reply) {
             // Conference 7 tells this message from the other number 1, and DAVE and the subject
             // confirm it.
             EXPECT_EQ(reply.conference, 7);
             EXPECT_EQ(reply.reference, 1u);
             EXPECT_EQ(reply.to, "DAVE");
             EXPECT_EQ(reply.subject, "Re: Tides");
             EXPECT_TRUE(reply.isPrivate) << "taken up as private as it was begun";
         }},
        {"a new message",
         [&](ScriptedUser& user) {
             user.pressButton(ids::view::originateOrQuit);
             user.onDialog(ids::dlg::originationByName, [&](Dialog& d) {
                 d.replaceText(ids::origination::subject, "Lights");
                 d.replaceText(ids::origination::to, longName);
                 // Position 1 in the list, which is conference 7.
                 d.selectItem(ids::origination::conference, 1);
                 d.click(ids::origination::privateMessage);
                 d.click(ids::ok);
             });
         },
         "A new message you were writing to Night Owl of the Harbour Lights on \"Lights\" was "
         "kept. Continue it?",
         [&](const qwk::QwkReply& reply) {
             EXPECT_EQ(reply.conference, 7);
             EXPECT_EQ(reply.reference, 0u);
             EXPECT_EQ(reply.to, longName);
             EXPECT_EQ(reply.subject, "Lights");
             EXPECT_TRUE(reply.isPrivate);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The process id in the name keeps test processes that run at the same time out of each
        // other's copy.
        const fs::path kept =
            fs::temp_directory_path() / ("olv-qwk-draft-" + std::to_string(getpid()));
        {
            // This inner scope ends the first user before the second is made. What the first run
            // left behind passes on only through the copy in kept.
            ScriptedUser user;
            test::configure(user.dir());
            test::writeQwkPacket(user.dir() / "OUTBOUND" / "HARBOR.QWK", control, sameNumbers);
            user.chooseMenu(ids::menu::openQwkPacket);
            user.onDialog(ids::dlg::qwkPacket, [](Dialog& d) { d.pressKey(Key::Enter); });
            c.write(user);
            user.then(
                [](MainWindow& main) { main.type(ids::view::editorView, "Kept\nfor later"); });
            // No F3 follows: the signal must end the program in an orderly way, with result 0 and
            // no box, and leave the draft file behind.
            user.then([](MainWindow&) { std::raise(SIGTERM); }); // the run ends by itself
            EXPECT_EQ(user.run(olvantaMain), 0);
            EXPECT_TRUE(user.messageBoxes().empty());
            // Without the draft the second run would have nothing to offer, so the test stops
            // here.
            ASSERT_TRUE(fs::exists(user.dir() / "OLVTCFG.DRF"));
            fs::copy(user.dir(), kept, fs::copy_options::recursive);
        }
        ScriptedUser user;
        // The second user has a directory of its own; files already in it are overwritten by those
        // of the first run.
        fs::copy(kept, user.dir(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove_all(kept);
        fs::remove(user.dir() / "OLVTCFG.CFG"); // it names the old run's directories
        test::configure(user.dir());
        user.chooseMenu(ids::menu::openQwkPacket);
        user.onDialog(ids::dlg::qwkPacket, [](Dialog& d) { d.pressKey(Key::Enter); });
        // The offer comes once the packet is open, so its answer is queued after the dialog that
        // opens it.
        user.answer(MBID_YES); // continue it
        user.then([](MainWindow& main) {
            EXPECT_EQ(main.text(ids::view::editorView), "Kept\nfor later");
        });
        user.pressButton(ids::view::replyOrSave);
        // Checked while the program still runs: a saved reply must remove its draft at once, or it
        // would be offered again at the next start.
        user.then([&](MainWindow&) { EXPECT_FALSE(fs::exists(user.dir() / "OLVTCFG.DRF")); });
        user.pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        EXPECT_EQ(user.messageBoxes()[0].text, c.offer);
        const std::vector<qwk::QwkReply> replies =
            repReplies(user.dir() / "OUTBOUND" / "HARBOR.REP");
        ASSERT_EQ(replies.size(), 1u);
        c.check(replies[0]);
        // The editor holds "\n" between lines, and the reply read back gives "\r\n".
        EXPECT_NE(replies[0].text.find("Kept\r\nfor later"), std::string::npos) << replies[0].text;
    }
}

// Find searches the packet's own texts across its conferences and selects
// the match; Copy Message copies the message found with its header lines,
// and Quote puts its text into a reply.
TEST(QwkPacket, FindCopyAndQuoteReadThePacketsOwnTexts) {
    ScriptedUser user;
    test::configure(user.dir());
    test::writeQwkPacket(user.dir() / "OUTBOUND" / "HARBOR.QWK", control, messages);
    user.chooseMenu(ids::menu::openQwkPacket);
    user.onDialog(ids::dlg::qwkPacket, [](Dialog& d) { d.pressKey(Key::Enter); });
    user.chooseMenu(ids::menu::find);
    user.onDialog(ids::dlg::find, [](Dialog& d) {
        // Typed in capitals while the message has "noon", so the match must disregard case.
        d.replaceText(ids::find::text, "NOON");
        d.click(ids::find::allConferences);
        d.click(ids::ok);
    });
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(test::subjectOnShow(), "Tides") << "found in the second conference's text";
        // The selection gives the word as the message spells it, not as it was typed in the
        // dialog.
        EXPECT_EQ(test::selectedText(), "noon");
    });
    user.chooseMenu(ids::menu::copyMessage);
    user.then([](MainWindow&) {
        const std::string copied = seam::clipboardText();
        EXPECT_NE(copied.find("Tides"), std::string::npos) << copied;
        EXPECT_NE(copied.find("DAVE"), std::string::npos) << copied;
        EXPECT_NE(copied.find("High at noon"), std::string::npos) << copied;
        EXPECT_EQ(copied.find('\r'), std::string::npos) << "LF line ends";
    });
    // Quote takes the packet's own text into a reply.
    user.pressButton(ids::view::replyOrSave);
    // The quoting needs an open editor, so the reply is started in the step before.
    user.chooseMenu(ids::menu::quoteMessage);
    user.then([](MainWindow& main) {
        EXPECT_NE(main.text(ids::view::editorView).find("High at noon"), std::string::npos)
            << main.text(ids::view::editorView);
    });
    user.pressButton(ids::view::originateOrQuit); // Quit, answered OK
    user.answer(MBID_OK);
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_TRUE(user.messageBoxes()[0].text.starts_with("Quitting")) << user.messageBoxes()[0].text;
}

// A packet that cannot be unpacked is told with its cause, and the packet
// on show stays open and answerable.
TEST(QwkPacket, APacketThatCannotBeUnpackedLeavesTheOneOnShow) {
    ScriptedUser user;
    test::configure(user.dir());
    test::writeQwkPacket(user.dir() / "OUTBOUND" / "HARBOR.QWK", control, messages);
    user.chooseMenu(ids::menu::openQwkPacket);
    user.onDialog(ids::dlg::qwkPacket, [](Dialog& d) { d.pressKey(Key::Enter); });
    // The broken packet is written only after the first one is open. The first dialog thus lists
    // HARBOR.QWK alone, and Enter is sure to take it.
    user.then([&](MainWindow&) {
        std::ofstream(user.dir() / "OUTBOUND" / "BROKEN.QWK", std::ios::binary) << "no zip";
    });
    user.chooseMenu(ids::menu::openQwkPacket);
    user.onDialog(ids::dlg::qwkPacket, [](Dialog& d) {
        const std::vector<std::string> packets = d.items(ids::fileChooser::files);
        // The position is looked up by name, so the test does not depend on how the dialog sorts
        // its files.
        const auto broken = std::ranges::find(packets, "BROKEN.QWK");
        ASSERT_NE(broken, packets.end());
        d.selectItem(ids::fileChooser::files, static_cast<int>(broken - packets.begin()));
        d.click(ids::ok);
    });
    user.answer(MBID_OK);
    user.then([](MainWindow&) { EXPECT_EQ(test::subjectOnShow(), "Welcome aboard"); });
    // This press starts the reply and the one inside typeAndSave saves it.
    user.pressButton(ids::view::replyOrSave);
    typeAndSave(user, "Still here");
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_TRUE(
        user.messageBoxes()[0].text.starts_with("The QWK packet BROKEN.QWK could not be unpacked"))
        << user.messageBoxes()[0].text;
    // The reply must have gone to the .REP of the packet that stayed open, and must answer its
    // first message.
    const std::vector<qwk::QwkReply> replies = repReplies(user.dir() / "OUTBOUND" / "HARBOR.REP");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].subject, "Re: Welcome aboard");
}

// A packet of 40 conferences, one message in each and two in the last.
// "Lighthouse" stands only in the text of conference 33.
void writeFortyConferences(const fs::path& path) {
    // The last two lines of this start are the message count, 41, and the conference count less
    // one, 39 for 40 conferences. The loop then adds a number line and a name line for each
    // conference.
    std::string forty = "Harbor Town\r\nPort\r\n555-0100\r\nMary Sysop\r\n4242,HARBOR\r\n"
                        "01-02-2027,10:30:00\r\nANN READER\r\n\r\n0\r\n41\r\n39\r\n";
    std::vector<test::QwkMessage> notes;
    for (std::uint16_t c = 0; c < 40; ++c) {
        forty += std::to_string(c) + "\r\nConference " + std::to_string(c) + "\r\n";
        const std::string n = std::to_string(c);
        // Message number, conference number and subject agree here, so a test can tell from the
        // subject alone which conference it has reached.
        notes.push_back({c, n, "ALL", "BOB", "Note " + n,
                         c == 33 ? "The lighthouse is lit\n" : "Nothing here\n"});
    }
    // A second message in the last conference gives Next and Previous somewhere to move within it.
    notes.push_back({39, "40", "ALL", "DAVE", "Note 39b", "The last one\n"});
    test::writeQwkPacket(path, forty, notes);
}

// Every conference of a packet is shown, however many it holds: the
// conference chooser lists them all, Next and Previous, the list of every
// conference, Find, the marks and Copy reach the ones past the 26th.
TEST(QwkPacket, EveryConferenceIsShownAndReachable) {
    ScriptedUser user;
    test::configure(user.dir());
    writeFortyConferences(user.dir() / "OUTBOUND" / "HARBOR.QWK");
    user.chooseMenu(ids::menu::openQwkPacket);
    user.onDialog(ids::dlg::qwkPacket, [](Dialog& d) { d.pressKey(Key::Enter); });
    user.then([](MainWindow&) { EXPECT_EQ(test::subjectOnShow(), "Note 0"); });
    user.pressButton(ids::view::conference);
    user.onDialog(ids::dlg::chooser, [](Dialog& d) {
        const std::vector<std::string> items = d.items(ids::chooser::list);
        ASSERT_EQ(items.size(), 40u);
        // The first 13 characters are just "Conference 39"; what the row shows after the name is
        // left unchecked.
        EXPECT_EQ(items.back().substr(0, 13), "Conference 39");
        // Conferences are numbered from 0 without gaps, so position 39 is conference 39.
        d.doubleClickItem(ids::chooser::list, 39);
    });
    user.then([&](MainWindow&) {
        EXPECT_EQ(test::subjectOnShow(), "Note 39");
        EXPECT_TRUE(painted(user, "Conference 39"));
    });
    user.pressButton(ids::view::nextOrTag);
    user.then([](MainWindow&) { EXPECT_EQ(test::subjectOnShow(), "Note 39b"); });
    user.pressButton(ids::view::previousOrToggle);
    user.then([](MainWindow&) { EXPECT_EQ(test::subjectOnShow(), "Note 39"); });
    user.chooseMenu(ids::menu::messageList);
    user.chooseMenu(ids::menu::listEveryConference);
    user.then([](MainWindow& main) {
        const std::vector<seam::ContainerRow> rows = main.rows(ids::view::messageList);
        // One row for each of the 40 conferences and one more for the second message of the last.
        ASSERT_EQ(rows.size(), 41u);
        EXPECT_EQ(rows.back().cells.at(static_cast<std::size_t>(ListColumn::subject)), "Note 39b");
    });
    user.chooseMenu(ids::menu::find);
    user.onDialog(ids::dlg::find, [](Dialog& d) {
        d.replaceText(ids::find::text, "LIGHTHOUSE");
        d.click(ids::find::allConferences);
        d.click(ids::ok);
    });
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(test::subjectOnShow(), "Note 33") << "found past the 26th conference";
    });
    // Starts from Note 33, where the search ended. Note 34 has not been shown yet, so it is the
    // next unread one, in the following conference.
    user.chooseMenu(ids::menu::nextUnread);
    user.then([](MainWindow&) { EXPECT_EQ(test::subjectOnShow(), "Note 34"); });
    user.chooseMenu(ids::menu::copyMessage);
    user.then([](MainWindow&) {
        EXPECT_NE(seam::clipboardText().find("Subject: Note 34"), std::string::npos);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.messageBoxes().empty()) << "nothing of the packet is left out";
}

// A draft of a reply to a message in a conference past the 26th is offered
// and taken up on that message, found by its conference and number.
TEST(QwkPacket, ADraftAnsweringAMessagePastThe26thConferenceIsTakenUpThere) {
    ScriptedUser user;
    test::configure(user.dir());
    // The final 27 is again one less than the count: the loop adds 28 conferences, 0 to 27, so the
    // last one lies past the 26th.
    std::string many = "Harbor Town\r\nPort\r\n555-0100\r\nMary Sysop\r\n4242,HARBOR\r\n"
                       "01-02-2027,10:30:00\r\nANN READER\r\n\r\n0\r\n3\r\n27\r\n";
    for (int c = 0; c < 28; ++c) {
        many += std::to_string(c) + "\r\nConference " + std::to_string(c) + "\r\n";
    }
    test::writeQwkPacket(user.dir() / "OUTBOUND" / "HARBOR.QWK", many,
                         {{0, "2", "ALL", "BOB", "Shown first", "In the first\n"},
                          {27, "2", "ALL", "DAVE", "Past the 26th", "In the last\n"}});
    // The draft is made by hand instead of by an interrupted run. Its board name, the HARBOR id
    // and the reader's name repeat what the control text says, as the draft has to belong to the
    // packet being opened.
    ReplyDraft draft;
    draft.messageFile = "QHARBOR ANN READER";
    draft.board = "Harbor Town";
    draft.reference = "2";
    // Both messages are number 2, so only the conference kept here leads to DAVE's message and not
    // to the one shown first.
    draft.answeredIn = "27";
    draft.subject = "Past the 26th";
    draft.to = "DAVE";
    draft.text = "kept";
    const fs::path draftFile = user.dir() / "OLVTCFG.DRF";
    // Written before the run, so the draft is already there when the packet is opened.
    ASSERT_TRUE(saveDraft(draftFile.string(), draft));
    user.chooseMenu(ids::menu::openQwkPacket);
    user.onDialog(ids::dlg::qwkPacket, [](Dialog& d) { d.pressKey(Key::Enter); });
    user.answer(MBID_YES); // continue it
    user.then([](MainWindow& main) {
        // The draft must be taken up as a reply, with the answered message on show above it, and
        // not as a new message.
        EXPECT_EQ(editingState().replying, 1);
        EXPECT_EQ(test::subjectOnShow(), "Past the 26th");
        EXPECT_EQ(main.text(ids::view::editorView), "kept");
    });
    user.pressButton(ids::view::replyOrSave);
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(user.messageBoxes()[0].text,
              "A reply you were writing to DAVE on \"Past the 26th\" was kept. Continue it?");
    const std::vector<qwk::QwkReply> replies = repReplies(user.dir() / "OUTBOUND" / "HARBOR.REP");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].conference, 27);
    EXPECT_EQ(replies[0].reference, 2u);
}

// A .REP that went from its place while open (uploaded and removed, say):
// the next reply starts a new one there and the user is told so, as for the
// board's reply file.
TEST(QwkPacket, ARepGoneWhileOpenIsStartedAnewAndThatIsTold) {
    ScriptedUser user;
    test::configure(user.dir());
    const fs::path rep = user.dir() / "OUTBOUND" / "HARBOR.REP";
    test::writeQwkPacket(user.dir() / "OUTBOUND" / "HARBOR.QWK", control, messages);
    user.chooseMenu(ids::menu::openQwkPacket);
    user.onDialog(ids::dlg::qwkPacket, [](Dialog& d) { d.pressKey(Key::Enter); });
    user.pressButton(ids::view::replyOrSave);
    typeAndSave(user, "First answer");
    // Runs between the two replies: it makes sure that the first was written, then takes the file
    // away while the packet stays open.
    user.then([&](MainWindow&) {
        ASSERT_EQ(repReplies(rep).size(), 1u);
        fs::remove(rep);
    });
    user.pressButton(ids::view::replyOrSave);
    typeAndSave(user, "Second answer");
    user.answer(MBID_OK);
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);

    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_NE(user.messageBoxes()[0].text.find("A new HARBOR.REP was started there"),
              std::string::npos)
        << user.messageBoxes()[0].text;
    const std::vector<qwk::QwkReply> replies = repReplies(rep);
    // Only the second answer is expected, because the first went with the removed file and is not
    // written again.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_NE(replies[0].text.find("Second answer"), std::string::npos);
}

// Makes a .REP without replies whose first record carries the given id. The entry inside is called
// HARBOR.MSG whatever the id, so another id gives a file that has the right name but belongs to
// another board. A failed open leaves only this helper, not the test that called it.
void writeRep(const fs::path& path, std::string_view bbsId) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(qwk::writeRepZip(fd, "HARBOR.MSG", qwk::replyFileStart(bbsId), {}));
    ::close(fd);
}

// Opens the packet with a .REP already in place that the program must not write to, one pass for
// each trouble. It expects the trouble told at the open and again at the save, the reply still in
// the editor, and the .REP unchanged.
TEST(QwkPacket, ARepThatCannotBeWrittenIsToldAndTheReplyStaysInTheEditor) {
    enum class Trouble { heldElsewhere, directory, otherBoard };
    struct Case {
        Trouble trouble;
        const char* told;
    };
    const Case cases[] = {
        // A second copy holds the .REP: told, never asked about or written.
        {Trouble::heldElsewhere, "HARBOR.REP is open in another Olvanta"},
        // No plain file holds its name.
        {Trouble::directory, "so Olvanta neither reads nor writes it"},
        // Its first record names another board: nothing is added to it.
        {Trouble::otherBoard, "holds replies for another board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        ScriptedUser user;
        test::configure(user.dir());
        const fs::path rep = user.dir() / "OUTBOUND" / "HARBOR.REP";
        test::writeQwkPacket(user.dir() / "OUTBOUND" / "HARBOR.QWK", control, messages);
        int held = -1;
        if (c.trouble == Trouble::directory) {
            fs::create_directory(rep);
        } else {
            // A held .REP carries the right id, so the lock is the only thing wrong with it.
            writeRep(rep, c.trouble == Trouble::otherBoard ? "ZEPHYR" : "HARBOR");
        }
        if (c.trouble == Trouble::heldElsewhere) {
            // The lock lasts as long as this descriptor is open, so it is closed only after the
            // run.
            held = ::open(rep.c_str(), O_RDONLY);
            ASSERT_EQ(lockWhileOpen(held), 0);
        }
        // A directory has no bytes to compare, so that case leaves this empty and skips the later
        // comparison.
        const std::string before = c.trouble == Trouble::directory ? "" : fileBytes(rep);
        user.chooseMenu(ids::menu::openQwkPacket);
        user.onDialog(ids::dlg::qwkPacket, [](Dialog& d) { d.pressKey(Key::Enter); });
        // Three boxes are answered in turn: the trouble told at the open, the same told at the
        // failed save, and the question when the reply is quit.
        user.answer(MBID_OK).answer(MBID_OK).answer(MBID_OK);
        user.pressButton(ids::view::replyOrSave);
        typeAndSave(user, "Kept here");
        // Runs after the failed save and before Quit. The state must still say replying, and the
        // typed text must stand at the start of the editor.
        user.then([](MainWindow& main) {
            EXPECT_EQ(editingState().replying, 1);
            EXPECT_EQ(main.text(ids::view::editorView).find("Kept here"), 0u);
        });
        user.pressButton(ids::view::originateOrQuit); // Quit, answered OK
        user.pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        if (held >= 0) {
            ::close(held);
        }
        ASSERT_EQ(user.messageBoxes().size(), 3u);
        // The boxes come in the order of the steps: the first belongs to the open and the second
        // to the save, and both must name the same trouble.
        EXPECT_NE(user.messageBoxes()[0].text.find(c.told), std::string::npos)
            << user.messageBoxes()[0].text;
        EXPECT_NE(user.messageBoxes()[1].text.find(c.told), std::string::npos)
            << user.messageBoxes()[1].text;
        EXPECT_NE(user.messageBoxes()[1].text.find("It stays in the editor"), std::string::npos);
        if (c.trouble != Trouble::directory) {
            EXPECT_EQ(fileBytes(rep), before) << "the .REP is left as it was";
        }
        // No backup may appear either, since the refusal has to come before anything is prepared
        // for writing.
        EXPECT_FALSE(fs::exists(user.dir() / "OUTBOUND" / "HARBOR.BAK"));
    }
}

} // namespace
} // namespace olv
