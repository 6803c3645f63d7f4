// The scripted user's run: the scratch directory, the hooks that answer
// dialogs and message boxes and record what the program showed, the main
// loop's actions, and the time bound of every run.
#include "seam/scripted_user.h"

#include "platform/pm_testhooks.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace olv::seam {
namespace {

// Extra time after the bound for the program to shut down before the
// process is aborted rather than left hanging.
constexpr auto abortGrace = std::chrono::seconds(10);

std::filesystem::path makeScratchDirectory() {
    // mkdtemp overwrites the six X characters in place, so the string must be writable and holds
    // the real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "olv-seam-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot create a scratch directory";
        return std::filesystem::temp_directory_path();
    }
    return pattern;
}

// The answer a box gets when the script has none: Cancel, No, or OK.
ULONG refusingAnswer(ULONG style) {
    // Only the low four bits name the set of buttons, so a Yes/No box gets No whatever other style
    // flags it carries.
    switch (style & 0x000F) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
    case MB_YESNOCANCEL:
    case MB_CANCEL:
    case MB_ENTERCANCEL:
        return MBID_CANCEL;
    case MB_YESNO:
        return MBID_NO;
    default:
        return MBID_OK;
    }
}

// Aborts the process if a run outlives its bound and grace.
class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds limit) : thread_([this, limit] { watch(limit); }) {}
    ~Watchdog() {
        {
            // The flag changes under the lock so that the watcher cannot miss the wake between
            // testing it and going to sleep. The lock is released before the join, because the
            // watcher must take it again to leave its wait.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        // The wait yields false only if the limit passed with done_ still unset; a spurious wake
        // goes back to waiting, and a flag set before the wait began ends it at once.
        if (!wake_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "scripted run did not end; aborting\n");
            std::abort();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    // Declared last because members are initialised in this order: the thread uses the mutex, the
    // condition and the flag as soon as it starts.
    std::thread thread_;
};

} // namespace

ScriptedUser::ScriptedUser() : dir_(makeScratchDirectory()) {
    std::error_code ec;
    previousDir_ = std::filesystem::current_path(ec);
    std::filesystem::current_path(dir_, ec);
}

ScriptedUser::~ScriptedUser() {
    std::error_code ec;
    // Leaves the directory before it is removed, so the process is not left in one that no longer
    // exists.
    std::filesystem::current_path(previousDir_, ec);
    std::filesystem::remove_all(dir_, ec);
}

// Handlers queue up per template: two calls with the same id serve its first and second showing.
// One still queued at the end of the run is reported as a failure.
ScriptedUser& ScriptedUser::onDialog(ULONG templateId, DialogHandler handler) {
    handlers_[templateId].push_back(std::move(handler));
    return *this;
}

ScriptedUser& ScriptedUser::answer(ULONG mbid) {
    answers_.push_back(mbid);
    return *this;
}

// Actions wait until the main loop is idle and run one per idle call, in the order they were
// added. The helpers below only queue such actions; nothing is pressed when they are called.
ScriptedUser& ScriptedUser::then(MainAction action) {
    actions_.push_back(std::move(action));
    return *this;
}

ScriptedUser& ScriptedUser::pressButton(ULONG id) {
    return then([id](MainWindow& main) { main.click(id); });
}

ScriptedUser& ScriptedUser::chooseMenu(USHORT id) {
    return then([id](MainWindow& main) { main.chooseMenu(id); });
}

ScriptedUser& ScriptedUser::pressKey(Key key) {
    return then([key](MainWindow& main) { main.pressKey(key); });
}

ScriptedUser& ScriptedUser::pressAccelerator(USHORT fs, USHORT key) {
    return then([fs, key](MainWindow& main) { main.pressAccelerator(fs, key); });
}

ScriptedUser& ScriptedUser::closeFrame() {
    return then([](MainWindow& main) { main.close(); });
}

// The fallback for templates with no handler queued. Unlike a queued handler it is not used up,
// and it stays set for later runs.
ScriptedUser& ScriptedUser::otherDialogs(DialogHandler handler) {
    otherDialogs_ = std::move(handler);
    return *this;
}

ScriptedUser& ScriptedUser::otherBoxes(BoxAnswerer answerer) {
    otherBoxes_ = std::move(answerer);
    return *this;
}

// The step runs once the queued actions are used up, again on each idle call until it returns
// false.
ScriptedUser& ScriptedUser::whileIdle(IdleStep step) {
    idleStep_ = std::move(step);
    return *this;
}

ScriptedUser& ScriptedUser::otherChoosers(FileChooserAnswer file, PrintChooserAnswer print) {
    otherFileChoosers_ = std::move(file);
    otherPrintChoosers_ = std::move(print);
    return *this;
}

ScriptedUser& ScriptedUser::otherMenus(MenuChooser menus, FontAnswer fonts) {
    otherMenus_ = std::move(menus);
    otherFonts_ = std::move(fonts);
    return *this;
}

ScriptedUser& ScriptedUser::onFileChooser(FileChooserAnswer answer) {
    fileAnswers_.push_back(std::move(answer));
    return *this;
}

ScriptedUser& ScriptedUser::onPrintChooser(PrintChooserAnswer answer) {
    printAnswers_.push_back(std::move(answer));
    return *this;
}

// The next answer of a queue, or a failure and Cancel when none is left.
template <typename Queue, typename... Args>
ULONG ScriptedUser::nextAnswer(Queue& queue, const char* what, Args&... args) {
    // Once the run is ending, every request is cancelled without a further failure, so that the
    // first cause is not buried under its consequences.
    if (ending_ || queue.empty()) {
        if (!ending_) {
            fail(std::string("unexpected ") + what);
        }
        return DID_CANCEL;
    }
    auto answer = std::move(queue.front());
    // Taken off the queue before it is called, so a request made while it runs gets the next
    // answer and not this one.
    queue.pop_front();
    return answer(args...);
}

int ScriptedUser::run(const std::function<int()>& entry, std::chrono::milliseconds bound) {
    int result = -1;
    guarded(bound, [&] { result = entry(); });
    // A failed script gives -1 even if the program returned 0. install does not reset failed_, so
    // later runs of the same object give -1 as well.
    return failed_ ? -1 : result;
}

ULONG ScriptedUser::runDialog(HWND owner, PFNWP proc, HMODULE mod, ULONG templateId, PVOID params,
                              std::chrono::milliseconds bound) {
    ULONG result = DID_ERROR;
    WinInitialize(0);
    guarded(bound, [&] {
        result = WinDlgBox(HWND_DESKTOP, owner, proc, mod, templateId, params);
        // Handles what the closing dialog left in the queue while the hooks are still in place to
        // record it. The result does not reflect a failed script; callers ask failed() for that.
        pmTestProcessPending();
    });
    return result;
}

template <typename Body>
void ScriptedUser::guarded(std::chrono::milliseconds bound, Body body) {
    // There are two bounds. The timer fails the run and asks the loops to quit, which needs a
    // running event loop; the watchdog's own thread works even if the program hangs. With a bound
    // of 20 seconds the run fails at 20 and the process aborts at 30.
    Watchdog watchdog(bound + abortGrace);
    install();
    std::unique_ptr<QTimer> timer;
    // A QTimer needs an application object. If the program only creates one inside the body, the
    // watchdog alone limits the run.
    if (QCoreApplication::instance()) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout,
                         [this] { fail("the run outlived its time bound"); });
        timer->start(bound);
    }
    body();
    // Removed before the queue is emptied, so a late timeout cannot post another WM_QUIT.
    timer.reset();
    uninstall();
    reportLeftovers();
}

// The hooks capture this object, so uninstall must replace them before it goes away; guarded pairs
// the two calls around the body.
void ScriptedUser::install() {
    ending_ = false;
    PmTestHooks hooks;
    hooks.dialogShown = [this](HWND dlg, ULONG id) { onDialogShown(dlg, id); };
    hooks.messageBox = [this](HWND owner, PCSZ text, PCSZ title, ULONG, ULONG style) {
        return onMessageBox(owner, text, title, style);
    };
    hooks.alarm = [this](ULONG style) { alarms_.push_back(style); };
    hooks.pointerSet = [this](LONG id) { pointers_.push_back(id); };
    hooks.stringPainted = [this](HWND hwnd, std::string_view text, POINTL at, LONG color) {
        painted_.push_back(PaintedString{hwnd, std::string(text), at.x, at.y, color});
    };
    hooks.messagePosted = [this](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
        // The window's id is read at once, so the record still tells which window it was after
        // that window is destroyed.
        posted_.push_back(PostedMessage{hwnd, WinQueryWindowUShort(hwnd, QWS_ID), msg,
                                        ULONGFROMMP(mp1), ULONGFROMMP(mp2)});
    };
    hooks.mainLoopIdle = [this] { return onIdle(); };
    hooks.fileChooser = [this](FILECHOOSER& chooser) {
        // The fallback serves only when no answer is queued. While the run is ending it is passed
        // over, and nextAnswer cancels.
        if (fileAnswers_.empty() && otherFileChoosers_ && !ending_) {
            return otherFileChoosers_(chooser);
        }
        return nextAnswer(fileAnswers_, "file chooser", chooser);
    };
    hooks.printChooser = [this](PRINTCHOOSER& chooser, std::string& pdfFile) {
        if (printAnswers_.empty() && otherPrintChoosers_ && !ending_) {
            return otherPrintChoosers_(chooser, pdfFile);
        }
        return nextAnswer(printAnswers_, "print dialog", chooser, pdfFile);
    };
    hooks.popupMenu = [this](HWND, const std::vector<std::string>& items) {
        return onPopupMenu(items);
    };
    hooks.fontDialog = [this](std::string& value) { return onFontDialog(value); };
    pmSetTestHooks(std::move(hooks));
}

void ScriptedUser::uninstall() {
    pmSetTestHooks(PmTestHooks{});
    pmTestDiscardQueue(); // a WM_QUIT that ended the run must not end the next
}

void ScriptedUser::fail(const std::string& why) {
    ADD_FAILURE() << why;
    failed_ = true;
    // Only the first failure posts WM_QUIT; later ones are just recorded.
    if (!ending_) {
        ending_ = true;
        WinPostMsg(nullptr, WM_QUIT, nullptr, nullptr); // ends open dialogs and the main loop
    }
}

void ScriptedUser::onDialogShown(HWND dlg, ULONG templateId) {
    shown_.push_back(templateId);
    if (ending_) {
        // A dialog that opens during the ending gets its own WM_QUIT, as the earlier one may
        // already have been taken by another loop.
        WinPostMsg(nullptr, WM_QUIT, nullptr, nullptr);
        return;
    }
    // Looking up an unknown id adds an empty queue, which reportLeftovers passes over.
    auto& queue = handlers_[templateId];
    if (queue.empty() && !otherDialogs_) {
        fail("unexpected dialog " + std::to_string(templateId));
        return;
    }
    DialogHandler handler = otherDialogs_;
    if (!queue.empty()) {
        // A queued handler goes before the fallback: with two queued, the third showing is the
        // first to reach otherDialogs_. It is moved out and popped before any events run, since
        // these may show the same template again.
        handler = std::move(queue.front());
        queue.pop_front();
    }
    QCoreApplication::processEvents(); // let the window system show and activate it
    Dialog dialog(dlg, templateId);
    handler(dialog);
}

ULONG ScriptedUser::onMessageBox(HWND owner, PCSZ text, PCSZ title, ULONG style) {
    MessageBoxRecord record{owner, WinQueryWindowUShort(owner, QWS_ID), text, title, style, 0};
    if (ending_) {
        record.answer = refusingAnswer(style);
    } else if (answers_.empty() && otherBoxes_) {
        record.answer = otherBoxes_(record);
    } else if (answers_.empty()) {
        // The box still needs an answer after the failure, because fail only posts the quit
        // message and returns.
        record.answer = refusingAnswer(style);
        fail("unexpected message box \"" + record.title + "\": \"" + record.text + "\"");
    } else {
        record.answer = answers_.front();
        answers_.pop_front();
    }
    // Stored only once answered, so otherBoxes_ sees its record with answer 0 and not yet in the
    // list.
    boxes_.push_back(record);
    return record.answer;
}

bool ScriptedUser::onIdle() {
    if (ending_) {
        return false;
    }
    HWND client = mainClient();
    // Queued actions come first. A step that returns true is kept for the next idle call.
    if (actions_.empty() && client && idleStep_) {
        MainWindow main(client);
        if (idleStep_(main)) {
            return true;
        }
        // After the step is dropped the check below runs in the same call, so the run fails as
        // still running unless the step has queued another action.
        idleStep_ = nullptr;
    }
    if (actions_.empty() || !client) {
        fail(client ? "the script ended but the program is still running"
                    : "the main loop runs without a main window");
        return true;
    }
    // One action per call lets the loop handle the messages it caused before the next one runs. It
    // leaves the queue first, as it may open a dialog whose own loop runs inside this call.
    MainAction action = std::move(actions_.front());
    actions_.pop_front();
    MainWindow main(client);
    action(main);
    return true;
}

int ScriptedUser::onPopupMenu(const std::vector<std::string>& items) {
    // The items are recorded before any answer, so a menu that was refused is on record too. A
    // result of -1 means that nothing was chosen.
    menus_.push_back(items);
    if (ending_) {
        return -1;
    }
    if (menuChoosers_.empty() && otherMenus_) {
        return otherMenus_(items);
    }
    if (menuChoosers_.empty()) {
        fail("unexpected context menu");
        return -1;
    }
    const MenuChooser chooser = std::move(menuChoosers_.front());
    menuChoosers_.pop_front();
    return chooser(items);
}

ULONG ScriptedUser::onFontDialog(std::string& value) {
    // Records the font the dialog was opened with, before an answer replaces it.
    fontDialogs_.push_back(value);
    if (!ending_ && fontAnswers_.empty() && otherFonts_) {
        return otherFonts_(value);
    }
    if (ending_ || fontAnswers_.empty()) {
        if (!ending_) {
            fail("unexpected font dialog");
        }
        return DID_CANCEL;
    }
    const std::string answer = std::move(fontAnswers_.front());
    fontAnswers_.pop_front();
    // An empty answer plays the user who cancels: value keeps the font it came with.
    if (answer.empty()) {
        return DID_CANCEL;
    }
    value = answer;
    return DID_OK;
}

// This overload queues a chooser for the script; the one that takes the items is called by the
// hook and uses the queue up.
ScriptedUser& ScriptedUser::onPopupMenu(MenuChooser chooser) {
    menuChoosers_.push_back(std::move(chooser));
    return *this;
}

ScriptedUser& ScriptedUser::answerFontDialog(std::string fontNameSize) {
    fontAnswers_.push_back(std::move(fontNameSize));
    return *this;
}

// Reports what the script expected but the program never asked for, and empties the queues so the
// next run neither uses nor reports it again. These failures go straight to GoogleTest and leave
// failed_ alone, so they do not change what run returns.
void ScriptedUser::reportLeftovers() {
    for (auto& [id, queue] : handlers_) {
        if (!queue.empty()) {
            ADD_FAILURE() << "dialog " << id << " was expected but not shown";
            queue.clear();
        }
    }
    if (!answers_.empty()) {
        ADD_FAILURE() << answers_.size() << " message box answer(s) were not used";
        answers_.clear();
    }
    if (!fileAnswers_.empty() || !printAnswers_.empty()) {
        ADD_FAILURE() << "a file chooser or print dialog answer was not used";
        fileAnswers_.clear();
        printAnswers_.clear();
    }
    if (!actions_.empty()) {
        ADD_FAILURE() << actions_.size() << " main window action(s) were not run";
        actions_.clear();
    }
    if (!menuChoosers_.empty() || !fontAnswers_.empty()) {
        ADD_FAILURE() << "a context menu or font dialog was expected but not shown";
        menuChoosers_.clear();
        fontAnswers_.clear();
    }
}

bool ScriptedUser::wasPosted(ULONG msg, USHORT mp1Low) const {
    for (const PostedMessage& p : posted_) {
        // Only the low 16 bits of mp1 are compared, so a message with mp1 0x00020001 matches 1.
        if (p.msg == msg && static_cast<USHORT>(p.mp1) == mp1Low) {
            return true;
        }
    }
    return false;
}

std::vector<PaintedString> ScriptedUser::paintedText(std::string_view text) const {
    std::vector<PaintedString> out;
    for (const PaintedString& p : painted_) {
        // The whole string must match. Text painted twice is returned twice, in the order of
        // painting.
        if (p.text == text) {
            out.push_back(p);
        }
    }
    return out;
}

HWND ScriptedUser::mainClient() const {
    // Looked up anew on each call, as the program may replace its main window during a run; null
    // while there is no frame.
    HWND frame = pmTestNewestFrame();
    return frame ? WinWindowFromID(frame, FID_CLIENT) : nullptr;
}

std::string clipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // An empty string can mean either no clipboard or no text on it.
    return clipboard ? clipboard->text().toStdString() : std::string();
}

} // namespace olv::seam
