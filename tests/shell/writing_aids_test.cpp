// Spelling while writing, the font and its zoom, and the remembered window
// place, played by the scripted user against the real program. The
// spelling runs use the tiny dictionary of the fixtures, so that what is
// misspelled does not depend on the dictionaries installed.
#include "common/failure_cause.h"
#include "compose/spelling_session.h"
#include "harbour_session.h"
#include "platform/pm_qt.h"
#include "shell/olvanta.h"
#include "shell/settings.h"
#include "shell/window_place.h"
#include "spelling/dictionaries.h"
#include "spelling/personal_words.h"
#include "support/file_size_limit.h"
#include "support/scratch_dir.h"
#include "view/message_view.h"
#include "view/view_layout.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace olv {
namespace {

namespace fs = std::filesystem;
namespace button = ids::view;
using seam::Dialog;
using seam::MainWindow;
using seam::ScriptedUser;
using test::fileBytes;
using Marks = std::vector<std::pair<LONG, LONG>>;

// Drives the program through queued user steps and checks the spelling marks, menus and dialogs,
// the undo history, the font layout and the settings kept between runs. Tests that write a reply
// build on Writing, which points the process-wide dictionary directory at a chosen folder, opens
// the editor and puts the directory back at the end. The editor and windows exist only while run
// plays the steps, so the steps copy texts, marks and rectangles into locals that are checked
// afterwards. Tests of remembered settings run the program several times with the same user
// directory. One table test calls placeWithin directly, without a window.
constexpr USHORT ctrl = AF_CHAR | AF_CONTROL;
const std::string tinyDictionaries = OLV_FIXTURES_DIR "/spelling";

// The harbour file read at start and a reply begun to its first message.
struct Writing {
    ScriptedUser user;
    // Initialised from user.dir(), so it has to be declared after user.
    fs::path replyFile = user.dir() / "OUTBOUND" / "ID123.POW";

    // The directory is set at once, while reading the file and opening the reply are only queued.
    // Steps a test adds later therefore start with an empty editor on show.
    explicit Writing(const std::string& dictionaries = tinyDictionaries) {
        setDictionaryDirectory(dictionaries);
        test::readHarbourAtStart(user);
        user.pressButton(button::replyOrSave);
    }
    // The directory is shared by the whole process. Restoring it in the destructor also covers a
    // test that leaves early through a failed ASSERT, so the next test does not inherit the
    // fixture dictionary.
    ~Writing() { setDictionaryDirectory(spelling::systemDictionaryDirectory); }
    void type(const std::string& text) {
        user.then([text](MainWindow& main) { main.type(button::editorView, text); });
    }
    void then(std::function<void(MainWindow&)> action) { user.then(std::move(action)); }
    // F3 is queued last and ends the program. The tests leave the editor with Ctrl+S or Ctrl+Q
    // before calling this.
    int run() {
        user.pressKey(seam::Key::F3);
        return user.run(olvantaMain);
    }
};

std::string editorText() {
    return test::windowText(editorView());
}

// Gives the offset of the first occurrence, or -1 when the word is absent, since npos becomes -1
// in a LONG. It reads the live editor, so it must be called inside a step.
LONG positionOf(const std::string& word) {
    return static_cast<LONG>(editorText().find(word));
}

// The -1 for a missing text is also the popup handlers' way of choosing nothing, so a handler can
// return this result as it is.
int indexOf(const std::vector<std::string>& items, const std::string& text) {
    const auto at = std::find(items.begin(), items.end(), text);
    return at == items.end() ? -1 : static_cast<int>(at - items.begin());
}

TEST(SpellingWhileWriting, UnderlinesMisspelledWordsButNotQuotedOrTagLines) {
    Writing w;
    // "caf\x82" is CP437 for the dictionary's "café"; "cafe" is not a word.
    w.type("Teh quikc fox\n> quikc quoted\ncafe caf\x82 over 2nd\nOLVT 1.1: quikc tag");
    Marks marks;
    std::string text;
    w.then([&](MainWindow& main) {
        text = editorText();
        marks = main.underlines(button::editorView);
        main.pressAccelerator(ctrl, 'Q');
    });
    w.user.answer(MBID_OK);
    EXPECT_EQ(w.run(), 0);
    const Marks expected = {{0, 3}, {4, 5}, {static_cast<LONG>(text.find("cafe")), 4}};
    EXPECT_EQ(marks, expected);
    // Marking changed nothing of the text.
    EXPECT_EQ(text, "Teh quikc fox\n> quikc quoted\ncafe caf\x82 over 2nd\nOLVT 1.1: quikc tag");
}

TEST(SpellingWhileWriting, ContextMenuReplacesAddsAndIgnores) {
    Writing w;
    w.type("Teh quikc xazy cafe");
    std::vector<std::string> quikcMenu;
    // Each menu handler is queued before the step that opens its menu. This one keeps a copy of
    // the items for the checks after the run and picks the suggestion, which replaces the word.
    w.user.onPopupMenu([&](const std::vector<std::string>& items) {
        quikcMenu = items;
        return indexOf(items, "quick");
    });
    // The position is looked up when the step runs, not when it is queued, so it fits the text as
    // earlier steps have left it.
    w.then([](MainWindow& main) { main.contextMenuAt(button::editorView, positionOf("quikc")); });
    w.user.onPopupMenu([](const std::vector<std::string>& items) {
        // "łazy" cannot be written in CP437 and is not offered.
        EXPECT_EQ(items.at(0), "lazy");
        EXPECT_EQ(items.at(1), "");
        return -1;
    });
    w.then([](MainWindow& main) { main.contextMenuAt(button::editorView, positionOf("xazy")); });
    w.user.onPopupMenu([](const auto& items) { return indexOf(items, "Add to Dictionary"); });
    w.then([](MainWindow& main) { main.contextMenuAt(button::editorView, positionOf("cafe")); });
    w.user.onPopupMenu([](const auto& items) { return indexOf(items, "Ignore"); });
    // Offset 1 lies inside "Teh": a point anywhere in the word will do, not just its start.
    w.then([](MainWindow& main) { main.contextMenuAt(button::editorView, 1); });
    Marks marks;
    std::string text;
    w.then([&](MainWindow& main) {
        text = editorText();
        marks = main.underlines(button::editorView);
        main.pressAccelerator(ctrl, 'S');
    });
    EXPECT_EQ(w.run(), 0);
    ASSERT_GE(quikcMenu.size(), 4u);
    EXPECT_EQ(quikcMenu[0], "quick");
    EXPECT_EQ(quikcMenu[1], "");
    EXPECT_EQ(quikcMenu[2], "Add to Dictionary");
    EXPECT_EQ(quikcMenu[3], "Ignore");
    EXPECT_EQ(text, "Teh quick xazy cafe");
    // "Teh quick " is ten characters long, so "xazy" starts at 10. The other three marks went in
    // three ways: "quikc" was replaced, "cafe" was added and "Teh" was ignored.
    EXPECT_EQ(marks, (Marks{{10, 4}})); // only "xazy" is left
    // Only the added word reaches the file, on a line of its own; the ignored "Teh" is not
    // written.
    EXPECT_EQ(fileBytes(w.user.dir() / std::string(spelling::personalWordsName)), "cafe\n");
    // The reply file holds exactly the editor's text.
    EXPECT_NE(fileBytes(w.replyFile).find("\r\nTeh quick xazy cafe\r\n\r\nOLVT 1.1:\r\n"),
              std::string::npos);
}

TEST(SpellingWhileWriting, AWordThatCannotBeSavedIsToldWithItsCause) {
    Writing w;
    w.type("cafe");
    // Held outside the steps because one step sets the limit and the next lifts it again.
    std::unique_ptr<test::FileSizeLimit> limit; // the list's save fails with EFBIG
    w.user.onPopupMenu([](const auto& items) { return indexOf(items, "Add to Dictionary"); });
    w.then([&](MainWindow& main) {
        // "cafe" with its line feed needs five bytes and only two are allowed, so the save fails.
        // The limit starts in this step, not before the run, so that it does not hinder the files
        // written at the start.
        limit = std::make_unique<test::FileSizeLimit>(2);
        main.contextMenuAt(button::editorView, positionOf("cafe"));
    });
    w.user.answer(MBID_OK);
    w.then([&](MainWindow& main) {
        // The limit is lifted before the program goes on to quit, so that only the word list's
        // save meets it.
        limit.reset();
        main.pressAccelerator(ctrl, 'Q');
    });
    w.user.answer(MBID_OK);
    EXPECT_EQ(w.run(), 0);
    ASSERT_GE(w.user.messageBoxes().size(), 1u);
    EXPECT_EQ(w.user.messageBoxes()[0].text,
              "The word could not be saved in the personal word list OLVTWORD.TXT: " +
                  failureCause(EFBIG) + "; it is known until Olvanta ends.");
    // The failed save must not leave a shortened list behind.
    EXPECT_FALSE(fs::exists(w.user.dir() / std::string(spelling::personalWordsName)));
}

TEST(SpellingWhileWriting, CheckSpellingStepsThroughTheWordsAndUndoTakesItBack) {
    Writing w;
    w.type("the quikc fox xazy dog quikc");
    w.user.onDialog(ids::dlg::checkSpelling, [](Dialog& d) {
        EXPECT_EQ(d.text(ids::checkSpelling::word), "quikc");
        // The field is filled with a suggestion beforehand, so Replace works without anything
        // being typed.
        EXPECT_EQ(d.text(ids::checkSpelling::changeTo), "quick");
        d.click(ids::checkSpelling::replace);
        d.settle();
        EXPECT_EQ(d.text(ids::checkSpelling::word), "xazy");
        EXPECT_EQ(d.items(ids::checkSpelling::suggestions), std::vector<std::string>{"lazy"});
        d.click(ids::checkSpelling::ignore);
        d.settle();
        // The second "quikc": typed over with a word of the user's own.
        EXPECT_EQ(d.text(ids::checkSpelling::word), "quikc");
        d.replaceText(ids::checkSpelling::changeTo, "brown");
        // This was the last misspelled word, so the check ends by itself; no Cancel is clicked,
        // and the message that it is complete follows.
        d.click(ids::checkSpelling::replace);
    });
    w.user.answer(MBID_OK); // the check is complete
    std::vector<std::string> texts;
    w.then([&](MainWindow& main) {
        // The dialog is played by its handler during this step, so the text read after settle is
        // already the corrected one.
        main.pressAccelerator(AF_VIRTUALKEY, VK_F7);
        main.settle();
        texts.push_back(editorText());
        // One undo takes back one replacement, not the whole check: "brown" becomes "quikc" again,
        // while the first word stays "quick".
        main.pressAccelerator(ctrl, 'Z');
        texts.push_back(editorText());
        main.pressAccelerator(ctrl | AF_SHIFT, 'Z');
        texts.push_back(editorText());
        main.pressAccelerator(ctrl, 'Q');
    });
    w.user.answer(MBID_OK);
    EXPECT_EQ(w.run(), 0);
    ASSERT_EQ(w.user.messageBoxes().size(), 2u);
    EXPECT_EQ(w.user.messageBoxes()[0].text, "The spelling check is complete.");
    EXPECT_EQ(texts, (std::vector<std::string>{"the quick fox xazy dog brown",
                                               "the quick fox xazy dog quikc",
                                               "the quick fox xazy dog brown"}));
}

// In these coordinates y grows upwards, so yBottom is the smaller value. The comparisons are
// strict, so rectangles that merely touch do not overlap: one ending at x 10 and one starting at x
// 10 are apart.
bool overlaps(const RECTL& a, const RECTL& b) {
    return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}

// The dialog's frame (its title bar above it included) against the line
// boxes at both ends of the word.
bool dialogCoversWord(HWND dlg, const std::string& word) {
    SWP pos{};
    WinQueryWindowPos(dlg, &pos);
    // The allowance for the title bar is added to the top edge, which is the larger y.
    const RECTL frame{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy + 30};
    const LONG start = positionOf(word);
    // Looking at both ends also catches a word whose end has wrapped onto another line than its
    // start.
    for (LONG at : {start, start + static_cast<LONG>(word.size())}) {
        RECTL box{};
        EXPECT_TRUE(WinSendMsg(editorView(), MLM_QUERYCHARRECT, MPFROMLONG(at), MPFROMP(&box)));
        if (overlaps(frame, box)) {
            return true;
        }
    }
    return false;
}

TEST(SpellingWhileWriting, CheckSpellingListsEverySuggestionInItsContextClearOfTheWord) {
    Writing w;
    // The words sit mid-editor, where the centred dialog would cover them.
    const std::string longLine = "the quick brown fox jumps over the lazy dog the quick brown "
                                 "fox quikc the lazy dog jumps over the quick brown fox again";
    // Nine line feeds push the words down into the middle of the editor. The long line gives the
    // second word enough text on both sides for its context to be shortened.
    w.type(std::string(9, '\n') + "the xat fox\n" + longLine);
    std::vector<std::string> menu;
    w.user.onPopupMenu([&](const std::vector<std::string>& items) {
        menu = items;
        return -1;
    });
    w.then([](MainWindow& main) { main.contextMenuAt(button::editorView, positionOf("xat")); });
    w.user.onDialog(ids::dlg::checkSpelling, [&](Dialog& d) {
        namespace item = ids::checkSpelling;
        EXPECT_EQ(d.text(item::word), "xat");
        const std::vector<std::string> all = d.items(item::suggestions);
        // The dialog lists all ten suggestions for "xat", whereas the context menu for the same
        // word stops at eight.
        EXPECT_EQ(all.size(), 10u);
        EXPECT_NE(indexOf(all, "sat"), -1);
        // In CP437 the bytes AE and AF are the double angle quotes that mark the word. The short
        // line is shown whole and nothing is taken from its neighbours; the long line further down
        // is cut between words, with dots at both ends.
        EXPECT_EQ(d.text(item::context), "the \xAExat\xAF fox");
        EXPECT_FALSE(dialogCoversWord(d.hwnd(), "xat"));
        d.click(item::ignore);
        d.settle();
        EXPECT_EQ(d.text(item::word), "quikc");
        EXPECT_EQ(d.text(item::context),
                  "...the quick brown fox \xAEquikc\xAF the lazy dog jumps...");
        // Checked again for the second word, because it stands elsewhere and a place that was
        // clear of the first may cover this one.
        EXPECT_FALSE(dialogCoversWord(d.hwnd(), "quikc"));
        // Cancelling brings no message that the check is complete, so the one answer queued below
        // is for quitting the editor.
        d.click(ids::cancel);
    });
    w.then([](MainWindow& main) { main.pressAccelerator(AF_VIRTUALKEY, VK_F7); });
    w.then([](MainWindow& main) { main.pressAccelerator(ctrl, 'Q'); });
    w.user.answer(MBID_OK);
    EXPECT_EQ(w.run(), 0);
    // The context menu keeps its eight, then the separator.
    ASSERT_GE(menu.size(), 9u);
    EXPECT_EQ(menu[7].empty(), false);
    EXPECT_EQ(menu[8], "");
}

TEST(SpellingWhileWriting, UndoAndRedoSpanTypingQuoteAndTag) {
    Writing w;
    w.type("Hi");
    std::vector<std::string> texts;
    // Queued ahead of the step that presses Ctrl+T, so that the chooser finds its handler when it
    // opens.
    w.user.onDialog(ids::dlg::tagChooser, [](Dialog& d) { d.click(ids::chooser::choose); });
    w.then([&](MainWindow& main) {
        main.pressAccelerator(ctrl, 'K'); // Quote
        main.settle();
        texts.push_back(editorText());
        main.pressAccelerator(ctrl, 'Z');
        texts.push_back(editorText());
        main.pressAccelerator(ctrl | AF_SHIFT, 'Z');
        // Redo must give the quoted text exactly as it was; it is compared at once and not stored,
        // so the indexes below skip it.
        EXPECT_EQ(editorText(), texts[0]);
        main.pressAccelerator(ctrl, 'T'); // Tag
    });
    // The tagged text is read in a step of its own, after the chooser opened by the previous one
    // has been answered.
    w.then([&](MainWindow& main) {
        texts.push_back(editorText());
        main.pressAccelerator(ctrl, 'Z');
        texts.push_back(editorText());
        main.pressAccelerator(ctrl, 'Q');
    });
    w.user.answer(MBID_OK);
    // The next reply cannot undo its way back into the text thrown away.
    w.user.pressButton(button::replyOrSave);
    w.then([&](MainWindow& main) {
        // Pressed twice, so that an undo history left over from the discarded reply would have
        // more than one chance to show itself.
        main.pressAccelerator(ctrl, 'Z');
        main.pressAccelerator(ctrl, 'Z');
        texts.push_back(editorText());
        main.pressAccelerator(ctrl, 'Q');
    });
    w.user.answer(MBID_OK);
    EXPECT_EQ(w.run(), 0);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[4], "");
    EXPECT_NE(texts[0].find("> "), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1], "Hi");
    EXPECT_NE(texts[2].find("OLVT 1.1:"), std::string::npos) << texts[2];
    // Undoing the tag goes back only as far as the quoted text, which shows that the quote and the
    // tag are separate undo steps.
    EXPECT_EQ(texts[3], texts[0]);
}

TEST(SpellingWhileWriting, WithoutADictionaryTheCommandsSaySoAndTypingIsUnaffected) {
    // Declared before Writing so that it is destroyed after it, and the directory exists for as
    // long as the program may look into it.
    test::ScratchDir empty;
    Writing w(empty.path().string());
    w.type("quikc");
    std::vector<std::string> menu;
    w.user.onPopupMenu([&](const std::vector<std::string>& items) {
        menu = items;
        return -1;
    });
    Marks marks;
    w.then([&](MainWindow& main) {
        marks = main.underlines(button::editorView);
        main.contextMenuAt(button::editorView, 1);
        main.pressAccelerator(AF_VIRTUALKEY, VK_F7);
    });
    // One OK is for the spelling check and one for the language command. Saving with Ctrl+S asks
    // nothing, so exactly two boxes are expected.
    w.user.answer(MBID_OK).answer(MBID_OK);
    w.user.chooseMenu(ids::menu::spellingLanguage);
    std::string text;
    w.then([&](MainWindow& main) {
        text = editorText();
        main.pressAccelerator(ctrl, 'S');
    });
    EXPECT_EQ(w.run(), 0);
    EXPECT_TRUE(marks.empty());
    // Without a dictionary there are no marks, and the context menu offers no spelling entries for
    // the word.
    EXPECT_EQ(indexOf(menu, "Ignore"), -1);
    EXPECT_EQ(text, "quikc");
    ASSERT_EQ(w.user.messageBoxes().size(), 2u);
    for (const seam::MessageBoxRecord& box : w.user.messageBoxes()) {
        EXPECT_NE(box.text.find("No spelling dictionary is installed"), std::string::npos);
    }
    EXPECT_NE(fileBytes(w.replyFile).find("\r\nquikc\r\n"), std::string::npos);
}

TEST(SpellingWhileWriting, TheChosenLanguageIsRemembered) {
    // No reply is needed here, so the directory is set by hand instead of through Writing and has
    // to be put back by hand after the run.
    setDictionaryDirectory(tinyDictionaries);
    ScriptedUser user;
    test::configure(user.dir());
    user.chooseMenu(ids::menu::spellingLanguage);
    user.onDialog(ids::dlg::spellingLanguage, [](Dialog& d) {
        EXPECT_EQ(d.items(ids::chooser::list), std::vector<std::string>{"tiny"});
        d.click(ids::chooser::choose);
    });
    user.pressKey(seam::Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    setDictionaryDirectory(spelling::systemDictionaryDirectory);
    EXPECT_NE(fileBytes(user.dir() / settingsFileName).find("[Spelling]\nDictionary=tiny\n"),
              std::string::npos);
}

TEST(SpellingWhileWriting, CheckSpellingWhileReadingSoundsTheAlarm) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.pressAccelerator(AF_VIRTUALKEY, VK_F7);
    user.pressKey(seam::Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_EQ(user.alarms(), std::vector<ULONG>{WA_NOTE});
    // The one dialog recorded is the message file dialog from the start; the alarm comes in place
    // of the spelling dialog.
    EXPECT_EQ(user.dialogsShown(), std::vector<ULONG>{ids::dlg::messageFile});
}

// Every child where the layout formulas put it for the client's size and
// the font's measures.
void expectLayoutFollowsMetrics(HWND client) {
    RECTL r{};
    WinQueryWindowRect(client, &r);
    const ViewMetrics& m = viewMetrics();
    // A row is one and a half lines in whole numbers: a line height of 15 gives 15 + 7 = 22.
    EXPECT_EQ(m.rowHeight, m.lineHeight + m.lineHeight / 2);
    const ViewGeometry g = viewGeometry(r.xRight, r.yTop, m);
    SWP label{};
    WinQueryWindowPos(viewButton(0), &label);
    EXPECT_EQ(label.cx, 13 * m.charWidth);
    EXPECT_EQ(label.cy, m.rowHeight);
    // The origin is at the bottom left, so the top row begins one row height below the client's
    // upper edge.
    EXPECT_EQ(label.y, r.yTop - m.rowHeight);
    SWP first{};
    WinQueryWindowPos(viewButton(7), &first);
    // The form of the subtraction matters for rounding: a width of 801 gives 801 - 200 = 601,
    // while three quarters worked out directly would give 600.
    EXPECT_EQ(first.x, r.xRight - r.xRight / 4);
    EXPECT_EQ(first.cx, 5 * m.charWidth);
    SWP text{};
    WinQueryWindowPos(editorView(), &text);
    EXPECT_EQ(text.x, g.textArea.x);
    EXPECT_EQ(text.y, m.rowHeight);
    // The text area starts one row up and is five rows shorter than the client, which leaves four
    // rows above it. With a client 600 high and rows of 22 it reaches from 22 to 512.
    EXPECT_EQ(text.cy, r.yTop - 5 * m.rowHeight);
}

std::string clientFont(HWND client) {
    // The buffer starts zeroed, so the result is an empty string if the query writes nothing.
    char value[128] = {};
    WinQueryPresParam(client, PP_FONTNAMESIZE, sizeof value, value);
    return value;
}

TEST(FontAndZoom, ZoomAndFontChangeTheLayoutByItsFormulasAndAreRemembered) {
    ScriptedUser user;
    test::configure(user.dir());
    ViewMetrics normal;
    ViewMetrics zoomed;
    std::string chosen;
    user.then([&](MainWindow& main) {
        normal = viewMetrics();
        expectLayoutFollowsMetrics(main.hwnd());
        main.pressAccelerator(ctrl, '+');
        main.pressAccelerator(ctrl, '+');
        main.settle();
        zoomed = viewMetrics();
        expectLayoutFollowsMetrics(main.hwnd());
        // Ctrl+0 undoes both zoom steps at once, so the font read below is the plain one that the
        // new size is built on.
        main.pressAccelerator(ctrl, '0');
        main.settle();
        EXPECT_EQ(viewMetrics().lineHeight, normal.lineHeight);
        const std::string font = clientFont(main.hwnd());
        // The name has the form size, dot, face. stoi stops at the dot, so a font of size 12
        // becomes 18 with the same face.
        chosen = std::to_string(std::stoi(font) + 6) + font.substr(font.find('.'));
    });
    // The dialog is offered the font in use; the zoom stays apart from it.
    user.answerFontDialog("");
    user.chooseMenu(ids::menu::font);
    // The answer is handed over inside a step because `chosen` is worked out only during the run;
    // passed while queuing, it would not be filled yet.
    user.then([&](MainWindow&) { user.answerFontDialog(chosen); });
    user.chooseMenu(ids::menu::font);
    ViewMetrics bigger;
    user.then([&](MainWindow& main) {
        bigger = viewMetrics();
        expectLayoutFollowsMetrics(main.hwnd());
        // Leaves a zoom step of -1 behind for the next start to bring back. It comes after
        // `bigger` is measured, so that the larger font is compared without zoom.
        main.pressAccelerator(ctrl, '-');
    });
    user.pressKey(seam::Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_GT(zoomed.lineHeight, normal.lineHeight);
    EXPECT_GT(zoomed.charWidth, normal.charWidth);
    EXPECT_GT(bigger.lineHeight, normal.lineHeight);
    ASSERT_EQ(user.fontDialogs().size(), 2u);
    EXPECT_EQ(user.fontDialogs()[0], user.fontDialogs()[1]);

    // The next start brings back the font and the zoom step.
    std::string restored;
    // The same user runs the program a second time in the same directory, so the font can only
    // come from the settings file.
    user.then([&](MainWindow& main) {
        restored = clientFont(main.hwnd());
        expectLayoutFollowsMetrics(main.hwnd());
    });
    user.pressKey(seam::Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    // The font and the zoom are remembered separately: the window's font must be the chosen one
    // taken down by one step.
    EXPECT_EQ(restored, zoomedFontNameSize(chosen, -1));
}

RECTL frameRect(HWND frame) {
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    // The members of RECTL are in the order left, bottom, right, top, so the position comes first
    // and the far corner is the position plus the size.
    return {swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
}

void writeSettings(const fs::path& dir, const std::string& text) {
    // Replaces the whole file. Binary mode and the string's own length keep control characters and
    // zero bytes, and the stream closes before the next run starts.
    std::ofstream(dir / settingsFileName, std::ios::binary) << text;
}

// Stores a corner and a size, not two corners: {10, 20, 110, 70} becomes X=10, Y=20, Width=100 and
// Height=50.
std::string windowSettings(const RECTL& r) {
    return "[Window]\nX=" + std::to_string(r.xLeft) + "\nY=" + std::to_string(r.yBottom) +
           "\nWidth=" + std::to_string(r.xRight - r.xLeft) +
           "\nHeight=" + std::to_string(r.yTop - r.yBottom) + "\n";
}

TEST(RememberedPlace, TheWindowComesBackWhereItWasHeldWithinTheScreen) {
    ScriptedUser user;
    test::configure(user.dir());
    RECTL area{};
    RECTL first{};
    user.then([&](MainWindow& main) {
        first = frameRect(main.frame());
        WinQueryWorkArea(&first, &area);
        // The size differs from the one the window opened with by 10 and 6, so a window that
        // merely opens at its usual size again does not pass.
        const LONG cx = first.xRight - first.xLeft + 10;
        const LONG cy = first.yTop - first.yBottom + 6;
        WinSetWindowPos(main.frame(), nullptr, area.xLeft + 3, area.yBottom + 4, cx, cy,
                        SWP_MOVE | SWP_SIZE);
        // Read back from the window, so the later comparison uses the place it really took.
        first = frameRect(main.frame());
    });
    user.pressKey(seam::Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);

    // Placed again, the frame with its decorations lies within the screen's
    // available area.
    struct Row {
        const char* rule;
        std::function<RECTL()> saved; // what the settings file holds
        std::function<void(const QWidget& frame, const QRect& avail)> expect;
    };
    // Worked out only after the first run, because `first` and `area` are filled by its step.
    const LONG cx = first.xRight - first.xLeft;
    const LONG cy = first.yTop - first.yBottom;
    const Row rows[] = {
        {"the place of the last run", [&] { return first; },
         [&](const QWidget& frame, const QRect&) {
             const RECTL placed = frameRect(pmWindowOfWidget(&frame));
             EXPECT_EQ(placed.xLeft, first.xLeft);
             EXPECT_EQ(placed.yBottom, first.yBottom);
             EXPECT_EQ(placed.xRight, first.xRight);
             EXPECT_EQ(placed.yTop, first.yTop);
         }},
        {"beyond the right and bottom edges: moved back inside",
         [&] {
             // Far to the right and, as y grows upwards, far below the work area, but with the
             // size unchanged, so that moving it is enough to bring it back.
             return RECTL{area.xRight + 500, area.yBottom - 900, area.xRight + 500 + cx,
                          area.yBottom - 900 + cy};
         },
         [&](const QWidget& frame, const QRect& avail) {
             // Qt's right() and bottom() name the last pixel inside a rectangle. Both sides of the
             // comparison do so, hence no correction by one.
             EXPECT_EQ(frame.frameGeometry().right(), avail.right());
             EXPECT_EQ(frame.frameGeometry().bottom(), avail.bottom());
             // The remembered size is that of the frame without its decorations, so it is compared
             // with width() and not with frameGeometry().
             EXPECT_EQ(frame.width(), cx);
             EXPECT_EQ(frame.height(), cy);
         }},
        {"larger than the screen: as large as its work area",
         [&] {
             return RECTL{-50, -50, 90000, 90000};
         },
         [&](const QWidget& frame, const QRect& avail) {
             EXPECT_EQ(frame.frameGeometry(), avail);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // The first row must use the file written by the run above, so nothing is written for it.
        // It has to stay first, because the later rows overwrite that file.
        if (std::string(row.rule) != "the place of the last run") {
            writeSettings(user.dir(), windowSettings(row.saved()));
        }
        user.then([&](MainWindow& main) {
            main.settle();
            const QWidget* frame = pmWidget(main.frame());
            // Inside a lambda ASSERT leaves only the lambda. It still keeps the next line from
            // using a null frame, and the program goes on to the queued F3.
            ASSERT_NE(frame, nullptr);
            row.expect(*frame, frame->screen()->availableGeometry());
        });
        user.pressKey(seam::Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
    }
}

TEST(RememberedPlace, PlaceWithinKeepsAWindowInsideTheArea) {
    // The area is 1000 wide and 800 high. A window from -300 to 100 keeps its width of 400 and
    // lands at 100 to 500; one whose top is at 1000 comes down to 850 and its bottom to 550. Size
    // is cut only when it exceeds the area, and a size of zero is raised to 1.
    const RECTL area{100, 50, 1100, 850};
    struct Row {
        const char* rule;
        RECTL wanted;
        RECTL placed;
    };
    const Row rows[] = {
        {"inside: unchanged", {200, 100, 600, 400}, {200, 100, 600, 400}},
        {"left of the area: moved right", {-300, 100, 100, 400}, {100, 100, 500, 400}},
        {"above the top: moved down", {200, 700, 600, 1000}, {200, 550, 600, 850}},
        {"wider than the area: as wide", {0, 100, 5000, 400}, {100, 100, 1100, 400}},
        {"no size: one unit", {300, 300, 300, 300}, {300, 300, 301, 301}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        const RECTL got = placeWithin(row.wanted, area);
        EXPECT_EQ(got.xLeft, row.placed.xLeft);
        EXPECT_EQ(got.yBottom, row.placed.yBottom);
        EXPECT_EQ(got.xRight, row.placed.xRight);
        EXPECT_EQ(got.yTop, row.placed.yTop);
    }
}

TEST(RememberedPlace, ADamagedSettingsFileIsIgnoredAndRewritten) {
    ScriptedUser user;
    test::configure(user.dir());
    RECTL normal{};
    ViewMetrics normalMetrics;
    // The first run has no damaged file and supplies the size and font measures that the later
    // runs have to fall back to.
    user.then([&](MainWindow& main) {
        normal = frameRect(main.frame());
        normalMetrics = viewMetrics();
    });
    user.pressKey(seam::Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);

    // The first text is given with its length of 48 because it contains a zero byte; without the
    // length the string would end there, after 23 characters.
    const std::string damaged[] = {
        // not a profile at all: an unclosed section, control characters
        std::string("[Window\nX=\x01\x02\nWidth=abc\n\0\xff\xfe\n[Junk]\nKey=left over\n", 48),
        // a profile whose values make no sense
        "[Window]\nX=12\nY=zz\nWidth=-5\nHeight=\n[Font]\nText=nonsense\nZoom=999\n",
    };
    for (const std::string& bytes : damaged) {
        writeSettings(user.dir(), bytes);
        RECTL placed{};
        ViewMetrics metrics;
        user.then([&](MainWindow& main) {
            placed = frameRect(main.frame());
            metrics = viewMetrics();
        });
        user.pressKey(seam::Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        // The size is compared and not the position, as the damaged values must give way to the
        // usual width and height.
        EXPECT_EQ(placed.xRight - placed.xLeft, normal.xRight - normal.xLeft);
        EXPECT_EQ(placed.yTop - placed.yBottom, normal.yTop - normal.yBottom);
        // Read after the run has ended. The program must have written a sound [Window] section
        // with the usual width, and nothing of the damaged text may be carried over.
        const std::string rewritten = fileBytes(user.dir() / settingsFileName);
        EXPECT_NE(rewritten.find("[Window]"), std::string::npos) << rewritten;
        EXPECT_NE(rewritten.find("Width=" + std::to_string(normal.xRight - normal.xLeft)),
                  std::string::npos)
            << rewritten;
        EXPECT_EQ(rewritten.find("abc"), std::string::npos) << rewritten;
        EXPECT_EQ(rewritten.find("left over"), std::string::npos) << rewritten;
        // An unchanged line height shows that neither the unusable font text nor the zoom of 999
        // took effect.
        EXPECT_EQ(metrics.lineHeight, normalMetrics.lineHeight);
    }
}

} // namespace
} // namespace olv
