// The message list's container, its place in the client and its rows, as
// one set of module-level values: there is one main window.
#include "view/message_list_pane.h"

#include "common/field_text.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/message_marks.h"
#include "engine/session.h"
#include "resources/ids.h"
#include "view/client_layout.h"
#include "view/message_view.h"

#include <array>
#include <string>
#include <utility>

namespace olv {
namespace {

// The loaded marks, as every reader of them sees them.
std::uint8_t loadedMarks(int conference, int message) {
    return olv::marksOf(publishedMarks(), conference, message);
}

struct ListState {
    HWND client = nullptr;
    HWND container = nullptr;
    MarksHookId marksHook = 0;
    bool shown = false;
    MessageListOptions options;
    MarksProvider marksOf = loadedMarks;
    const MessageFile* filledFile = nullptr;
    std::uint16_t filledConference = 0;
    std::string cellName; // the last cell name handed out
};

ListState& list() {
    static ListState state;
    return state;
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

std::uint8_t marksOf(ListRowKey key) {
    const MarksProvider& provider = list().marksOf;
    return provider ? provider(conferenceOfRow(key), messageOfRow(key)) : 0;
}

CNRTEXT asCell(std::string_view text) {
    return {text.data(), static_cast<ULONG>(text.size())};
}

std::string_view conferenceName(ListRowKey key) {
    const std::uint16_t conference = conferenceOfRow(key);
    const MbbsPacket* packet = currentPacket();
    return packet ? conferenceLabel(*packet, conference) : std::string_view();
}

CNRTEXT cellText(PVOID, ULONG key, USHORT column) {
    const MessageFile* file = currentMessageFile();
    if (file == nullptr || column > conferenceColumn) {
        return {"", 0};
    }
    if (column == conferenceColumn) {
        return asCell(conferenceName(key));
    }
    return asCell(listCellText(*file, key, static_cast<ListColumn>(column), marksOf(key)));
}

// Conferences sort in the file's order, by their number.
CNRTEXT sortKey(PVOID, ULONG key, USHORT column, PCH scratch) {
    const MessageFile* file = currentMessageFile();
    if (file == nullptr || column > conferenceColumn) {
        return {"", 0};
    }
    if (column == conferenceColumn) {
        const std::uint16_t conference = conferenceOfRow(key);
        scratch[0] = static_cast<char>(conference >> 8);
        scratch[1] = static_cast<char>(conference & 0xFF);
        return {scratch, 2};
    }
    const std::span<char, listSortScratch> room(scratch, listSortScratch);
    return asCell(listSortKey(*file, key, static_cast<ListColumn>(column), marksOf(key), room));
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
CNRTEXT cellName(PVOID, ULONG key, USHORT column) {
    const MessageFile* file = currentMessageFile();
    if (file == nullptr || column != static_cast<USHORT>(ListColumn::marks) ||
        !isListed(*file, key)) {
        return {"", 0};
    }
    list().cellName = marksInWords(marksOf(key));
    return asCell(list().cellName);
}

constexpr CNRSOURCE recordSource{nullptr, cellText, sortKey, cellName};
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
// file.
std::string titleOf(const MessageFile* file, std::size_t rows) {
    const MessageListOptions& o = list().options;
    if (file == nullptr) {
        return {};
    }
    std::string scope = "Every conference";
    if (o.scope == ListScope::conferenceOnShow && currentPacket() != nullptr) {
        scope = std::string(conferenceLabel(*currentPacket(), file->currentConference));
    }
    return scope + ": " + filterWords(o.filter) + (o.threaded ? ", by thread" : "") + " (" +
           std::to_string(rows) + ")";
}

void selectMessageOnShow() {
    const MessageFile* file = currentMessageFile();
    const ULONG key = file ? listRowKey(file->currentConference, file->currentMessage) : CNR_NONE;
    WinSendMsg(list().container, CM_SELECTKEY, MPFROMULONG(key), MPVOID);
}

} // namespace

void createMessageList(HWND client) {
    ListState& l = list();
    l.client = client;
    l.shown = false;
    l.filledFile = nullptr;
    l.container = WinCreateWindow(client, WC_CONTAINER, "", WS_TABSTOP, 0, 0, 0, 0, client,
                                  HWND_TOP, ids::view::messageList, nullptr, nullptr);
    WinSendMsg(l.container, CM_SETSOURCE, MPFROMP(&recordSource), MPVOID);
    const CNRCOLUMNS table{static_cast<USHORT>(columns.size()), columns.data(),
                           static_cast<USHORT>(ListColumn::subject)};
    WinSendMsg(l.container, CM_SETCOLUMNS, MPFROMP(&table), MPVOID);
    WinSendMsg(l.container, CM_SHOWCOLUMN, MPFROMSHORT(conferenceColumn), MPFROMSHORT(FALSE));
    WinSetAccessibleName(l.container, "Message list");
    l.marksHook = addMarksChangedHook(publishedMarks(), refreshMessageListMarks);
}

void destroyMessageList() {
    ListState& l = list();
    removeMarksChangedHook(publishedMarks(), l.marksHook);
    l.marksHook = 0;
    if (l.container) {
        WinDestroyWindow(l.container);
    }
    l.container = nullptr;
    l.client = nullptr;
    l.filledFile = nullptr;
}

HWND messageListControl() {
    return list().container;
}

bool messageListShown() {
    return list().shown;
}

void showMessageList(bool show) {
    ListState& l = list();
    if (!l.container) {
        return;
    }
    l.shown = show;
    layoutClient(l.client);
    WinShowWindow(l.container, show ? TRUE : FALSE);
    WinInvalidateRect(l.client, nullptr, FALSE);
    const HWND focus = show ? l.container : messageView();
    if (WinIsWindowVisible(focus) && WinIsWindowEnabled(focus)) {
        WinSetFocus(HWND_DESKTOP, focus);
    }
}

LONG messageListHeight(LONG clientHeight) {
    return list().shown ? clientHeight * heightNumerator / heightDenominator : 0;
}

const MessageListOptions& messageListOptions() {
    return list().options;
}

void setMessageListOptions(const MessageListOptions& options) {
    list().options = options;
    fillMessageList();
}

void setMessageListMarks(MarksProvider marksOf) {
    list().marksOf = marksOf ? std::move(marksOf) : MarksProvider(loadedMarks);
}

void refreshMessageListMarks() {
    if (list().container) {
        WinSendMsg(list().container, CM_INVALIDATECELLS, MPVOID, MPVOID);
    }
}

// The rows live only while the container lays them out.
void fillMessageList() {
    ListState& l = list();
    if (!l.container) {
        return;
    }
    const MessageFile* file = currentMessageFile();
    std::vector<ListRowKey> rows;
    std::vector<std::uint32_t> parents;
    if (file) {
        rows = listedMessages(*file, l.options.scope, l.options.filter, l.marksOf);
        if (l.options.threaded) {
            parents = threadParents(*file, rows);
        }
    }
    const CNRROWS table{static_cast<ULONG>(rows.size()), rows.data(),
                        parents.empty() ? nullptr : parents.data()};
    const bool everyConference = l.options.scope == ListScope::everyConference;
    WinSendMsg(l.container, CM_SHOWCOLUMN, MPFROMSHORT(conferenceColumn),
               MPFROMSHORT(everyConference ? TRUE : FALSE));
    WinSendMsg(l.container, CM_SETROWS, MPFROMP(&table), MPVOID);
    const std::string title = titleOf(file, rows.size());
    WinSetWindowText(l.container, title.c_str());
    WinSetAccessibleName(l.container,
                         title.empty() ? "Message list" : ("Message list, " + title).c_str());
    l.filledFile = file;
    l.filledConference = file ? file->currentConference : 0;
    selectMessageOnShow();
}

void followCurrentMessage() {
    const ListState& l = list();
    if (!l.container) {
        return;
    }
    const MessageFile* file = currentMessageFile();
    const bool otherConference = file && l.options.scope == ListScope::conferenceOnShow &&
                                 file->currentConference != l.filledConference;
    if (file != l.filledFile || otherConference) {
        fillMessageList();
        return;
    }
    selectMessageOnShow();
}

void enableMessageList(bool enable) {
    if (list().container) {
        WinEnableWindow(list().container, enable ? TRUE : FALSE);
    }
}

} // namespace olv
