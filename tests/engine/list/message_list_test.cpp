// The message list's rows without a window: scope and filters, threads by
// subject, the cells cut at their fields' ends, and the sort keys.
#include "common/field_text.h"
#include "engine/list/message_list.h"
#include "engine/mbbs/mbbs_packet.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace olv {
namespace {

MessageRecord record(std::string_view subject, std::string_view date = "12/18/26",
                     std::string_view reference = "4701") {
    MessageRecord r;
    setFieldText(r.subject, subject);
    setFieldText(r.from, "/57 (ODA BRENNAN)");
    setFieldText(r.to, "/-1 (ALL)");
    setFieldText(r.date, date);
    setFieldText(r.reference, reference);
    return r;
}

MessageRecord sender(std::string_view from) {
    MessageRecord r = record("a");
    setFieldText(r.from, from);
    return r;
}

// Conference A: x, Re: Re: x, y, RE:x; conference B: Re: x, (R) y, and a
// message whose subject is only "Re:".
MessageFile twoConferences() {
    MessageFile file;
    file.conferenceCount = 2;
    for (const char* s : {"x", "Re: Re: x", "y", "  RE:x  "}) {
        file.messageTables[0].push_back(record(s));
    }
    for (const char* s : {"Re: x", "(R) y", "Re:"}) {
        file.messageTables[1].push_back(record(s));
    }
    file.messageCounts = {4, 3};
    file.currentConference = 1;
    return file;
}

// The records as the board's loaded packet, which the list reads.
MessageFile& load(MbbsPacket& packet, MessageFile file) {
    packet.file() = std::move(file);
    packet.conferencesChanged();
    return packet.file();
}

std::vector<ListRowKey> keys(std::initializer_list<std::pair<int, int>> rows) {
    std::vector<ListRowKey> out;
    for (const auto& [c, m] : rows) {
        out.push_back(listRowKey(static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(m)));
    }
    return out;
}

TEST(MessageList, ScopeAndFilterPickTheRowsInFileOrder) {
    MbbsPacket packet;
    load(packet, twoConferences());
    // A0 read, A1 answered and personal, A3 bookmarked, B2 personal.
    const MarksProvider marks = [](int c, int m) -> std::uint8_t {
        const std::array<std::array<std::uint8_t, 4>, 2> table{
            {{listMark::read, listMark::read | listMark::answered | listMark::personal, 0,
              listMark::bookmarked},
             {0, 0, listMark::personal, 0}}};
        return table[static_cast<std::size_t>(c)][static_cast<std::size_t>(m)];
    };
    struct Case {
        const char* rule;
        ListScope scope;
        ListFilter filter;
        std::vector<ListRowKey> rows;
    };
    const Case cases[] = {
        {"the conference on show, all of it", ListScope::conferenceOnShow, ListFilter::all,
         keys({{1, 0}, {1, 1}, {1, 2}})},
        {"every conference, conference by conference", ListScope::everyConference, ListFilter::all,
         keys({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}})},
        {"new is not read", ListScope::everyConference, ListFilter::unread,
         keys({{0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}})},
        {"personal", ListScope::everyConference, ListFilter::personal, keys({{0, 1}, {1, 2}})},
        {"bookmarked", ListScope::everyConference, ListFilter::bookmarked, keys({{0, 3}})},
        {"a filter within the conference on show", ListScope::conferenceOnShow,
         ListFilter::personal, keys({{1, 2}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(listedMessages(packet, c.scope, c.filter, marks), c.rows);
    }
    // Without a provider every message is new and carries no mark.
    EXPECT_EQ(listedMessages(packet, ListScope::everyConference, ListFilter::unread, {}).size(),
              7u);
    EXPECT_TRUE(
        listedMessages(packet, ListScope::everyConference, ListFilter::bookmarked, {}).empty());
}

TEST(MessageList, ThreadSubjectsDropEveryReplyMarkAndTheBlanks) {
    const std::pair<const char*, const char*> cases[] = {
        {"x", "x"},
        {"Re: x", "x"},
        {"Re: Re: x", "x"},   // repeated
        {"rE:RE:  x  ", "x"}, // any case, with or without blanks
        {"(R) x", "x"},       // the board's own reply mark
        {"Re: (R) re: x", "x"},
        {"Reply to x", "Reply to x"}, // only the mark, not a word that begins so
        {"Re:", ""},
        {"  ", ""},
    };
    for (const auto& [subject, thread] : cases) {
        EXPECT_EQ(threadSubject(subject), thread) << subject;
    }
}

TEST(MessageList, AThreadGathersUnderItsFirstMessageWithinItsConference) {
    MbbsPacket packet;
    load(packet, twoConferences());
    const std::vector<ListRowKey> rows =
        listedMessages(packet, ListScope::everyConference, ListFilter::all, {});
    constexpr std::uint32_t top = noThreadParent;
    // A: "Re: Re: x" and "RE:x" under "x"; B starts its own threads, and a
    // subject that is only a reply mark stands alone.
    EXPECT_EQ(threadParents(packet, rows),
              (std::vector<std::uint32_t>{top, 0, top, 0, top, top, top}));
    // The first of a thread in the rows given leads it, a reply included.
    const std::vector<ListRowKey> replyFirst = keys({{0, 1}, {0, 2}, {0, 0}});
    EXPECT_EQ(threadParents(packet, replyFirst), (std::vector<std::uint32_t>{top, top, 0}));
}

TEST(MessageList, CellsAreTheFieldsCutAtTheirEndsAndTheMarksAsLetters) {
    MbbsPacket packet;
    MessageFile& file = load(packet, twoConferences());
    MessageRecord first = file.messageTables[0][0];
    first.subject.fill('S'); // no terminator: the field ends at its width
    file.messageTables[0].set(0, first);
    const ListRowKey key = listRowKey(0, 0);
    EXPECT_EQ(listCellText(packet, key, ListColumn::subject, 0), std::string(61, 'S'));
    EXPECT_EQ(listCellText(packet, key, ListColumn::from, 0), "/57 (ODA BRENNAN)");
    EXPECT_EQ(listCellText(packet, key, ListColumn::to, 0), "/-1 (ALL)");
    EXPECT_EQ(listCellText(packet, key, ListColumn::reference, 0), "4701");
    EXPECT_EQ(listCellText(packet, key, ListColumn::date, 0), "12/18/26");
    EXPECT_EQ(listCellText(packet, key, ListColumn::marks, 0), "N   ");
    EXPECT_EQ(listCellText(packet, key, ListColumn::marks, listMark::read), "    ");
    EXPECT_EQ(listCellText(packet, key, ListColumn::marks, 0x0F), " APB");
    // A key past the loaded records names nothing.
    EXPECT_EQ(listCellText(packet, listRowKey(0, 4), ListColumn::subject, 0), "");
    EXPECT_EQ(listCellText(packet, listRowKey(2, 0), ListColumn::subject, 0), "");
    file.messageCounts[1] = 9; // a count beyond the block
    EXPECT_EQ(listedMessages(packet, ListScope::conferenceOnShow, ListFilter::all, {}).size(), 3u);
}

TEST(MessageList, SortKeysOrderDatesByYearReferencesByNumberAndSubjectsByThread) {
    struct Case {
        const char* rule;
        ListColumn column;
        MessageRecord earlier;
        MessageRecord later;
    };
    const Case cases[] = {
        {"a later year, though an earlier month", ListColumn::date, record("a", "12/30/26"),
         record("a", "01/02/27")},
        {"the years before 80 are this century", ListColumn::date, record("a", "12/30/99"),
         record("a", "01/02/00")},
        {"999 before 1000", ListColumn::reference, record("a", "", "999"),
         record("a", "", "1000 (P)")},
        {"the reply mark does not count", ListColumn::subject, record("Re: Re: apples"),
         record("bananas")},
        {"a sender by name, not by number", ListColumn::from, sender("/57 (ANN)"),
         sender("/123 (BEN)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        MessageFile file;
        file.conferenceCount = 1;
        file.messageTables[0] = {c.earlier, c.later};
        file.messageCounts[0] = 2;
        MbbsPacket packet;
        load(packet, std::move(file));
        std::array<char, listSortScratch> first{};
        std::array<char, listSortScratch> second{};
        const std::string a(listSortKey(packet, listRowKey(0, 0), c.column, 0, first));
        const std::string b(listSortKey(packet, listRowKey(0, 1), c.column, 0, second));
        EXPECT_LT(a, b);
    }
    // A date of another shape sorts as written.
    MessageFile file;
    file.conferenceCount = 1;
    file.messageTables[0] = {record("a", "18.12.2026")};
    file.messageCounts[0] = 1;
    MbbsPacket packet;
    load(packet, std::move(file));
    std::array<char, listSortScratch> scratch{};
    EXPECT_EQ(listSortKey(packet, listRowKey(0, 0), ListColumn::date, 0, scratch), "18.12.2026");
}

} // namespace
} // namespace olv
