/*
 * Writes, prints or exports the messages of a chosen scope. The three commands take the same path:
 * the alarm unless a message is being read, a dialog that also asks for the scope, then collecting
 * the messages, which ends the command when there are none. Text is made by keptFileBytes, while
 * printing and PDF share the document built by documentOf. Both kinds of file end in writeOrTell,
 * which checks the target and remembers its folder for the next proposal.
 */
#include "shell/keep_commands.h"

#include "common/failure_cause.h"
#include "common/own_file.h"
#include "compose/alarm.h"
#include "compose/problem_box.h"
#include "engine/keep/kept_file.h"
#include "shell/keep_scope.h"
#include "shell/kept_file_target.h"
#include "shell/main_window_state.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>

namespace olv {
namespace {

constexpr std::array<PCSZ, 2> textTypes = {"UTF-8 text (*.txt)",
                                           "The board's own bytes, CP437 with CR LF (*.txt)"};
constexpr std::array<PCSZ, 2> existingTexts = {"Append the messages to it", "Replace it"};
constexpr std::array<PCSZ, 1> pdfTypes = {"PDF document (*.pdf)"};

// The folder of the last file chosen, offered again next time.
std::filesystem::path& lastFolder() {
    static std::filesystem::path folder = std::filesystem::current_path();
    return folder;
}

// Slashes in the proposed name are already underscores; a name starting with a slash would make
// the / operator drop the folder.
std::string proposedPath(const char* extension) {
    return (lastFolder() / (proposedFileName() + extension)).string();
}

void rememberFolder(const std::string& path) {
    lastFolder() = std::filesystem::path(path).parent_path();
}

// Writes the file, or tells why it was not written; a file of the board's
// or of ours is refused, and an existing file is replaced only when the user
// says so. A folder written to is offered next time.
void writeOrTell(HWND owner, const std::string& path, std::string_view bytes, KeptEncoding encoding,
                 ExistingFile existing) {
    const AppState& app = *mainWindowState().appState;
    // The refusal comes before the replace question, so nobody is asked about a target that is
    // refused anyway. Appending skips the question.
    if (const std::string refused = refusedTarget(path, app.config.get(), app.ownAddress());
        !refused.empty()) {
        tellProblem(owner, refused);
        return;
    }
    if (existing == ExistingFile::replace && !mayReplace(owner, path)) {
        return;
    }
    const WriteResult write = writeKeptFile(path, bytes, encoding, existing);
    // The kind of file at the path is looked up only after EINVAL; a kind of zero falls through to
    // the general message built from the error number. Either failure returns before the folder is
    // remembered.
    if (const mode_t kind = write.error == EINVAL ? wrongKindAt(path) : 0; kind != 0) {
        tellProblem(owner, wrongKindText(path, kind) + "; Olvanta neither reads nor writes it.");
        return;
    }
    if (!write) {
        tellProblem(owner, notWritten(path, write.error));
        return;
    }
    rememberFolder(path);
}

// Consecutive messages of one conference share a section, headed by its name.
PRINTDOCUMENT documentOf(const std::vector<KeptMessage>& messages) {
    PRINTDOCUMENT doc;
    doc.title = messages.empty() ? "Olvanta" : "Olvanta - " + messages.front().conference;
    for (const KeptMessage& message : messages) {
        // Only the last section is compared, so conferences A, A, B, A give three sections: A with
        // two messages, then B, then A again.
        if (doc.sections.empty() || doc.sections.back().head != message.conference) {
            doc.sections.push_back({message.conference, {}});
        } else {
            doc.sections.back().lines.emplace_back();
        }
        // Taken only after the push_back above, which may move the sections in memory.
        std::vector<std::string>& lines = doc.sections.back().lines;
        for (std::string& line : headerLines(message)) {
            lines.push_back(std::move(line));
        }
        lines.emplace_back();
        const std::string_view text = message.text;
        std::size_t start = 0;
        while (start < text.size()) {
            // When no newline is left, find gives npos and min turns it into the text's end.
            // "a\nb" gives the lines a and b; a newline at the very end adds no empty line.
            const std::size_t end = std::min(text.find('\n', start), text.size());
            lines.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    return doc;
}

// The messages of the chosen scope; empty (and told) when it holds none.
std::vector<KeptMessage> chosenMessages(HWND owner, const ScopeChoice& scope) {
    std::vector<KeptMessage> messages = messagesOf(scope.scope());
    if (messages.empty()) {
        tellNoMessages(owner);
    }
    return messages;
}

} // namespace

void saveMessageAsCommand(HWND mainWindow) {
    if (!readingMessages()) {
        soundAlarm();
        return;
    }
    ScopeChoice scope;
    DLGCHOICE existing{"If the file ~exists:", existingTexts, 0};
    std::array<DLGCHOICE, 2> choices = {scope.choice(), existing};
    FILECHOOSER chooser{FCH_SAVE, "Save Message As",    "~Save", textTypes,
                        0,        proposedPath(".txt"), choices};
    if (WinChooseFile(mainWindow, &chooser) != DID_OK) {
        return;
    }
    // The array holds a copy of the scope's choice, so the dialog's selection must be copied back
    // before scope is asked for it.
    scope.choice().selected = choices[0].selected;
    const std::vector<KeptMessage> messages = chosenMessages(mainWindow, scope);
    if (messages.empty()) {
        return;
    }
    // The type is an index into textTypes, where 1 is the board's own bytes. The second choice
    // likewise follows existingTexts, where 0, the preset, appends.
    const KeptEncoding encoding = chooser.type == 1 ? KeptEncoding::boardBytes : KeptEncoding::utf8;
    const ExistingFile whatBecomes =
        choices[1].selected == 1 ? ExistingFile::replace : ExistingFile::append;
    writeOrTell(mainWindow, chooser.fullFile, keptFileBytes(messages, encoding), encoding,
                whatBecomes);
}

void printCommand(HWND mainWindow) {
    if (!readingMessages()) {
        soundAlarm();
        return;
    }
    ScopeChoice scope;
    // The span refers to the choice inside scope itself, so the selection needs no copying back.
    PRINTCHOOSER chooser{"Print Messages", std::span(&scope.choice(), 1), FALSE};
    if (WinChoosePrinter(mainWindow, &chooser) != DID_OK) {
        return;
    }
    const std::vector<KeptMessage> messages = chosenMessages(mainWindow, scope);
    if (messages.empty()) {
        return;
    }
    const PRINTDOCUMENT doc = documentOf(messages);
    // With the preview chosen, a false result ends the command without a message.
    if (!WinPrintDocument(mainWindow, &doc, chooser.preview) && !chooser.preview) {
        tellProblem(mainWindow, "The printer could not print the messages.");
    }
}

void exportPdfCommand(HWND mainWindow) {
    if (!readingMessages()) {
        soundAlarm();
        return;
    }
    ScopeChoice scope;
    FILECHOOSER chooser{FCH_SAVE,
                        "Export PDF",
                        "~Export",
                        pdfTypes,
                        0,
                        proposedPath(".pdf"),
                        std::span(&scope.choice(), 1)};
    if (WinChooseFile(mainWindow, &chooser) != DID_OK) {
        return;
    }
    const std::vector<KeptMessage> messages = chosenMessages(mainWindow, scope);
    if (messages.empty()) {
        return;
    }
    const PRINTDOCUMENT doc = documentOf(messages);
    std::vector<unsigned char> pdf;
    if (!WinPdfDocument(&doc, &pdf)) {
        tellProblem(mainWindow, "The PDF could not be made.");
        return;
    }
    // The view borrows the memory of pdf, which must stay unchanged until the write is done.
    const std::string_view bytes(reinterpret_cast<const char*>(pdf.data()), pdf.size());
    // A PDF is never appended to; asking for replace makes writeOrTell consult mayReplace first.
    writeOrTell(mainWindow, chooser.fullFile, bytes, KeptEncoding::utf8, ExistingFile::replace);
}

} // namespace olv
