// The scripted user: runs the program's real entry, or one dialog, in a
// scratch working directory and plays a user against it through the real
// widgets, while recording what the program showed. For tests only; link
// olv_seam (and olv_gui_test_main for a main that starts Qt offscreen).
//
// Usage:
//
//   using namespace olv::seam;
//   ScriptedUser user;                      // enters a fresh empty directory
//   user.onDialog(20, [&](Dialog& d) {      // handler runs once dialog 20 is up
//       EXPECT_FALSE(d.enabled(DID_CANCEL));
//       EXPECT_EQ(d.text(260), user.dir().string());
//       d.click(DID_OK);                    // posts WM_COMMAND 1 as a user click
//   });
//   user.answer(MBID_YES).answer(MBID_YES); // the next two message boxes
//   user.pressKey(Key::F3);                 // once the main loop runs
//   int rc = user.run(olv::olvantaMain);    // time-bounded
//   ASSERT_EQ(user.messageBoxes().size(), 2u);
//   EXPECT_EQ(user.messageBoxes()[0].title, "Directory Configuration Message!");
//   EXPECT_EQ(user.messageBoxes()[0].style, MB_YESNO | MB_ICONQUESTION);
//   EXPECT_TRUE(user.wasPosted(WM_COMMAND, 105));
//
// Rules of a run:
// - Dialog handlers are kept per template id, first in first used; a dialog
//   that has no handler left fails the test and ends the run. A handler may
//   call settle() to let its actions take effect and then look again (for
//   instance press OK, see the dialog still open, press OK again).
// - Message boxes take the queued answers in order; a box with no answer
//   left fails the test and ends the run. Every box is recorded.
// - Main-window actions run one at a time whenever the main loop is idle (no
//   dialog or message box up, nothing queued). When they are used up and the
//   program is still idle, the test fails and the run is ended.
// - Ending a run posts WM_QUIT, which also ends every open dialog; the
//   program then shuts down along its usual path. A run that outlives its
//   time bound fails the same way; one that still does not end is aborted.
// - Everything the script did not consume (handlers, answers, actions) is
//   reported as a failure when run() returns.
// Texts are CP437 bytes, as the program sees them.
#pragma once

#include "platform/pm.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace olv::seam {

// Keys a script can press.
enum class Key { Enter, Escape, Tab, Space, Up, Down, F1, F3 };

struct MessageBoxRecord {
    HWND owner;
    USHORT ownerId; // the owner's window id (a dialog's is its template id)
    std::string text;
    std::string title;
    ULONG style;
    ULONG answer;
};

struct PaintedString {
    HWND hwnd;
    std::string text;
    LONG x; // start point, PM coordinates of the window
    LONG y;
    LONG color;
};

struct PostedMessage {
    HWND hwnd;
    USHORT windowId; // the target's window id when posted
    ULONG msg;
    ULONG mp1;
    ULONG mp2;
};

// A child control as a script finds it, for scripts that explore a window
// rather than know it.
struct ControlInfo {
    ULONG id;
    bool pressable; // a push button or check box
    bool typable;   // takes typed text: an entry field, combo box or MLE
    bool list;      // has items to pick: a list box or combo box
    bool enabled;
    bool visible;
};

// A container's row as shown: how deep in the tree, and its cells' texts.
struct ContainerRow {
    int depth;
    std::vector<std::string> cells;
};

// One window seen through the user's eyes: its child controls by id.
// Actions go through the real widgets, so a disabled control ignores them.
class Window {
public:
    explicit Window(HWND hwnd) : hwnd_(hwnd) {}
    HWND hwnd() const { return hwnd_; }
    bool exists() const;
    HWND item(ULONG id) const;

    void click(ULONG id);                              // mouse click on a button or check box
    void type(ULONG id, std::string_view text);        // key presses into the control
    void replaceText(ULONG id, std::string_view text); // select all, then type
    void selectItem(ULONG id, int index);              // pick a list or combo item
    void doubleClickItem(ULONG id, int index);
    void pressKey(Key key);             // to the control that has the focus
    void pressKeyOn(ULONG id, Key key); // to that control
    void settle() const;                // let queued messages run

    std::string text(ULONG id) const; // the control's text
    std::string title() const;        // this window's text
    bool enabled(ULONG id) const;
    bool visible(ULONG id) const;
    bool checked(ULONG id) const;
    int selection(ULONG id) const; // LIT_NONE when nothing is selected
    std::vector<std::string> items(ULONG id) const;
    HWND focus() const;                        // the control that has the focus, or null
    std::vector<ControlInfo> controls() const; // the child controls
    // What assistive technology reads of a control (id) or of this window
    // (no id): its name and description, and a control's tooltip.
    std::string accessibleName(ULONG id) const;
    std::string accessibleDescription(ULONG id) const;
    std::string accessibleDescription() const;
    std::string toolTip(ULONG id) const;

    // Containers: the rows shown, top to bottom (a row's place there names
    // it), a click on a row or a column's heading, a double click on a row.
    std::vector<ContainerRow> rows(ULONG id) const;
    void clickRow(ULONG id, int row);
    void doubleClickRow(ULONG id, int row);
    void clickHeading(ULONG id, int column);
    // A right click on the character at `position` of an MLE.
    void contextMenuAt(ULONG id, LONG position);
    // The stretches an MLE underlines, as (start, length) in its text.
    std::vector<std::pair<LONG, LONG>> underlines(ULONG id) const;

private:
    HWND hwnd_;
};

// A dialog while its handler runs.
class Dialog : public Window {
public:
    Dialog(HWND hwnd, ULONG templateId) : Window(hwnd), templateId_(templateId) {}
    ULONG templateId() const { return templateId_; }
    void close(); // the title bar's close box

private:
    ULONG templateId_;
};

// The program's main window: the client, its frame, the menu.
class MainWindow : public Window {
public:
    explicit MainWindow(HWND client);
    HWND frame() const { return frame_; }
    void chooseMenu(USHORT id); // as a user picking the menu item
    void pressKey(Key key);     // to the frame (accelerators)
    // An accelerator's key as a user presses it: fs and key as in an ACCEL
    // entry (AF_CHAR with a letter or digit, or AF_VIRTUALKEY with F1-F12,
    // and the shift flags), to the control that has the focus.
    void pressAccelerator(USHORT fs, USHORT key);
    void close(); // the frame's close box
    void resize(LONG cx, LONG cy);
    // The ids of the menu bar's enabled command items, in menu order.
    std::vector<USHORT> menuCommands() const;

private:
    HWND frame_;
};

class ScriptedUser {
public:
    using DialogHandler = std::function<void(Dialog&)>;
    using MainAction = std::function<void(MainWindow&)>;
    using BoxAnswerer = std::function<ULONG(const MessageBoxRecord&)>;
    using IdleStep = std::function<bool(MainWindow&)>;
    // Picks from a context menu's items (CP437, "" for a separator): the
    // index chosen, or -1 to close it.
    using MenuChooser = std::function<int(const std::vector<std::string>& items)>;

    ScriptedUser();  // creates a scratch directory and makes it current
    ~ScriptedUser(); // restores the old current directory, removes the scratch one
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    ScriptedUser& onDialog(ULONG templateId, DialogHandler handler);
    ScriptedUser& answer(ULONG mbid);
    ScriptedUser& then(MainAction action);
    ScriptedUser& pressButton(ULONG id); // a view button of the main client
    ScriptedUser& chooseMenu(USHORT id);
    ScriptedUser& pressKey(Key key);
    ScriptedUser& pressAccelerator(USHORT fs, USHORT key);
    ScriptedUser& closeFrame();
    // For scripts that explore: the handler of every dialog no queued handler
    // takes, the answer of every box no queued answer takes, and a step run
    // whenever the main loop is idle and the queued actions are used up,
    // until it returns false.
    ScriptedUser& otherDialogs(DialogHandler handler);
    ScriptedUser& otherBoxes(BoxAnswerer answerer);
    ScriptedUser& whileIdle(IdleStep step);
    // Answers for the file chooser and the print dialog, first in first
    // used (DID_OK or DID_CANCEL); one shown without an answer left fails.
    using FileChooserAnswer = std::function<ULONG(FILECHOOSER&)>;
    using PrintChooserAnswer = std::function<ULONG(PRINTCHOOSER&, std::string& pdfFile)>;
    ScriptedUser& onFileChooser(FileChooserAnswer answer);
    ScriptedUser& onPrintChooser(PrintChooserAnswer answer);
    // For scripts that explore: the answers of the choosers no queued answer
    // takes.
    ScriptedUser& otherChoosers(FileChooserAnswer file, PrintChooserAnswer print);
    // And of the context menus and font dialogs no queued answer takes; a
    // font answer sets "points.face" and returns DID_OK or DID_CANCEL.
    using FontAnswer = std::function<ULONG(std::string& fontNameSize)>;
    ScriptedUser& otherMenus(MenuChooser menus, FontAnswer fonts);
    // The next context menu shown; menus are taken in order like boxes.
    ScriptedUser& onPopupMenu(MenuChooser chooser);
    // The next font dialog ends with OK and this "points.face", or with
    // Cancel when it is empty.
    ScriptedUser& answerFontDialog(std::string fontNameSize);

    // Runs the program's entry; returns its result (-1 when it was aborted).
    int run(const std::function<int()>& entry,
            std::chrono::milliseconds bound = std::chrono::seconds(20));
    // Runs one WinDlgBox with the given procedure; returns its result.
    ULONG runDialog(HWND owner, PFNWP proc, HMODULE mod, ULONG templateId, PVOID params,
                    std::chrono::milliseconds bound = std::chrono::seconds(20));

    const std::vector<MessageBoxRecord>& messageBoxes() const { return boxes_; }
    const std::vector<ULONG>& alarms() const { return alarms_; }
    const std::vector<LONG>& pointers() const { return pointers_; } // SPTR_* ids in order
    const std::vector<PaintedString>& painted() const { return painted_; }
    const std::vector<PostedMessage>& posted() const { return posted_; }
    const std::vector<std::vector<std::string>>& popupMenus() const { return menus_; }
    // The font each font dialog was opened with.
    const std::vector<std::string>& fontDialogs() const { return fontDialogs_; }
    std::vector<ULONG> dialogsShown() const { return shown_; } // template ids in order
    // True when msg with that low word of mp1 (a command id, say) was posted.
    bool wasPosted(ULONG msg, USHORT mp1Low) const;
    // Painted strings whose text equals text.
    std::vector<PaintedString> paintedText(std::string_view text) const;
    // The main client, once the program has created one.
    HWND mainClient() const;
    bool failed() const { return failed_; }

private:
    void install();
    void uninstall();
    void fail(const std::string& why);
    void onDialogShown(HWND dlg, ULONG templateId);
    ULONG onMessageBox(HWND owner, PCSZ text, PCSZ title, ULONG style);
    int onPopupMenu(const std::vector<std::string>& items);
    ULONG onFontDialog(std::string& fontNameSize);
    bool onIdle();
    void reportLeftovers();
    template <typename Queue, typename... Args>
    ULONG nextAnswer(Queue& queue, const char* what, Args&... args);
    template <typename Body>
    void guarded(std::chrono::milliseconds bound, Body body);

    std::filesystem::path dir_;
    std::filesystem::path previousDir_;
    std::map<ULONG, std::deque<DialogHandler>> handlers_;
    std::deque<ULONG> answers_;
    std::deque<MainAction> actions_;
    DialogHandler otherDialogs_;
    BoxAnswerer otherBoxes_;
    IdleStep idleStep_;
    std::deque<FileChooserAnswer> fileAnswers_;
    std::deque<PrintChooserAnswer> printAnswers_;
    FileChooserAnswer otherFileChoosers_;
    MenuChooser otherMenus_;
    FontAnswer otherFonts_;
    PrintChooserAnswer otherPrintChoosers_;
    std::vector<MessageBoxRecord> boxes_;
    std::vector<ULONG> alarms_;
    std::vector<LONG> pointers_;
    std::vector<PaintedString> painted_;
    std::vector<PostedMessage> posted_;
    std::vector<ULONG> shown_;
    std::deque<MenuChooser> menuChoosers_;
    std::vector<std::vector<std::string>> menus_;
    std::deque<std::string> fontAnswers_;
    std::vector<std::string> fontDialogs_;
    bool failed_ = false;
    bool ending_ = false;
};

// The clipboard's text, as UTF-8.
std::string clipboardText();

} // namespace olv::seam
