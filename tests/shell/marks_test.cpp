// The marks as the user meets them on the harbour file (A: 4 messages, the
// fourth to the user; B: 2; C: 3; E: 1): what is read survives a restart and
// the view resumes on the first new message, Next Unread and Space read on
// across conferences and round the file, the strip and the chooser show the
// counts, replies mark what they answer, and the marks file's troubles are
// told.
#include "engine/marks/loaded_marks.h"
#include "engine/marks/message_identity.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/session.h"
#include "harbour_session.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"
#include "shell/olvanta.h"
#include "view/message_view.h"
#include "view/strip_notice.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace olv {
namespace {

namespace fs = std::filesystem;
using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;

constexpr USHORT ctrl = AF_CHAR | AF_CONTROL;
constexpr USHORT ctrlShift = ctrl | AF_SHIFT;
const std::string marksName = marksFileName(boardKey(std::string("7731-0426"), ""));

struct Where {
    int conference;
    int message;
};

void expectOnShow(MainWindow& main, Where where) {
    main.settle();
    const MessageFile* file = currentMessageFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->currentConference, where.conference);
    EXPECT_EQ(file->currentMessage, where.message);
}

void repaint(MainWindow& main) {
    WinInvalidateRect(main.hwnd(), nullptr, FALSE);
    WinUpdateWindow(main.hwnd());
}

// The strip as painted now.
bool stripShows(ScriptedUser& user, MainWindow& main, const std::string& text) {
    main.settle();
    repaint(main);
    return !user.paintedText(text).empty();
}

// The files of a run's directory kept for the next run, as a restart in the
// same directory finds them.
void keep(const fs::path& from, const fs::path& kept) {
    fs::copy(from, kept, fs::copy_options::recursive);
}

// The kept files in the new run's directory, with a configuration that
// names that directory.
void restartIn(ScriptedUser& user, const fs::path& kept) {
    fs::copy(kept, user.dir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove_all(kept);
    fs::remove(user.dir() / defaultConfigName);
    test::configure(user.dir());
    user.onDialog(ids::dlg::messageFile, [](Dialog& d) { d.pressKey(Key::Enter); });
    user.answer(MBID_NO); // the reply file is there: append
}

bool checked(MainWindow& main, USHORT id) {
    return WinIsFrameMenuItemChecked(WinQueryWindow(main.hwnd(), QW_PARENT), id) != FALSE;
}

// Three runs in one directory. With the choice off, as at first, an open
// shows the first message, and Next Unread, Space at a text's end and the
// list of new messages each reach the new mail in one key; turned on, the
// choice is remembered and the next open moves on to the first new message
// and says so.
TEST(Marks, WhatWasReadSurvivesARestartAndTheViewResumesOnTheFirstNewMessageWhenChosen) {
    const fs::path kept = fs::temp_directory_path() / ("olv-marks-" + std::to_string(getpid()));
    {
        ScriptedUser user;
        test::readHarbourAtStart(user);
        user.pressButton(ids::view::nextOrTag);
        user.pressButton(ids::view::nextOrTag);
        user.then([&](MainWindow& main) {
            expectOnShow(main, {0, 2});
            EXPECT_TRUE(stripShows(user, main, "3 of 4 \xFA 1 new \xFA Read"));
            EXPECT_FALSE(checked(main, ids::menu::openAtFirstNew));
        });
        user.pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        EXPECT_TRUE(fs::exists(user.dir() / marksName));
        keep(user.dir(), kept);
    }
    {
        ScriptedUser user;
        restartIn(user, kept);
        user.then([&](MainWindow& main) {
            expectOnShow(main, {0, 0}); // the first message, read before
            EXPECT_TRUE(stripShows(user, main, "1 of 4 \xFA 1 new \xFA Read"));
            EXPECT_FALSE(stripShows(user, main, "First new message"));
        });
        user.pressAccelerator(ctrl, 'U');
        user.then([](MainWindow& main) { expectOnShow(main, {0, 3}); });
        user.pressAccelerator(AF_CHAR | AF_ALT, 'P');
        user.then([](MainWindow& main) {
            expectOnShow(main, {0, 2});
            main.pressKeyOn(ids::view::messageView, Key::Space); // a short text: at its end
            expectOnShow(main, {1, 0});
        });
        user.pressAccelerator(ctrl, 'M');
        user.pressAccelerator(ctrlShift, 'N'); // B's new messages
        user.then([](MainWindow& main) {
            main.settle();
            ASSERT_EQ(main.rows(ids::view::messageList).size(), 1u);
            main.clickRow(ids::view::messageList, 0);
            main.pressKeyOn(ids::view::messageList, Key::Enter);
            expectOnShow(main, {1, 1});
        });
        user.pressAccelerator(ctrlShift, 'A');
        user.pressAccelerator(ctrl, 'M');
        user.chooseMenu(ids::menu::openAtFirstNew);
        user.then([](MainWindow& main) {
            main.settle();
            EXPECT_TRUE(checked(main, ids::menu::openAtFirstNew));
            EXPECT_FALSE(checked(main, ids::menu::chooserNewCounts));
        });
        user.pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        EXPECT_NE(test::fileBytes(user.dir() / "OLVANTA.INI").find("OpenAtFirstNew=1"),
                  std::string::npos);
        keep(user.dir(), kept);
    }
    ScriptedUser user;
    restartIn(user, kept);
    user.then([&](MainWindow& main) {
        expectOnShow(main, {2, 0}); // C's first message, the first new one
        EXPECT_TRUE(checked(main, ids::menu::openAtFirstNew));
        EXPECT_TRUE(stripShows(user, main, "First new message"));
        WinSendMsg(main.hwnd(), WM_TIMER, MPFROMSHORT(stripNoticeTimer), MPVOID);
        EXPECT_TRUE(stripShows(user, main, "1 of 3 \xFA 2 new \xFA Read"));
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(Marks, NextUnreadGoesAcrossConferencesRoundTheFileAndSaysWhenNothingIsNew) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    for (const Where where : {Where{0, 1}, Where{0, 2}, Where{0, 3}, Where{1, 0}}) {
        user.pressAccelerator(ctrl, 'U');
        user.then([where](MainWindow& main) { expectOnShow(main, where); });
    }
    // The last conference, then on round the end of the file. The chooser
    // shows the counts once the user asks for them.
    user.pressAccelerator(ctrl, 'L');
    user.onDialog(ids::dlg::chooser, [](Dialog& d) {
        EXPECT_EQ(d.items(ids::chooser::list)[3], "E - Board News");
        d.click(ids::cancel);
    });
    user.chooseMenu(ids::menu::chooserNewCounts);
    user.pressAccelerator(ctrl, 'L');
    user.onDialog(ids::dlg::chooser, [](Dialog& d) {
        EXPECT_EQ(d.items(ids::chooser::list)[3], "E - Board News  (1 new of 1)");
        EXPECT_EQ(d.items(ids::chooser::list)[1], "B - Ham Radio & Antennas  (1 new of 2)");
        d.selectItem(ids::chooser::list, 3);
        d.click(ids::chooser::choose);
    });
    user.chooseMenu(ids::menu::nextUnread);
    user.then([](MainWindow& main) { expectOnShow(main, {1, 1}); });
    user.pressAccelerator(ctrlShift, 'U'); // Previous Unread: back round to the end
    user.then([](MainWindow& main) { expectOnShow(main, {2, 2}); });
    user.pressAccelerator(ctrl, 'U'); // C 0 and C 1 are still new
    user.pressAccelerator(ctrl, 'U');
    user.then([](MainWindow& main) { expectOnShow(main, {2, 1}); });
    user.pressAccelerator(ctrl, 'U');
    user.answer(MBID_OK);
    user.then([&](MainWindow& main) {
        expectOnShow(main, {2, 1});
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        EXPECT_EQ(user.messageBoxes()[0].text, "There are no new messages left in this file.");
        EXPECT_EQ(user.messageBoxes()[0].style, MB_OK | MB_INFORMATION);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.alarms().empty());
}

TEST(Marks, SpacePagesTheTextThenReadsOnButAFocusedButtonKeepsIt) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.then([](MainWindow& main) { main.resize(640, 260); }); // the first text needs paging
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), messageView()); // reading from the text
        main.pressKeyOn(ids::view::messageView, Key::Space);
        expectOnShow(main, {0, 0});
        for (int page = 0; page < 20 && currentMessageFile()->currentMessage == 0; ++page) {
            main.pressKeyOn(ids::view::messageView, Key::Space);
            main.settle();
        }
        expectOnShow(main, {0, 1});
    });
    user.pressButton(ids::view::nextOrTag);        // A 2 read
    user.pressButton(ids::view::previousOrToggle); // back to A 1
    user.then([](MainWindow& main) {
        // Space on " ->" presses it: the next message, not the next new one.
        main.pressKeyOn(ids::view::nextOrTag, Key::Space);
        expectOnShow(main, {0, 2});
        main.pressKeyOn(ids::view::messageView, Key::Space);
        expectOnShow(main, {0, 3});
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(Marks, TheTogglesBookmarksAndPersonalMessagesAreFoundAndShown) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.pressAccelerator(ctrl, 'E'); // A 0 new again
    user.then([&](MainWindow& main) {
        EXPECT_EQ(marksOf(publishedMarks(), 0, 0), 0);
        EXPECT_TRUE(stripShows(user, main, "1 of 4 \xFA 4 new \xFA New"));
    });
    user.pressAccelerator(ctrl, 'B');
    user.then([&](MainWindow& main) {
        EXPECT_TRUE(stripShows(user, main, "1 of 4 \xFA 4 new \xFA New, Bookmarked"));
    });
    user.pressAccelerator(ctrlShift, 'P'); // Next Personal
    user.then([](MainWindow& main) { expectOnShow(main, {0, 3}); });
    user.pressAccelerator(ctrlShift, 'B'); // Next Bookmark: round to A 0
    user.then([](MainWindow& main) { expectOnShow(main, {0, 0}); });
    user.pressAccelerator(ctrl, 'B');      // the bookmark off
    user.pressAccelerator(ctrlShift, 'B'); // none left
    user.answer(MBID_OK);
    user.pressAccelerator(ctrlShift, 'E'); // the whole conference read
    user.then([&](MainWindow& main) {
        EXPECT_TRUE(stripShows(user, main, "1 of 4 \xFA 0 new \xFA Read"));
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        EXPECT_EQ(user.messageBoxes()[0].text, "No other message of this file is bookmarked.");
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(Marks, AnsweredComesFromASavedReplyAndFromTheReplyFile) {
    const fs::path kept = fs::temp_directory_path() / ("olv-answered-" + std::to_string(getpid()));
    {
        ScriptedUser user;
        test::readHarbourAtStart(user);
        user.pressButton(ids::view::nextOrTag); // Oda's message, Msg# 4702
        user.pressButton(ids::view::replyOrSave);
        user.then([](MainWindow& main) { main.type(ids::view::editorView, "Thanks."); });
        user.pressButton(ids::view::replyOrSave);
        user.then([&](MainWindow& main) {
            main.settle();
            EXPECT_EQ(marksOf(publishedMarks(), 0, 1), markRead | markAnswered);
            // The save's notice has the strip for its moment; then the marks.
            WinSendMsg(main.hwnd(), WM_TIMER, MPFROMSHORT(stripNoticeTimer), MPVOID);
            EXPECT_TRUE(stripShows(user, main, "2 of 4 \xFA 2 new \xFA Read, Answered"));
        });
        user.pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        keep(user.dir(), kept);
    }
    // Without the marks file the reply file alone names the answered message.
    ScriptedUser user;
    restartIn(user, kept);
    fs::remove(user.dir() / marksName);
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(marksOf(publishedMarks(), 0, 1), markAnswered);
        EXPECT_EQ(marksOf(publishedMarks(), 0, 2), 0);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(Marks, ADamagedMarksFileIsMovedAsideToldOnceAndReadingGoesOn) {
    ScriptedUser user;
    std::ofstream(user.dir() / marksName, std::ios::binary) << "not a marks file";
    test::readHarbourAtStart(user);
    user.answer(MBID_OK);
    user.then([&](MainWindow& main) {
        expectOnShow(main, {0, 0});
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        const std::string& text = user.messageBoxes()[0].text;
        EXPECT_NE(text.find("was damaged. It has been moved aside as"), std::string::npos) << text;
        EXPECT_EQ(test::fileBytes(user.dir() / (marksName + ".damaged")), "not a marks file");
    });
    // Opened again: the file is a good one now, and nothing more is told.
    user.chooseMenu(ids::menu::openMessageFile);
    user.onDialog(ids::dlg::messageFile, [](Dialog& d) { d.pressKey(Key::Enter); });
    user.answer(MBID_NO);
    user.then([](MainWindow& main) { expectOnShow(main, {0, 0}); });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_EQ(user.messageBoxes().size(), 2u); // the damage, then the reply file question
}

TEST(Marks, ASecondCopyIsToldAndKeepsItsMarksInMemory) {
    ScriptedUser user;
    const fs::path marks = user.dir() / marksName;
    std::ofstream(marks.string() + ".lock") << "";
    // The first copy holds the marks file.
    const int other = ::open((marks.string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    test::readHarbourAtStart(user);
    user.answer(MBID_OK);
    user.pressAccelerator(ctrl, 'U');
    user.then([&](MainWindow& main) {
        expectOnShow(main, {0, 1});
        EXPECT_EQ(marksOf(publishedMarks(), 0, 1), markRead);
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        EXPECT_NE(user.messageBoxes()[0].text.find("Another copy of Olvanta"), std::string::npos);
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_FALSE(fs::exists(marks));
    ::close(other);
}

} // namespace
} // namespace olv
