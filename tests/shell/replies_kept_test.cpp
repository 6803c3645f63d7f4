// Replies kept while the program runs, played through the real window: the
// reply file moved away while open, another board's reply file in the same
// directory, text past the editor's limit, and the draft of a text being
// written kept across an ended program.
#include "compose/editing_state.h"
#include "compose/reply_draft_keeping.h"
#include "config/config_file.h"
#include "engine/marks/marks_file.h"
#include "engine/marks/message_identity.h"
#include "engine/reply_draft.h"
#include "harbour_session.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"
#include "shell/marks_session.h"
#include "shell/olvanta.h"
#include "support/line_text.h"
#include "view/message_view.h"
#include "view/strip_notice.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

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

const std::string dashes(77, '-');

std::string headerFor(const std::string& board) {
    return crlf({"SYSOPNAME: Mara Quill", "BBSNAME:" + board, "USERNAME: NIGHT OWL", "USERID: /123",
                 "MSGBASE: 0", "PSERNUM: 7731-0426", "- - - - - -"});
}

// The reply to the first message of HARBOUR.MSG with its default tag line.
std::string replyToMara(const std::string& text) {
    return crlf({"SUBJ: Welcome to the winter season", "  TO: /0", "RECEIPT: N", "PRIVATE: N",
                 "ORIGINAL REF#: 4701", text, "", "OLVT 1.1:", dashes});
}

fs::path replyFile(const ScriptedUser& user) {
    return user.dir() / "OUTBOUND" / "ID123.POW";
}

void reply(ScriptedUser& user, const std::string& text) {
    user.pressButton(button::replyOrSave);
    user.then([text](MainWindow& main) { main.type(button::editorView, text); });
}

bool saysIt(const seam::MessageBoxRecord& box, const std::string& words) {
    return box.text.find(words) != std::string::npos;
}

TEST(RepliesKept, AReplyFileMovedAwayWhileOpenGetsNothingMoreAndANewOneIsStarted) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    const fs::path sent = user.dir() / "OUTBOUND" / "SENT-ID123.POW";
    reply(user, "first");
    user.pressButton(button::replyOrSave);
    std::string uploaded;
    user.then([&](MainWindow&) {
        uploaded = fileBytes(replyFile(user));
        fs::rename(replyFile(user), sent); // as an upload step might
    });
    reply(user, "second");
    user.answer(MBID_OK);
    user.pressButton(button::replyOrSave);
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);

    EXPECT_EQ(fileBytes(sent), uploaded) << "nothing went into the file that moved away";
    EXPECT_EQ(fileBytes(replyFile(user)),
              headerFor("   Harbour Lights BBS   ") + replyToMara("second"));
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_TRUE(saysIt(user.messageBoxes()[0], "had been deleted, moved away or replaced"))
        << user.messageBoxes()[0].text;
    EXPECT_TRUE(saysIt(user.messageBoxes()[0], "A new ID123.POW was started"));
}

// Another board's reply file, in the same Zip/Pow directory under the same
// user number: no question, a box naming both boards, and no save into it.
TEST(RepliesKept, AnotherBoardsReplyFileIsNeverAppendedTo) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    const std::string theirs = headerFor(" Ferryman Point BBS") +
                               crlf({"SUBJ: Ferry times", "  TO: /5", "RECEIPT: N", "PRIVATE: N",
                                     "ORIGINAL REF#: 77", "theirs", dashes});
    std::ofstream(replyFile(user), std::ios::binary) << theirs;
    user.answer(MBID_OK); // the box at the open
    reply(user, "mine");
    user.answer(MBID_OK); // the save refused
    user.pressButton(button::replyOrSave);
    user.then([](MainWindow& main) {
        EXPECT_EQ(editingState().replying, 1) << "the edit goes on";
        EXPECT_EQ(main.text(button::editorView).substr(0, 4), "mine");
    });
    user.answer(MBID_OK).pressButton(button::originateOrQuit);
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);

    EXPECT_EQ(fileBytes(replyFile(user)), theirs);
    EXPECT_FALSE(fs::exists(user.dir() / "OUTBOUND" / "ID123.BAK"));
    ASSERT_EQ(user.messageBoxes().size(), 3u) << "no reply-file question was asked";
    for (int i : {0, 1}) {
        const seam::MessageBoxRecord& box = user.messageBoxes()[static_cast<std::size_t>(i)];
        EXPECT_TRUE(saysIt(box, "for the board Ferryman Point BBS")) << box.text;
        EXPECT_TRUE(saysIt(box, "is from Harbour Lights BBS")) << box.text;
        EXPECT_TRUE(saysIt(box, "give this configuration its own Zip/Pow In/Out Directory"));
        EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
    }
    EXPECT_TRUE(saysIt(user.messageBoxes()[1], "It stays in the editor"));
}

TEST(RepliesKept, TypingPastTheEditorsLimitIsToldInTheStrip) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.pressButton(button::replyOrSave);
    user.then([](MainWindow& main) {
        const std::string nearlyFull(11995, 'x');
        WinSetWindowText(editorView(), nearlyFull.c_str());
        EXPECT_EQ(stripNotice(main.hwnd()).full, "");
        main.type(button::editorView, "abcdefgh");
        EXPECT_EQ(WinQueryWindowTextLength(editorView()), 12000);
        EXPECT_EQ(stripNotice(main.hwnd()).full,
                  "1 byte did not fit: the editor holds 12000 bytes");
        EXPECT_EQ(stripNotice(main.hwnd()).brief, "1 byte did not fit");
    });
    user.answer(MBID_OK).pressButton(button::originateOrQuit);
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

const fs::path draftFile = "OLVTCFG.DRF";
const std::string marksName = marksFileName(boardKey(std::string("7731-0426"), ""));

// A run's directory kept for the next run, and that run started in it, as a
// restart in the same directory finds it, with the harbour file read at
// start and the existing reply file appended to.
void keep(const fs::path& from, const fs::path& kept) {
    fs::copy(from, kept, fs::copy_options::recursive);
}

void restartIn(ScriptedUser& user, const fs::path& kept) {
    fs::copy(kept, user.dir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove_all(kept);
    fs::remove(user.dir() / defaultConfigName); // it names the old run's directories
    test::configure(user.dir());
    user.onDialog(ids::dlg::messageFile, [](Dialog& d) { d.pressKey(Key::Enter); });
    user.answer(MBID_NO); // the reply file is there: append
}

TEST(RepliesKept, SigtermWhileWritingKeepsTheDraftAndTheNextOpenOffersItBack) {
    const fs::path kept = fs::temp_directory_path() / ("olv-draft-" + std::to_string(getpid()));
    {
        ScriptedUser user;
        test::readHarbourAtStart(user);
        reply(user, "Dear Mara,\nkept for later");
        user.then([](MainWindow&) { std::raise(SIGTERM); }); // a logout: the run ends by itself
        EXPECT_EQ(user.run(olvantaMain), 0);
        const std::optional<ReplyDraft> draft = loadDraft((user.dir() / draftFile).string());
        ASSERT_TRUE(draft);
        EXPECT_EQ(draft->text, "Dear Mara,\nkept for later");
        EXPECT_EQ(draft->reference, "4701");
        EXPECT_TRUE(fs::exists(user.dir() / marksName)) << "the marks were saved too";
        EXPECT_EQ(fileBytes(replyFile(user)), headerFor("   Harbour Lights BBS   "));
        EXPECT_TRUE(user.messageBoxes().empty()) << "nothing asked while the session ends";
        keep(user.dir(), kept);
    }
    ScriptedUser user;
    restartIn(user, kept);
    user.answer(MBID_YES); // continue it
    user.then([](MainWindow& main) {
        EXPECT_EQ(editingState().replying, 1);
        EXPECT_EQ(main.text(button::editorView), "Dear Mara,\nkept for later");
    });
    user.pressButton(button::replyOrSave);
    user.then([&](MainWindow&) { EXPECT_FALSE(fs::exists(user.dir() / draftFile)); });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_EQ(fileBytes(replyFile(user)),
              headerFor("   Harbour Lights BBS   ") + replyToMara("Dear Mara,\r\nkept for later"));
    ASSERT_EQ(user.messageBoxes().size(), 2u);
    const seam::MessageBoxRecord& offer = user.messageBoxes()[1];
    EXPECT_TRUE(offer.text.starts_with("A reply you were writing to /0")) << offer.text;
    EXPECT_TRUE(offer.text.ends_with(" on \"Welcome to the winter season\" was kept. Continue it?"))
        << offer.text;
    EXPECT_EQ(offer.style, MB_YESNO | MB_ICONQUESTION) << "Yes, the first button, is the default";
}

// The draft of another message file is not offered; No removes a draft
// that is offered; one of a new message comes back with its fields.
TEST(RepliesKept, ADraftIsOfferedOnlyWithItsFileAndNoRemovesIt) {
    ReplyDraft newMessage;
    newMessage.messageFile = "harbour.msg"; // the case of the name does not count
    newMessage.board = "Harbour Lights BBS";
    newMessage.newMessage = true;
    newMessage.subject = "Tide tables";
    newMessage.to = "ALL";
    newMessage.conference = "C";
    newMessage.text = "news";
    ReplyDraft elsewhere = newMessage;
    elsewhere.messageFile = "FERRY.MSG";
    {
        ScriptedUser user;
        test::readHarbourAtStart(user);
        ASSERT_TRUE(saveDraft((user.dir() / draftFile).string(), elsewhere));
        user.pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        EXPECT_TRUE(user.messageBoxes().empty());
        EXPECT_TRUE(fs::exists(user.dir() / draftFile)) << "kept for its own file";
    }
    {
        ScriptedUser user;
        test::readHarbourAtStart(user);
        ASSERT_TRUE(saveDraft((user.dir() / draftFile).string(), newMessage));
        user.answer(MBID_NO);
        user.then([&](MainWindow&) {
            EXPECT_EQ(editingState().originating, 0);
            EXPECT_FALSE(fs::exists(user.dir() / draftFile));
        });
        user.pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        EXPECT_EQ(
            user.messageBoxes()[0].text,
            "A new message you were writing to ALL on \"Tide tables\" was kept. Continue it?");
    }
    ScriptedUser user;
    test::readHarbourAtStart(user);
    ASSERT_TRUE(saveDraft((user.dir() / draftFile).string(), newMessage));
    user.answer(MBID_YES);
    user.then([](MainWindow& main) {
        EXPECT_EQ(editingState().originating, 1);
        EXPECT_EQ(main.text(button::editorView), "news");
    });
    user.pressButton(button::replyOrSave).pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    const std::string replies = fileBytes(replyFile(user));
    EXPECT_NE(replies.find("SUBJ: Tide tables\r\n  TO: ALL\r\n"), std::string::npos) << replies;
    EXPECT_NE(replies.find("ORIGINAL REF#: C0000000000\r\n"), std::string::npos)
        << "in the conference it was begun in: " << replies;
    EXPECT_FALSE(fs::exists(user.dir() / draftFile));
}

// Once typing settles the draft is kept (none of an empty text), and once a
// change of marks settles they are saved, before any close; Quit removes
// the draft.
TEST(RepliesKept, TheDraftAndTheMarksAreSavedOnceAChangeSettles) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.pressButton(button::nextOrTag); // the second message is now read
    user.then([&](MainWindow& main) {
        EXPECT_TRUE(WinStopTimer(0, main.hwnd(), marksTimer)) << "the marks are watched";
        WinPostMsg(main.hwnd(), WM_TIMER, MPFROMSHORT(marksTimer), MPVOID); // sees the change
        main.settle();
        EXPECT_FALSE(fs::exists(user.dir() / marksName)) << "not while it may go on";
        WinPostMsg(main.hwnd(), WM_TIMER, MPFROMSHORT(marksTimer), MPVOID); // nothing since
        main.settle();
        EXPECT_TRUE(fs::exists(user.dir() / marksName));
    });
    reply(user, "draft text");
    user.then([&](MainWindow& main) {
        EXPECT_FALSE(fs::exists(user.dir() / draftFile));
        WinPostMsg(main.hwnd(), WM_TIMER, MPFROMSHORT(draftTimer), MPVOID);
        main.settle();
        const std::optional<ReplyDraft> draft = loadDraft((user.dir() / draftFile).string());
        ASSERT_TRUE(draft);
        EXPECT_EQ(draft->text, "draft text");
        WinSetWindowText(editorView(), "");
        WinPostMsg(main.hwnd(), WM_TIMER, MPFROMSHORT(draftTimer), MPVOID);
        main.settle();
        EXPECT_FALSE(fs::exists(user.dir() / draftFile)) << "an empty text keeps no draft";
        main.type(button::editorView, "again");
        WinPostMsg(main.hwnd(), WM_TIMER, MPFROMSHORT(draftTimer), MPVOID);
        main.settle();
        EXPECT_TRUE(fs::exists(user.dir() / draftFile));
    });
    user.answer(MBID_OK).pressButton(button::originateOrQuit);
    user.then([&](MainWindow&) { EXPECT_FALSE(fs::exists(user.dir() / draftFile)); });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

} // namespace
} // namespace olv
