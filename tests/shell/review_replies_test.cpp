// Reviewing saved replies through the real window: replies saved with the
// view's buttons, listed, viewed, edited with Save and with Quit, deleted
// after No and Yes, a reply saved after the changes, the command with no
// file open, and a reply file in another layout left alone.
#include "compose/editing_state.h"
#include "config/config_file.h"
#include "harbour_session.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"
#include "shell/olvanta.h"
#include "view/message_view.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace olv {
namespace {

namespace fs = std::filesystem;
using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;
using test::fileBytes;
using test::readHarbourAtStart;
namespace review = ids::replyReview;

// Plays whole reply sessions against the program and compares the reply file, the dialogs and the
// painted strings with what should come of them. The calls on a ScriptedUser queue button presses,
// menu choices, dialog handlers and message box answers; nothing happens until run(olvantaMain)
// plays them in order. Checks made in the middle of a session therefore sit inside queued steps,
// and checks after run read the file and the user's records. The steps share locals captured by
// reference, above all the bytes saved earlier, so an assertion on those locals must stand behind
// the step that fills them.
const fs::path fixtures = OLV_FIXTURES_DIR "/engine";
const std::string tag = "\r\n\r\nOLVT 1.1:"; // the default tag line of a save

// Only the path is built here; the file itself appears once a reply is saved or a test writes one.
fs::path replyFile(const ScriptedUser& user) {
    return user.dir() / "OUTBOUND" / "ID123.POW";
}

// Replies to the message on show with `text`, as the user does.
void saveReply(ScriptedUser& user, const std::string& text) {
    // One button does both jobs: the first press opens the editor for a reply, the second saves
    // what was typed. The text is captured by value because the typing step runs long after this
    // function has returned.
    user.pressButton(ids::view::replyOrSave);
    user.then([text](MainWindow& main) { main.type(ids::view::editorView, text); });
    user.pressButton(ids::view::replyOrSave);
}

// Two replies: to the first message and to the third, which stays on show.
void saveTwoReplies(ScriptedUser& user) {
    // The first reply must be saved before moving on, since the same button moves to the next
    // message while reading and tags while writing. Two presses lead from the first message to the
    // third.
    saveReply(user, "Hello harbour");
    user.pressButton(ids::view::nextOrTag).pressButton(ids::view::nextOrTag);
    saveReply(user, "Second one");
}

// Changes the first occurrence only. When `from` is missing the bytes come back unchanged, so a
// caller's comparison fails with a readable difference instead of replace throwing on npos.
std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
    const std::size_t at = bytes.find(from);
    return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
}

TEST(ReviewReplies, ListViewEditSaveDeleteAndAppendAfterwards) {
    ScriptedUser user;
    readHarbourAtStart(user);
    saveTwoReplies(user);
    std::string saved;
    // The file is read in a step because it does not exist yet while the script is being queued.
    user.then([&](MainWindow&) { saved = fileBytes(replyFile(user)); });
    user.chooseMenu(ids::menu::reviewReplies);
    user.onDialog(ids::dlg::replyReview, [](Dialog& d) {
        const std::vector<std::string> rows = d.items(review::blocks);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], "Welcome to the winter season  To: /0  Ref# 4701");
        EXPECT_TRUE(rows[1].starts_with("Minutes of the harbour committee")) << rows[1];
        EXPECT_EQ(d.text(review::label), "Saved Replies in ID123.POW, for Harbour Lights BBS :");
        // The second row is selected first, so that going back to row 0 shows whether the text
        // really changes with the selection.
        d.selectItem(review::blocks, 1);
        d.settle();
        EXPECT_TRUE(d.text(review::text).starts_with("Second one")) << "the text follows";
        d.selectItem(review::blocks, 0);
        d.settle();
        // The box shows plain line feeds where the file has carriage return and line feed: the
        // tag's "\r\n\r\nOLVT 1.1:" appears as "\n\nOLVT 1.1:".
        EXPECT_EQ(d.text(review::text), "Hello harbour\n\nOLVT 1.1:")
            << "not the reply selected before";
        d.click(review::view);
        d.settle();
        EXPECT_EQ(d.text(review::text), "Hello harbour\n\nOLVT 1.1:");
        d.click(review::edit);
    });
    user.then([&](MainWindow& main) {
        EXPECT_EQ(editingState().editingReviewed, 1);
        EXPECT_TRUE(main.visible(ids::view::editorView));
        EXPECT_EQ(main.text(ids::view::editorView), "Hello harbour\n\nOLVT 1.1:");
        // The header shows the block's subject and addressee, not the
        // third message's.
        const std::size_t from = user.painted().size();
        // Invalidating marks the whole window and WinUpdateWindow paints it at once, so the
        // strings recorded from index `from` onward belong to this repaint and not to earlier
        // ones.
        WinInvalidateRect(main.hwnd(), nullptr, FALSE);
        WinUpdateWindow(main.hwnd());
        std::vector<std::string> texts;
        for (std::size_t i = from; i < user.painted().size(); ++i) {
            texts.push_back(user.painted()[i].text);
            EXPECT_EQ(user.painted()[i].color, CLR_BLACK);
        }
        EXPECT_TRUE(std::ranges::find(texts, "Welcome to the winter season") != texts.end());
        EXPECT_TRUE(std::ranges::find(texts, "/0") != texts.end());
        // This replaces the whole editor text, the tag line included, which is why the expected
        // file below has no tag in this block.
        main.replaceText(ids::view::editorView, "Hello again");
    });
    user.pressButton(ids::view::replyOrSave);
    user.then([&](MainWindow&) {
        EXPECT_EQ(editingState().editingReviewed, 0);
        // The whole file is compared: "Hello harbour", the blank line and the tag line give way to
        // "Hello again", and the headers and the second block must match byte for byte.
        EXPECT_EQ(fileBytes(replyFile(user)),
                  replaced(saved, "Hello harbour" + tag + "\r\n", "Hello again\r\n"))
            << "only the text of the block changed, and no second tag line came";
        // From here on the edited file is the reference for the deletion and for the reply added
        // after it.
        saved = fileBytes(replyFile(user));
    });
    user.chooseMenu(ids::menu::reviewReplies);
    // The answers are used in the order given: No for the first question, Yes for the second.
    user.answer(MBID_NO).answer(MBID_YES);
    user.onDialog(ids::dlg::replyReview, [&](Dialog& d) {
        d.selectItem(review::blocks, 1);
        d.click(review::remove); // No
        d.settle();
        EXPECT_EQ(d.items(review::blocks).size(), 2u);
        EXPECT_EQ(fileBytes(replyFile(user)), saved);
        // The row is not selected again, so this also relies on the second reply staying selected
        // after the No.
        d.click(review::remove); // Yes
        d.settle();
        EXPECT_EQ(d.items(review::blocks).size(), 1u);
        // Deleting leaves the dialog open, so it has to be closed before the next reply can be
        // written.
        d.click(DID_CANCEL);
    });
    saveReply(user, "Third");
    user.pressKey(Key::F3);

    EXPECT_EQ(user.run(olvantaMain), 0);
    const std::string after = fileBytes(replyFile(user));
    // Cuts the deleted block out of the earlier bytes to get the expected remainder. The block
    // runs from its SUBJ line through the first line of 77 dashes after it; 79 is those 77
    // characters plus the carriage return and line feed.
    const std::size_t second = saved.find("SUBJ: Minutes");
    const std::size_t end = saved.find(std::string(77, '-'), second) + 79;
    const std::string kept = saved.substr(0, second) + saved.substr(end);
    EXPECT_TRUE(after.starts_with(kept)) << "the next reply lands after the rewritten blocks";
    // The search starts behind the kept bytes, so only appended text can match. A new reply gets
    // the tag line again, unlike the edited one.
    EXPECT_NE(after.find("Third" + tag + "\r\n", kept.size()), std::string::npos);
    ASSERT_EQ(user.messageBoxes().size(), 2u);
    EXPECT_EQ(user.messageBoxes()[0].text, "Do you wish to delete the selected reply message?");
    // No, keeping the reply, answers a stray Enter.
    EXPECT_EQ(user.messageBoxes()[0].style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(user.messageBoxes()[0].ownerId, ids::dlg::replyReview);
}

TEST(ReviewReplies, AnUnchangedEditWritesTheSameBytesAndQuitLeavesTheBlock) {
    ScriptedUser user;
    readHarbourAtStart(user);
    saveTwoReplies(user);
    std::string saved;
    user.then([&](MainWindow&) { saved = fileBytes(replyFile(user)); });
    // Queues one more opening of the review dialog and its Edit click on the second row. A handler
    // serves one opening, so it is registered anew on each call.
    const auto editSecond = [&] {
        user.chooseMenu(ids::menu::reviewReplies);
        user.onDialog(ids::dlg::replyReview, [](Dialog& d) {
            d.selectItem(review::blocks, 1);
            d.click(review::edit);
        });
    };
    editSecond();
    // The editor already holds the tag line from the first save, so a tag added again would show
    // up as a difference in the bytes.
    user.pressButton(ids::view::replyOrSave); // unchanged
    user.then([&](MainWindow&) { EXPECT_EQ(fileBytes(replyFile(user)), saved); });
    editSecond();
    user.then([](MainWindow& main) { main.replaceText(ids::view::editorView, "thrown away"); });
    // This answers the question that quitting the editor asks. It may be queued before or after
    // the button press, as long as it is there before run.
    user.answer(MBID_OK);
    user.pressButton(ids::view::originateOrQuit);
    user.then([&](MainWindow& main) {
        EXPECT_EQ(fileBytes(replyFile(user)), saved);
        EXPECT_EQ(editingState().editingReviewed, 0);
        EXPECT_FALSE(main.visible(ids::view::editorView));
    });
    user.pressKey(Key::F3);

    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_EQ(fileBytes(replyFile(user)), saved);
}

// The strings a fresh repaint of the main window draws.
std::vector<std::string> repainted(ScriptedUser& user, MainWindow& main) {
    // Must be called from within a step, while the window exists. Noting the count first separates
    // the new strings from those painted earlier.
    const std::size_t from = user.painted().size();
    WinInvalidateRect(main.hwnd(), nullptr, FALSE);
    WinUpdateWindow(main.hwnd());
    std::vector<std::string> texts;
    for (std::size_t i = from; i < user.painted().size(); ++i) {
        texts.push_back(user.painted()[i].text);
    }
    return texts;
}

TEST(ReviewReplies, AnEditedNewMessageShowsItsConferenceAndNoReference) {
    ScriptedUser user;
    readHarbourAtStart(user);
    // Holds what the window drew while the message was first written, as the model for the repaint
    // when it is edited again.
    std::vector<std::string> whileOriginating;
    user.pressButton(ids::view::originateOrQuit);
    user.onDialog(ids::dlg::origination, [](Dialog& d) {
        d.replaceText(ids::origination::subject, "Tide tables");
        d.click(ids::ok);
    });
    user.then([&](MainWindow& main) {
        main.type(ids::view::editorView, "news");
        whileOriginating = repainted(user, main);
    });
    user.pressButton(ids::view::replyOrSave);
    user.chooseMenu(ids::menu::reviewReplies);
    user.onDialog(ids::dlg::replyReview, [](Dialog& d) {
        d.selectItem(review::blocks, 0);
        d.click(review::edit);
    });
    user.then([&](MainWindow& main) {
        ASSERT_EQ(editingState().editingReviewed, 1);
        const std::vector<std::string> texts = repainted(user, main);
        EXPECT_TRUE(std::ranges::find(texts, "A0000000000") == texts.end())
            << "a new message has no reference to show";
        const auto conference = std::ranges::find_if(whileOriginating, [](const std::string& t) {
            return t.find("General Discussion") != std::string::npos;
        });
        // The iterator is dereferenced next, so the step has to stop here if the first writing
        // drew no conference. The whole drawn string is then looked for, not just the name in it.
        ASSERT_NE(conference, whileOriginating.end());
        EXPECT_TRUE(std::ranges::find(texts, *conference) != texts.end())
            << "its conference, as while it was first written";
        EXPECT_TRUE(std::ranges::find(texts, "Tide tables") != texts.end());
    });
    user.pressButton(ids::view::originateOrQuit).answer(MBID_OK);
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(ReviewReplies, TellsWhyItCannotRun) {
    {
        SCOPED_TRACE("no message file open");
        ScriptedUser user;
        // Only the configuration is set up and no message file is read, which is the state the
        // command has to refuse.
        test::configure(user.dir());
        user.answer(MBID_OK);
        user.chooseMenu(ids::menu::reviewReplies).pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        EXPECT_NE(user.messageBoxes()[0].text.find("No message file is open"), std::string::npos);
        EXPECT_EQ(user.messageBoxes()[0].title, "Olvanta Version 1.13");
        EXPECT_TRUE(user.dialogsShown().empty());
    }
    {
        SCOPED_TRACE("a reply file in another layout, appended to");
        ScriptedUser user;
        readHarbourAtStart(user);
        const std::string foreign = "FROM: another program\r\nSUBJ: x\r\n";
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the program starts. Binary mode keeps them exactly as given for the comparison at the
        // end.
        std::ofstream(replyFile(user), std::ios::binary) << foreign;
        // The start finds the existing reply file and asks about it first; the OK that follows
        // belongs to the refusal of the menu command, which is why that text is looked for in box
        // 1.
        user.answer(MBID_NO); // append rather than overwrite
        user.answer(MBID_OK);
        user.chooseMenu(ids::menu::reviewReplies).pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        ASSERT_EQ(user.messageBoxes().size(), 2u);
        EXPECT_NE(user.messageBoxes()[1].text.find("is not laid out as Olvanta writes"),
                  std::string::npos);
        EXPECT_EQ(fileBytes(replyFile(user)), foreign);
    }
}

} // namespace
} // namespace olv
