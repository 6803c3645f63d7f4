// Reply Privately and the external editor, played by the scripted user
// against the real program; a shell script stands in for the editor.
#include "harbour_session.h"
#include "shell/olvanta.h"
#include "view/message_view.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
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

// These tests queue key presses, button presses, dialog handlers and callbacks on a ScriptedUser,
// and the queue is played when run(olvantaMain) starts the program. Callbacks look at the live
// windows during the run; files, message boxes and alarms are checked after it returns. The editor
// tests put a shell script in place of the editor, which records what it was given and then
// rewrites the file or fails in a chosen way. Whatever a handler captures by reference must
// outlive the run, and a reply once begun is saved or quit before F3 ends the program.
constexpr USHORT ctrl = AF_CHAR | AF_CONTROL;
constexpr USHORT ctrlShift = AF_CHAR | AF_CONTROL | AF_SHIFT;

fs::path replyFileOf(const ScriptedUser& user) {
    return user.dir() / "OUTBOUND" / "ID123.POW";
}

// The reply file after one reply begun with `fs`+'R' and saved.
std::string replyFileAfter(USHORT fs) {
    // Each call has a user of its own, so one run's reply does not land in the other's file and
    // the two results can be compared byte for byte.
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.pressAccelerator(fs, 'R');
    user.then([](MainWindow& main) { main.type(button::editorView, "Aye"); });
    user.pressAccelerator(ctrl, 'S');
    user.pressKey(seam::Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    return fileBytes(replyFileOf(user));
}

TEST(ReplyPrivately, WritesTheReplyAsReplyDoesButPrivate) {
    std::string plain = replyFileAfter(ctrl);
    const std::string privately = replyFileAfter(ctrlShift);
    const std::size_t mark = plain.find("PRIVATE: N\r\n");
    ASSERT_NE(mark, std::string::npos) << plain;
    // The replaced text is 12 bytes long, 10 for "PRIVATE: N" and 2 for the line end. With that
    // one letter changed the whole files must match, so any other difference between the two ways
    // of replying fails the test.
    EXPECT_EQ(plain.replace(mark, 12, "PRIVATE: Y\r\n"), privately);
}

TEST(ReplyPrivately, LastsForOneReplyAndIsRefusedWhileWriting) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.pressAccelerator(ctrlShift, 'R');
    user.pressAccelerator(ctrlShift, 'R'); // writing already: the alarm
    user.then([](MainWindow& main) { main.type(button::editorView, "One"); });
    user.pressAccelerator(ctrl, 'S');
    // A plain Ctrl+R after the save: had the private choice outlived its reply, this one would be
    // written private as well.
    user.pressAccelerator(ctrl, 'R');
    user.then([](MainWindow& main) { main.type(button::editorView, "Two"); });
    user.pressAccelerator(ctrl, 'S');
    user.pressKey(seam::Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_EQ(user.alarms().size(), 1u);
    const std::string replies = fileBytes(replyFileOf(user));
    const std::size_t second = replies.find("\r\nTwo\r\n");
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(replies.substr(0, second).find("PRIVATE: Y\r\nORIGINAL REF#: 4701\r\nOne"),
              std::string::npos);
    // With headers laid out as in the first reply, the flag line (12 bytes) and the reference line
    // (19) take the 31 bytes before the match, so a window of 40 reaches this reply's flag but not
    // the first one's.
    EXPECT_NE(replies.substr(second - 40, 40).find("PRIVATE: N"), std::string::npos);
}

// A script in the scratch directory that stands in for the editor: it
// notes its arguments and the text it was given, then does `body` with
// the file as $f.
fs::path editorScript(const fs::path& dir, const std::string& body) {
    const fs::path script = dir / "stand-in editor";
    // The loop writes each argument on its own line and leaves the last one, the file to edit, in
    // $f. The text is copied to `given` before the body runs, because the body may overwrite it.
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before it is started.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "d='" << dir.string() << "'\n"
                          << "for a in \"$@\"; do printf '%s\\n' \"$a\"; f=$a; done > \"$d/args\"\n"
                          << "cp \"$f\" \"$d/given\"\n"
                          << body << "\n";
    // A newly written file has no execute permission, and without it the script could not be
    // started as a program.
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

std::string editorText() {
    return test::windowText(editorView());
}

// Splits at line feeds. "a\nb\n" gives {"a", "b"}: a final line end adds no empty line, while a
// last line without one is still kept, since substr cuts the oversized count down to the end of
// the text. Empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The harbour file read, the editor's command chosen, a reply begun.
struct ExternalEditing {
    ScriptedUser user;

    explicit ExternalEditing(const std::string& command) {
        test::readHarbourAtStart(user);
        // The command is captured by value because the handler is called during the later run,
        // when the constructor's argument may be gone.
        user.onDialog(ids::dlg::editorCommand, [command](Dialog& d) {
            d.replaceText(ids::editorCommand::command, command);
            d.click(ids::ok);
        });
        user.chooseMenu(ids::menu::editorCommand);
        user.pressButton(button::replyOrSave);
        user.then([](MainWindow& main) { main.type(button::editorView, "Hello Mara\ncaf\x82"); });
    }
    // The script's file name contains a space, so without the quotes it would be split into two
    // words of the command.
    std::string quoted(const fs::path& script) const { return "'" + script.string() + "'"; }
};

TEST(ExternalEditor, TheTextGoesOutInUtf8AndComesBackInTheCodePage) {
    ::setenv("VISUAL", "visual-editor", 1);
    ExternalEditing e("");
    // The file mixes a CRLF and a bare LF and holds U+00E9 and U+2500 in UTF-8. In the editor
    // these must become a single line feed between the lines, none at the end, and the code page
    // bytes 82 and C4.
    const fs::path script = editorScript(
        e.user.dir(), "printf 'Edited elsewhere\\r\\ncaf\\303\\251 \\342\\224\\200\\n' > \"$f\"");
    // A command once chosen, even an empty one, is offered over $VISUAL.
    e.user.onDialog(ids::dlg::editorCommand, [&](Dialog& d) {
        EXPECT_EQ(d.text(ids::editorCommand::command), "");
        // Each extra word would change if a shell expanded the command: `$HOME`, `*` and `;x` must
        // arrive literally, and the double quotes must hold "two words" together as one argument.
        d.replaceText(ids::editorCommand::command,
                      e.quoted(script) + " '$HOME' \"two words\" * ;x");
        d.click(ids::ok);
    });
    e.user.chooseMenu(ids::menu::editorCommand);
    std::vector<std::string> texts;
    e.user.pressAccelerator(ctrlShift, 'X');
    e.user.then([&](MainWindow& main) {
        texts.push_back(editorText());
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), editorView());
        EXPECT_TRUE(WinIsWindowEnabled(main.frame()));
        main.pressAccelerator(ctrl, 'Z'); // one step takes the whole edit back
        texts.push_back(editorText());
        // Redo puts the edited text back, so the save that follows writes the edit and not the
        // original.
        main.pressAccelerator(ctrl | AF_SHIFT, 'Z');
    });
    e.user.pressAccelerator(ctrl, 'S');
    e.user.pressKey(seam::Key::F3);
    EXPECT_EQ(e.user.run(olvantaMain), 0);
    ::unsetenv("VISUAL");
    EXPECT_TRUE(e.user.messageBoxes().empty());
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Edited elsewhere\ncaf\x82 \xC4", "Hello Mara\ncaf\x82"}));
    // The outgoing text gains a final line end that the editor's own text lacks, and byte 82 goes
    // out as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(fileBytes(e.user.dir() / "given"), "Hello Mara\ncaf\xC3\xA9\n");
    const std::vector<std::string> args = linesOf(fileBytes(e.user.dir() / "args"));
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 4),
              (std::vector<std::string>{"$HOME", "two words", "*", ";x"}));
    // The private temporary file is gone once the text is back.
    EXPECT_FALSE(fs::exists(args[4]));
    EXPECT_NE(fileBytes(replyFileOf(e.user)).find("\r\nEdited elsewhere\r\ncaf\x82 \xC4\r\n"),
              std::string::npos);
}

TEST(ExternalEditor, DefaultsToVisualThenEditor) {
    struct Case {
        const char* visual;
        const char* editor;
        std::string offered;
    };
    const Case cases[] = {{"vis", "ed", "vis"}, {nullptr, "ed", "ed"}, {nullptr, nullptr, ""}};
    for (const Case& c : cases) {
        // Both variables are set or removed on each pass, so neither the previous case nor the
        // environment the tests were started in decides what is offered.
        c.visual ? ::setenv("VISUAL", c.visual, 1) : ::unsetenv("VISUAL");
        c.editor ? ::setenv("EDITOR", c.editor, 1) : ::unsetenv("EDITOR");
        ScriptedUser user;
        test::configure(user.dir());
        // The marker tells a dialog that was not shown apart from one that offered an empty
        // command, which the third case expects.
        std::string offered = "(not shown)";
        user.onDialog(ids::dlg::editorCommand, [&](Dialog& d) {
            offered = d.text(ids::editorCommand::command);
            d.click(ids::cancel);
        });
        user.chooseMenu(ids::menu::editorCommand);
        user.pressKey(seam::Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        EXPECT_EQ(offered, c.offered);
    }
    ::unsetenv("VISUAL");
    ::unsetenv("EDITOR");
}

TEST(ExternalEditor, WhatCannotComeBackIsToldAndTheTextStays) {
    struct Case {
        const char* name;
        std::string body; // the stand-in's work; empty: a program that does not exist
        std::string told; // in the box
        bool editedFileKept;
    };
    // The scripts that fail still change the file first, so a changed file alone must not be
    // enough to replace the text. Byte 351 (octal) opens a three-byte UTF-8 sequence, and the line
    // feed after it breaks that sequence.
    const Case cases[] = {
        {"characters", "printf 'a \\342\\200\\224 b \\342\\200\\234\\n' > \"$f\"",
         "cannot hold these characters of the edited text: U+2014, U+201C.", true},
        {"not UTF-8", "printf 'caf\\351\\n' > \"$f\"", "is not UTF-8 text", true},
        {"exit status", "echo changed > \"$f\"; exit 3", "ended with exit status 3", true},
        {"crash", "echo changed > \"$f\"; kill -KILL $$", "ended without finishing", true},
        {"too long", "head -c 13000 /dev/zero | tr '\\0' x > \"$f\"",
         "has 13000 characters, more than the 12000", true},
        {"missing", "", "could not be started", false},
    };
    for (const Case& c : cases) {
        // The command is needed to construct ExternalEditing, before that object's own user has a
        // directory to offer. This user is not run; it lends its directory for the script and the
        // script's notes.
        ScriptedUser probe;
        const fs::path script =
            c.body.empty() ? probe.dir() / "no-such-editor" : editorScript(probe.dir(), c.body);
        ExternalEditing e("'" + script.string() + "'");
        e.user.answer(MBID_OK);
        std::string text;
        e.user.pressAccelerator(ctrlShift, 'X');
        e.user.then([&](MainWindow&) { text = editorText(); });
        // Quitting the reply asks a question of its own, so more than one box can appear; the one
        // about the editor is the first.
        e.user.pressAccelerator(ctrl, 'Q');
        e.user.answer(MBID_OK);
        e.user.pressKey(seam::Key::F3);
        EXPECT_EQ(e.user.run(olvantaMain), 0) << c.name;
        EXPECT_EQ(text, "Hello Mara\ncaf\x82") << c.name;
        ASSERT_GE(e.user.messageBoxes().size(), 1u) << c.name;
        const std::string told = e.user.messageBoxes()[0].text;
        EXPECT_NE(told.find(c.told), std::string::npos) << c.name << ": " << told;
        EXPECT_NE(told.find("The text in Olvanta stays as it was."), std::string::npos) << told;
        if (c.editedFileKept) {
            // The script's last argument is the path of the temporary file, which the message must
            // name. The program leaves that file behind for the user, so the test deletes it. In
            // the "missing" case no script ran and there are no notes to read.
            const std::vector<std::string> args = linesOf(fileBytes(probe.dir() / "args"));
            ASSERT_FALSE(args.empty()) << c.name;
            EXPECT_NE(told.find("kept in " + args.back() + "."), std::string::npos) << told;
            EXPECT_TRUE(fs::exists(args.back())) << c.name;
            fs::remove(args.back());
        }
    }
}

TEST(ExternalEditor, OnlyWhileWritingAndOnlyWithACommand) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.pressAccelerator(ctrlShift, 'X'); // reading: the alarm
    user.onDialog(ids::dlg::editorCommand, [](Dialog& d) {
        // A command of blanks only counts as no command at all.
        d.replaceText(ids::editorCommand::command, "  ");
        d.click(ids::ok);
    });
    user.chooseMenu(ids::menu::editorCommand);
    user.pressButton(button::replyOrSave);
    user.answer(MBID_OK);
    user.pressAccelerator(ctrlShift, 'X');
    user.onDialog(ids::dlg::editorCommand, [](Dialog& d) {
        d.replaceText(ids::editorCommand::command, "ed 'open");
        d.click(ids::ok);
    });
    user.chooseMenu(ids::menu::editorCommand);
    user.answer(MBID_OK);
    user.pressAccelerator(ctrlShift, 'X');
    user.pressButton(button::originateOrQuit);
    user.answer(MBID_OK);
    user.pressKey(seam::Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_EQ(user.alarms().size(), 1u);
    // Two boxes refuse the editor, and the third is the question asked on quitting the reply.
    ASSERT_EQ(user.messageBoxes().size(), 3u);
    EXPECT_NE(user.messageBoxes()[0].text.find("No external editor is chosen"), std::string::npos);
    EXPECT_NE(user.messageBoxes()[1].text.find("leaves a quote open"), std::string::npos);
}

} // namespace
} // namespace olv
