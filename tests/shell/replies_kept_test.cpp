// Replies kept while the program runs, played through the real window: the
// reply file moved away while open, another board's reply file in the same
// directory, text past the editor's limit, and the draft of a text being
// written kept across an ended program.
#include "compose/editing_state.h"
#include "harbour_session.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"
#include "shell/olvanta.h"
#include "support/line_text.h"
#include "view/message_view.h"
#include "view/strip_notice.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace olv {
namespace {

namespace fs = std::filesystem;
namespace button = ids::view;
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

} // namespace
} // namespace olv
