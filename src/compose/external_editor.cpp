/*
 * Writes the text being edited to a temporary file, runs the user's command on it and puts the
 * result back in the editor. editInExternalEditor takes the steps in order, and each one must
 * succeed before the next: the mode, the command's words, the file, the run, the reading back. The
 * helpers tell the user about a failure themselves, so their caller only has to stop. The text in
 * the editor is touched in the last step alone, so a failure before it leaves that text as it was.
 */
#include "compose/external_editor.h"

#include "common/failure_cause.h"
#include "compose/alarm.h"
#include "compose/command_words.h"
#include "compose/edit_file.h"
#include "compose/edited_text.h"
#include "compose/editing_state.h"
#include "compose/problem_box.h"
#include "compose/spelling_session.h"
#include "engine/utf8_text.h"
#include "view/message_view.h"

#include <optional>
#include <string>
#include <vector>

namespace olv {
namespace {

constexpr const char* staysAsItWas = " The text in Olvanta stays as it was.";

// ViewMode::viewingAnswered belongs to writing too but is refused, because the answered message is
// on show then and not the text.
bool editorOnShow() {
    const ViewMode mode = viewMode(editingState());
    return mode == ViewMode::replying || mode == ViewMode::originating;
}

std::string keptIn(const std::string& path) {
    return " What the editor saved is kept in " + path + ".";
}

// The separator goes before each name but the first: "a" and "b" give "a, b".
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// The editor's words, or nothing (and told) when the command has none.
std::optional<std::vector<std::string>> editorWords(HWND window, std::string_view command) {
    // The words are split from the UTF-8 form, while the box below quotes the command in the bytes
    // it came in.
    const std::optional<std::vector<std::string>> words = commandWords(utf8FromCp437(command));
    if (!words) {
        tellProblem(window, "The editor command \"" + std::string(command) +
                                "\" leaves a quote open or ends in a backslash. Mend it with "
                                "Configuration > Editor....");
    } else if (words->empty()) {
        tellProblem(window, "No external editor is chosen. Name one with Configuration > "
                            "Editor....");
        return std::nullopt;
    }
    // An unreadable command comes through here as well: `words` is then already empty of a value,
    // so the caller stops just as for a command without words.
    return words;
}

// True when the editor ended well; otherwise told.
bool ranWell(HWND window, const std::string& program, const PROGRAMEND& end, EditFile& file) {
    // The order matters: the exit status says something only about an editor that started and
    // exited. When it never started, the file holds nothing new and is not kept.
    if (!end.started) {
        tellProblem(window, "The editor \"" + program + "\" could not be started: " + end.error +
                                "." + staysAsItWas);
        return false;
    }
    if (!end.exited || end.exitCode != 0) {
        // From here on the file may hold the user's work, so it is kept before the box names its
        // path.
        file.keep();
        const std::string how =
            end.exited ? "with exit status " + std::to_string(end.exitCode) : "without finishing";
        tellProblem(window, "The editor \"" + program + "\" ended " + how +
                                ", so its text was not taken back." + staysAsItWas +
                                keptIn(file.path()));
        return false;
    }
    return true;
}

// The edited text in CP437, or nothing (told, and the file kept).
std::optional<std::string> takenBack(HWND window, HWND editor, EditFile& file) {
    const std::optional<std::string> bytes = file.read();
    if (!bytes) {
        file.keep();
        tellProblem(window, "The edited text could not be read back from " + file.path() + ": " +
                                failureCause(file.error()) + "." + staysAsItWas);
        return std::nullopt;
    }
    const EditedText edited = editedText(*bytes);
    // Stays empty while the text may go back. The first check that fails supplies the words, so
    // the length is compared only for text that CP437 can hold whole. With a limit of 1000, 1000
    // bytes pass and 1001 do not; a negative limit means none.
    std::string trouble;
    if (!edited.validUtf8) {
        trouble = "The edited text is not UTF-8 text, so it was not taken back.";
    } else if (!edited.missing.empty()) {
        trouble = "The board's code page cannot hold these characters of the edited text: " +
                  joined(edited.missing) + ". It was not taken back.";
    } else if (const LONG limit =
                   LONGFROMMR(WinSendMsg(editor, MLM_QUERYTEXTLIMIT, MPVOID, MPVOID));
               limit >= 0 && edited.cp437.size() > static_cast<std::size_t>(limit)) {
        trouble = "The edited text has " + std::to_string(edited.cp437.size()) +
                  " characters, more than the " + std::to_string(limit) +
                  " a message may hold, so it was not taken back.";
    }
    if (!trouble.empty()) {
        file.keep();
        tellProblem(window, trouble + staysAsItWas + keptIn(file.path()));
        return std::nullopt;
    }
    return edited.cp437;
}

// One step of undo replaces the whole text.
void replaceText(HWND editor, const std::string& text) {
    const LONG length = WinQueryWindowTextLength(editor);
    WinSendMsg(editor, MLM_SETSEL, MPFROMLONG(0), MPFROMLONG(length));
    // The insert takes the place of the selection; clearing the text in a message of its own would
    // add a second step to undo.
    WinSendMsg(editor, MLM_INSERT, MPFROMP(text.c_str()), MPVOID);
}

} // namespace

void editInExternalEditor(HWND mainWindow, std::string_view command) {
    if (!editorOnShow()) {
        soundAlarm();
        return;
    }
    const std::optional<std::vector<std::string>> words = editorWords(mainWindow, command);
    if (!words) {
        return;
    }
    const HWND editor = editorView();
    // Kept to compare with what comes back: when the two are equal the editor is left alone, and
    // its undo with it.
    const std::string before = editorPlainText(editor);
    EditFile file(editFileText(before));
    if (file.error() != 0) {
        tellProblem(mainWindow, "The text could not be written to a temporary file for the "
                                "editor: " +
                                    failureCause(file.error()) + "." + staysAsItWas);
        return;
    }
    std::vector<std::string> argv = *words;
    // The path goes last as an argument of its own, so blanks in it do not split it: the words
    // "ed" and "-n" run as "ed", "-n", path.
    argv.push_back(file.path());
    PROGRAMEND end;
    WinRunProgram(mainWindow, argv, &end);
    if (ranWell(mainWindow, words->front(), end, file)) {
        if (const std::optional<std::string> text = takenBack(mainWindow, editor, file);
            text && *text != before) {
            replaceText(editor, *text);
        }
    }
    // Reached after a failed run or a refused text too, so that the user can go on typing in
    // either case.
    WinSetFocus(HWND_DESKTOP, editor);
}

} // namespace olv
