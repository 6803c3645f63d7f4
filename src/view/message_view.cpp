// The message view's children and buffers, as one set of module-level
// values: there is one main window.
#include "view/message_view.h"

#include "resources/ids.h"
#include "view/client_layout.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace olv {
namespace {

using Buffer = std::array<char, viewBufferSize>;
// The message view's buffer starts at the editor's size and grows to hold
// the longest text shown; a message is always shown whole.
using MessageBuffer = std::vector<char>;

// The controls keep raw pointers into the two buffers, so a buffer that moves or is freed has to
// be announced to its control first or at once. The handles and the buffers have separate lives:
// destroyView puts the handles back to null, releaseViewBuffers frees the buffers.
struct ViewState {
    HWND client = nullptr;
    ViewMetrics metrics;
    std::array<HWND, layout::labelCount> labels{};
    std::array<HWND, layout::commandCount> commands{};
    HWND messageView = nullptr;
    HWND editorView = nullptr;
    std::unique_ptr<MessageBuffer> messageBuffer;
    std::unique_ptr<Buffer> editorBuffer;
};

// The state is built on the first call and shared by the functions below; before createView its
// handles and buffers are null and its metrics zero.
ViewState& view() {
    static ViewState state;
    return state;
}

constexpr std::array<PCSZ, layout::labelCount> labelTexts = {
    "  Subject  ", "    From   ", "    To     ", " Reference ", "    Date   "};

// What each button does, with its key, for screen readers and tooltips; the
// visible labels stay as they are.
constexpr std::array<PCSZ, layout::labelCount> labelNames = {
    "Jump by Subject (Ctrl+1)", "Jump by From (Ctrl+2)", "Jump by To (Ctrl+3)",
    "Jump by Reference (Ctrl+4)", "Jump by Date (Ctrl+5)"};
// Indexed like ViewState::commands: entry 0 belongs to button 7 and entry 5 to button 12, so the
// order must match readingCommandLabels.
constexpr std::array<PCSZ, layout::commandCount> readingNames = {
    "Previous message (Alt+P)", "Next message (Alt+N)",      "Reply (Ctrl+R)",
    "New message (Ctrl+O)",     "Save identifiers (Ctrl+I)", "Conference (Ctrl+L)"};
// The same six buttons while a text is written; entries 4 and 5 keep their reading meaning, the
// first four change.
constexpr std::array<PCSZ, layout::commandCount> writingNames = {
    "Show answered message (Ctrl+W)", "Tag line (Ctrl+T)",  "Save (Ctrl+S)", "Quit (Ctrl+Q)",
    "Save identifiers (Ctrl+I)",      "Conference (Ctrl+L)"};

void name(HWND button, PCSZ what) {
    WinSetAccessibleName(button, what);
    WinSetToolTip(button, what);
}

constexpr ULONG buttonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// Without WS_VISIBLE the editor starts hidden; it shares its rectangle with the message view,
// which starts visible.
constexpr ULONG editorStyle = MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL;
constexpr ULONG messageStyle = WS_VISIBLE | MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL | MLS_READONLY;

// The measures are those of the font the client has at this moment, so a later font change leaves
// them stale until remeasureView runs. The presentation space must go back to the system after the
// query.
ViewMetrics measureFont(HWND client) {
    FONTMETRICS fm{};
    const HPS ps = WinGetPS(client);
    GpiQueryFontMetrics(ps, sizeof fm, &fm);
    WinReleasePS(ps);
    return metricsFromFont(fm.lAveCharWidth, fm.lMaxBaselineExt);
}

// The client is passed as parent and as owner alike, so the children are placed in its coordinates
// and send it their notifications.
HWND createChild(HWND client, PCSZ cls, PCSZ text, ULONG style, const ChildBox& box, HWND behind,
                 USHORT id) {
    return WinCreateWindow(client, cls, text, style, box.x, box.y, box.cx, box.cy, client, behind,
                           id, nullptr, nullptr);
}

// The window ids given here are what viewButton maps back: a label's id is its index, a command's
// is 7 plus its index, and 5 and 6 stay unused. HWND_BOTTOM puts each button behind the earlier
// ones, so the sibling order follows the creation order.
void createButtons(ViewState& v, const ViewGeometry& g) {
    for (int i = 0; i < layout::labelCount; ++i) {
        v.labels[i] = createChild(v.client, WC_BUTTON, labelTexts[i], buttonStyle, g.labels[i],
                                  HWND_BOTTOM, static_cast<USHORT>(i));
        name(v.labels[i], labelNames[i]);
    }
    for (int k = 0; k < layout::commandCount; ++k) {
        v.commands[k] =
            createChild(v.client, WC_BUTTON, readingCommandLabels[k], buttonStyle, g.commands[k],
                        HWND_BOTTOM, static_cast<USHORT>(layout::firstCommand + k));
    }
}

// The editor wraps at a fixed number of columns whatever its width, and
// exports the line ends the reply writer tells apart.
void prepareEditor(HWND editor, LONG charWidth) {
    // Only the right edge matters under the horizontal limit: with characters 8 pixels wide it is
    // 78 * 8 = 624.
    RECTL wrap{0, 0, layout::editorWrapColumns * charWidth, 0};
    WinSendMsg(editor, MLM_SETFORMATRECT, MPFROMP(&wrap), MPFROMLONG(MLFFMTRECT_LIMITHORZ));
    // In this format a line end that was typed is exported as CR LF and one made by wrapping as CR
    // CR LF.
    WinSendMsg(editor, MLM_FORMAT, MPFROMLONG(MLFIE_WINFMT), MPVOID);
}

// Both buffers must be allocated and the metrics measured before this runs, as it dereferences the
// one and wraps the editor by the other.
void createTextControls(ViewState& v, const ViewGeometry& g) {
    v.editorView =
        createChild(v.client, WC_MLE, "", editorStyle, g.textArea, HWND_TOP, ids::view::editorView);
    attachTextBuffer(*v.editorBuffer, v.editorView);
    prepareEditor(v.editorView, v.metrics.charWidth);
    v.messageView = createChild(v.client, WC_MLE, "", messageStyle, g.textArea, HWND_TOP,
                                ids::view::messageView);
    attachTextBuffer(*v.messageBuffer, v.messageView);
}

// With only the move and size flags the stacking order and visibility stay as they are, so laying
// out does not reveal a hidden text control.
void place(HWND hwnd, const ChildBox& box) {
    WinSetWindowPos(hwnd, nullptr, box.x, box.y, box.cx, box.cy, SWP_MOVE | SWP_SIZE);
}

SWP positionOf(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return swp;
}

// The value area beside a header label: two lines high from the label's
// bottom, from one character width right of the label to `right`.
RECTL valueArea(const SWP& label, LONG right, const ViewMetrics& m) {
    // Coordinates grow upwards from the bottom-left. A label at x 0, 104 wide, with 8-pixel
    // characters gives left 112; at y 400 with 16-pixel lines the area runs from 400 to 432.
    const LONG left = label.x + label.cx + m.charWidth;
    return {left, label.y, right, label.y + 2 * m.lineHeight};
}

void destroy(HWND& hwnd) {
    if (hwnd) {
        // The handle is cleared before the window goes, so code run by messages during the
        // destruction already finds null, and a second call does nothing.
        WinDestroyWindow(std::exchange(hwnd, nullptr));
    }
}

} // namespace

// The order matters: the buffers and metrics come first, because the geometry and the text
// controls are made from them, and the command buttons must exist before they are named.
void createView(HWND client, const RECTL& clientRect) {
    ViewState& v = view();
    v.client = client;
    v.messageBuffer = std::make_unique<MessageBuffer>(viewBufferSize, '\0');
    v.editorBuffer = std::make_unique<Buffer>();
    v.metrics = measureFont(client);
    const ViewGeometry g = viewGeometry(clientRect.xRight, clientRect.yTop, v.metrics);
    createButtons(v, g);
    nameCommandButtons(false);
    createTextControls(v, g);
    WinSetAccessibleName(v.messageView, "Message text");
    WinSetAccessibleName(v.editorView, "Your message");
}

void nameCommandButtons(bool writing) {
    const ViewState& v = view();
    for (int k = 0; k < layout::commandCount; ++k) {
        name(v.commands[k], writing ? writingNames[k] : readingNames[k]);
    }
}

// The buffers and metrics outlive the windows. Afterwards viewButton gives null, invalidateHeader
// returns at once, and messageBufferFor can still grow its buffer without a control to attach it
// to.
void destroyView() {
    ViewState& v = view();
    destroy(v.messageView);
    destroy(v.editorView);
    for (HWND& button : v.commands) {
        destroy(button);
    }
    for (HWND& label : v.labels) {
        destroy(label);
    }
    v.client = nullptr;
}

// Uses the stored metrics and does not measure; after a font change they have to be renewed first,
// as remeasureView does.
void layoutView(SHORT width, SHORT height) {
    ViewState& v = view();
    const ViewGeometry g = viewGeometry(width, height, v.metrics);
    for (int i = 0; i < layout::labelCount; ++i) {
        place(v.labels[i], g.labels[i]);
    }
    for (int k = 0; k < layout::commandCount; ++k) {
        place(v.commands[k], g.commands[k]);
    }
    place(v.editorView, g.textArea);
    place(v.messageView, g.textArea);
}

void invalidateHeader(HWND client) {
    const ViewState& v = view();
    const ViewMetrics& m = v.metrics;
    if (!v.labels[0]) {
        return;
    }
    const SWP subject = positionOf(v.labels[0]);
    const SWP firstCommand = positionOf(v.commands[0]);
    // Subject has no fixed width here: its area reaches to one character before the first command
    // button, so it follows the client's width.
    RECTL area = valueArea(subject, firstCommand.x - m.charWidth, m);
    WinInvalidateRect(client, &area, FALSE);
    for (int i = 1; i < layout::labelCount; ++i) {
        const SWP label = positionOf(v.labels[i]);
        const LONG left = label.x + label.cx + m.charWidth;
        // This left edge equals the one valueArea computes, so the area is exactly the given
        // columns wide: 61 columns of 8 pixels make 488 for From.
        area = valueArea(label, left + layout::valueColumns[i] * m.charWidth, m);
        WinInvalidateRect(client, &area, FALSE);
    }
    RECTL clientRect{};
    WinQueryWindowRect(client, &clientRect);
    const SWP conference = positionOf(v.commands[layout::commandCount - 1]);
    // The Conference button stands in the left corner, so its width plus one character is where
    // the painted strip begins.
    RECTL strip{m.charWidth + conference.cx, 0, clientRect.xRight, m.rowHeight};
    WinInvalidateRect(client, &strip, FALSE);
}

void attachTextBuffer(std::span<char> buffer, HWND textControl) {
    const LONG limit = LONGFROMMR(WinSendMsg(textControl, MLM_QUERYTEXTLIMIT, MPVOID, MPVOID));
    // A limit of -1 means the control has none, and it is left that way.
    if (limit != -1) {
        WinSendMsg(textControl, MLM_SETTEXTLIMIT, MPFROMLONG(static_cast<LONG>(buffer.size())),
                   MPVOID);
    }
    WinSendMsg(textControl, MLM_SETIMPORTEXPORT, MPFROMP(buffer.data()),
               MPFROMULONG(static_cast<ULONG>(buffer.size())));
}

HWND messageView() {
    return view().messageView;
}

HWND editorView() {
    return view().editorView;
}

std::span<char> messageBuffer() {
    const auto& buffer = view().messageBuffer;
    return buffer ? std::span<char>(*buffer) : std::span<char>();
}

std::span<char> messageBufferFor(std::size_t textBytes) {
    ViewState& v = view();
    if (!v.messageBuffer) {
        return {};
    }
    // The comparison includes equality to keep room for the terminating zero: in 12000 bytes a
    // text of 11999 fits, while one of 12000 grows the buffer to 12001. The buffer does not shrink
    // again.
    if (textBytes >= v.messageBuffer->size()) {
        v.messageBuffer->resize(textBytes + 1, '\0');
        if (v.messageView) {
            // Resizing may move the storage, so the control needs the new address; spans obtained
            // earlier must not be used any more.
            attachTextBuffer(*v.messageBuffer, v.messageView);
        }
    }
    return *v.messageBuffer;
}

std::span<char> editorBuffer() {
    const auto& buffer = view().editorBuffer;
    return buffer ? std::span<char>(*buffer) : std::span<char>();
}

// The controls forget the buffers first, so nothing can reach freed memory.
void releaseViewBuffers() {
    ViewState& v = view();
    for (HWND control : {v.messageView, v.editorView}) {
        if (control) {
            WinSendMsg(control, MLM_SETIMPORTEXPORT, MPVOID, MPFROMULONG(0));
        }
    }
    v.messageBuffer.reset();
    v.editorBuffer.reset();
}

// The metrics are renewed first because both the wrap width and the layout are computed from them.
void remeasureView(HWND client) {
    ViewState& v = view();
    v.metrics = measureFont(client);
    prepareEditor(v.editorView, v.metrics.charWidth);
    layoutClient(client);
    WinInvalidateRect(client, nullptr, FALSE);
}

const ViewMetrics& viewMetrics() {
    return view().metrics;
}

// Ids 5 and 6 fall between the ranges and give null; 7 maps to commands[0] and 12 to commands[5].
HWND viewButton(USHORT id) {
    const ViewState& v = view();
    if (id < layout::labelCount) {
        return v.labels[id];
    }
    if (id >= layout::firstCommand && id <= layout::conferenceButton) {
        return v.commands[id - layout::firstCommand];
    }
    return nullptr;
}

} // namespace olv
