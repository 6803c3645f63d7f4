// The message list's container, its place in the client and its rows. The
// list's state is the container's window data (QWL_USER), made with the
// container and freed with it; the container is found in the client beside
// the message view by its id.
#include "view/message_list_pane.h"

#include "common/field_text.h"
#include "engine/message_marks.h"
#include "engine/published_packet.h"
#include "engine/reading_position.h"
#include "engine/session.h"
#include "resources/ids.h"
#include "view/client_layout.h"
#include "view/message_view.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace olv {
namespace {

// The loaded marks, as every reader of them sees them.
std::uint8_t loadedMarks(int conference, int message) {
    return olv::marksOf(publishedMarks(), conference, message);
}

struct ListState;

CNRTEXT cellText(PVOID context, ULONG key, USHORT column);
CNRTEXT sortKey(PVOID context, ULONG key, USHORT column, PCH scratch);
CNRTEXT cellNameOf(PVOID context, ULONG key, USHORT column);

// The container keeps a pointer to its source, which hands each cell
// callback this state as its context.
struct ListState {
    HWND client = nullptr;
    HWND container = nullptr;
    MarksHookId marksHook = 0;
    bool shown = false;
    bool stale = true; // hidden since the rows last changed: filled when shown
    MessageListOptions options;
    MarksProvider marksOf = loadedMarks;
    const PacketReader* filledPacket = nullptr;
    std::size_t filledConference = 0;
    std::string cellName; // the last cell name handed out
    CNRSOURCE source{this, cellText, sortKey, cellNameOf};

    ListState() = default;
    ListState(const ListState&) = delete;
    ListState& operator=(const ListState&) = delete;
};

HWND listContainer() {
    const HWND view = messageView();
    return view ? WinWindowFromID(WinQueryWindow(view, QW_PARENT), ids::view::messageList)
                : nullptr;
}

// The list's state, or null while there is no list.
ListState* list() {
    const HWND container = listContainer();
    return container ? static_cast<ListState*>(WinQueryWindowPtr(container, QWL_USER)) : nullptr;
}

ListState& stateOf(PVOID context) {
    return *static_cast<ListState*>(context);
}

// The engine's columns, then the conference, shown only while the list
// holds every conference. Each is as wide as its texts, up to its widest;
// the subject takes the rest and is cut, so that the date stays in sight.
constexpr USHORT conferenceColumn = listColumnCount;
constexpr std::array<CNRCOLUMN, listColumnCount + 1> columns{{
    {"Marks", 5},
    {"Reference", 10},
    {"From", 24},
    {"To", 24},
    {"Subject", 40, CNRCF_STRETCH},
    {"Date", 8},
    {"Conference", 24},
}};

// The list takes this share of the client's height.
constexpr LONG heightNumerator = 2;
constexpr LONG heightDenominator = 5;

std::uint8_t marksOf(const ListState& l, ListRowKey key) {
    return l.marksOf ? l.marksOf(conferenceOfRow(key), messageOfRow(key)) : 0;
}

// Hands on address and length without copying, so the characters must outlive the returned
// CNRTEXT.
CNRTEXT asCell(std::string_view text) {
    return {text.data(), static_cast<ULONG>(text.size())};
}

CNRTEXT cellText(PVOID context, ULONG key, USHORT column) {
    const PacketReader* packet = loadedPacket();
    if (packet == nullptr || column > conferenceColumn) {
        return {"", 0};
    }
    if (column == conferenceColumn) {
        return asCell(conferenceLabel(*packet, conferenceOfRow(key)));
    }
    return asCell(listCellText(*packet, key, static_cast<ListColumn>(column),
                               marksOf(stateOf(context), key)));
}

// Conferences sort in the file's order, by their number.
CNRTEXT sortKey(PVOID context, ULONG key, USHORT column, PCH scratch) {
    const PacketReader* packet = loadedPacket();
    if (packet == nullptr || column > conferenceColumn) {
        return {"", 0};
    }
    if (column == conferenceColumn) {
        const std::uint16_t conference = conferenceOfRow(key);
        scratch[0] = static_cast<char>(conference >> 8);
        scratch[1] = static_cast<char>(conference & 0xFF);
        return {scratch, 2};
    }
    const std::span<char, listSortScratch> room(scratch, listSortScratch);
    return asCell(listSortKey(*packet, key, static_cast<ListColumn>(column),
                              marksOf(stateOf(context), key), room));
}

// "new, personal", "read, answered, bookmarked": the marks cell in words.
std::string marksInWords(std::uint8_t marks) {
    std::string words = (marks & listMark::read) ? "read" : "new";
    const std::pair<std::uint8_t, const char*> others[] = {{listMark::answered, ", answered"},
                                                           {listMark::personal, ", personal"},
                                                           {listMark::bookmarked, ", bookmarked"}};
    for (const auto& [mark, word] : others) {
        if (marks & mark) {
            words += word;
        }
    }
    return words;
}

// The marks cell is read out in words; every other cell by its text.
CNRTEXT cellNameOf(PVOID context, ULONG key, USHORT column) {
    const PacketReader* packet = loadedPacket();
    if (packet == nullptr || column != static_cast<USHORT>(ListColumn::marks) ||
        !isListed(*packet, key)) {
        return {"", 0};
    }
    ListState& l = stateOf(context);
    l.cellName = marksInWords(marksOf(l, key));
    return asCell(l.cellName);
}

// sortKey lays its span over the container's scratch without being told a size, so the span must
// never be the larger of the two.
static_assert(listSortScratch <= CNR_SORTSCRATCH);

std::string filterWords(ListFilter filter) {
    switch (filter) {
    case ListFilter::all:
        return "all messages";
    case ListFilter::unread:
        return "new messages";
    case ListFilter::personal:
        return "personal messages";
    case ListFilter::bookmarked:
        return "bookmarked messages";
    }
    return {};
}

// "A - General Discussion: new messages, by thread (12)"; nothing without a
// packet.
std::string titleOf(const MessageListOptions& o, const PacketReader* packet, std::size_t rows) {
    if (packet == nullptr) {
        return {};
    }
    std::string scope = "Every conference";
    if (o.scope == ListScope::conferenceOnShow) {
        scope = std::string(conferenceLabel(*packet, packet->onShow().conference));
    }
    return scope + ": " + filterWords(o.filter) + (o.threaded ? ", by thread" : "") + " (" +
           std::to_string(rows) + ")";
}

void selectMessageOnShow(const ListState& l) {
    const PacketReader* packet = loadedPacket();
    const ULONG key = packet ? positionKey(packet->onShow()) : CNR_NONE;
    WinSendMsg(l.container, CM_SELECTKEY, MPFROMULONG(key), MPVOID);
}

// A hidden list holds no rows, so that an open does not lay out rows nobody
// sees; it is filled when it is shown.
void emptyWhileHidden(ListState& l) {
    if (l.stale) {
        return;
    }
    const CNRROWS none{0, nullptr, nullptr};
    WinSendMsg(l.container, CM_SETROWS, MPFROMP(&none), MPVOID);
    WinSetWindowText(l.container, "");
    WinSetAccessibleName(l.container, "Message list");
    l.filledPacket = nullptr;
    l.stale = true;
}

void fill(ListState& l) {
    if (!l.shown) {
        emptyWhileHidden(l);
        return;
    }
    l.stale = false;
    const PacketReader* packet = loadedPacket();
    std::vector<ListRowKey> rows;
    std::vector<std::uint32_t> parents;
    if (packet) {
        rows = listedMessages(*packet, l.options.scope, l.options.filter, l.marksOf);
        if (l.options.threaded) {
            parents = threadParents(*packet, rows);
        }
    }
    const CNRROWS table{static_cast<ULONG>(rows.size()), rows.data(),
                        parents.empty() ? nullptr : parents.data()};
    const bool everyConference = l.options.scope == ListScope::everyConference;
    WinSendMsg(l.container, CM_SHOWCOLUMN, MPFROMSHORT(conferenceColumn),
               MPFROMSHORT(everyConference ? TRUE : FALSE));
    WinSendMsg(l.container, CM_SETROWS, MPFROMP(&table), MPVOID);
    const std::string title = titleOf(l.options, packet, rows.size());
    WinSetWindowText(l.container, title.c_str());
    WinSetAccessibleName(l.container,
                         title.empty() ? "Message list" : ("Message list, " + title).c_str());
    l.filledPacket = packet;
    l.filledConference = packet ? packet->onShow().conference : 0;
    selectMessageOnShow(l);
}

const MessageListOptions defaultOptions;

} // namespace

void createMessageList(HWND client) {
    destroyMessageList();
    auto state = std::make_unique<ListState>();
    state->client = client;
    state->container = WinCreateWindow(client, WC_CONTAINER, "", WS_TABSTOP, 0, 0, 0, 0, client,
                                       HWND_TOP, ids::view::messageList, nullptr, nullptr);
    const HWND container = state->container;
    WinSendMsg(container, CM_SETSOURCE, MPFROMP(&state->source), MPVOID);
    const CNRCOLUMNS table{static_cast<USHORT>(columns.size()), columns.data(),
                           static_cast<USHORT>(ListColumn::subject)};
    WinSendMsg(container, CM_SETCOLUMNS, MPFROMP(&table), MPVOID);
    WinSendMsg(container, CM_SHOWCOLUMN, MPFROMSHORT(conferenceColumn), MPFROMSHORT(FALSE));
    WinSetAccessibleName(container, "Message list");
    state->marksHook = addMarksChangedHook(publishedMarks(), refreshMessageListMarks);
    WinSetWindowPtr(container, QWL_USER, state.release());
}

void destroyMessageList() {
    const HWND container = listContainer();
    if (!container) {
        return;
    }
    const std::unique_ptr<ListState> state(
        static_cast<ListState*>(WinQueryWindowPtr(container, QWL_USER)));
    removeMarksChangedHook(publishedMarks(), state->marksHook);
    WinSetWindowPtr(container, QWL_USER, nullptr);
    WinDestroyWindow(container);
}

HWND messageListControl() {
    return listContainer();
}

bool messageListShown() {
    const ListState* l = list();
    return l && l->shown;
}

void showMessageList(bool show) {
    ListState* l = list();
    if (!l) {
        return;
    }
    l->shown = show;
    if (show && l->stale) {
        fill(*l);
    } else if (show) {
        followCurrentMessage(); // the message on show may have changed while hidden
    }
    layoutClient(l->client);
    WinShowWindow(l->container, show ? TRUE : FALSE);
    WinInvalidateRect(l->client, nullptr, FALSE);
    const HWND focus = show ? l->container : messageView();
    if (WinIsWindowVisible(focus) && WinIsWindowEnabled(focus)) {
        WinSetFocus(HWND_DESKTOP, focus);
    }
}

LONG messageListHeight(LONG clientHeight) {
    return messageListShown() ? clientHeight * heightNumerator / heightDenominator : 0;
}

const MessageListOptions& messageListOptions() {
    const ListState* l = list();
    return l ? l->options : defaultOptions;
}

void setMessageListOptions(const MessageListOptions& options) {
    if (ListState* l = list()) {
        l->options = options;
        fill(*l);
    }
}

void setMessageListMarks(MarksProvider marksOf) {
    if (ListState* l = list()) {
        l->marksOf = marksOf ? std::move(marksOf) : MarksProvider(loadedMarks);
    }
}

void refreshMessageListMarks() {
    if (const HWND container = listContainer()) {
        WinSendMsg(container, CM_INVALIDATECELLS, MPVOID, MPVOID);
    }
}

// The rows live only while the container lays them out.
void fillMessageList() {
    if (ListState* l = list()) {
        fill(*l);
    }
}

void followCurrentMessage() {
    ListState* l = list();
    if (!l || !l->shown) {
        return; // a hidden list is filled when it is shown
    }
    const PacketReader* packet = loadedPacket();
    const bool otherConference = packet && l->options.scope == ListScope::conferenceOnShow &&
                                 packet->onShow().conference != l->filledConference;
    if (packet != l->filledPacket || otherConference) {
        fill(*l);
        return;
    }
    selectMessageOnShow(*l);
}

void enableMessageList(bool enable) {
    if (const HWND container = listContainer()) {
        WinEnableWindow(container, enable ? TRUE : FALSE);
    }
}

} // namespace olv
