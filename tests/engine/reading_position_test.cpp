// The reading position over a packet of any format, through a reader of
// counts and texts held in memory: what is shown of a conference past
// 65,535 messages and what is counted to be told, the packed position
// keys, and Find by reading across more conferences than the board has.
#include "engine/counts_reader.h"
#include "engine/reading_position.h"
#include "engine/search/packet_search.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace olv {
namespace {

using test::CountsReader;

TEST(ReadingPosition, AConferenceShowsItsFirst65535MessagesAndTheRestAreCounted) {
    const CountsReader packet({3, 70000, 0, 65535});
    EXPECT_EQ(shownConferenceCount(packet), 4u);
    EXPECT_EQ(shownMessageCount(packet, 1), 65535u);
    EXPECT_EQ(shownMessageCount(packet, 3), 65535u);
    EXPECT_EQ(shownMessageCount(packet, 4), 0u) << "no such conference";
    EXPECT_EQ(messagesNotShown(packet), 70000u - 65535u);
    struct Case {
        ReadingPosition at;
        bool names;
    };
    const Case cases[] = {
        {{0, 2}, true},  {{0, 3}, false}, {{1, 65534}, true}, {{1, 65535}, false},
        {{2, 0}, false}, {{4, 0}, false}, {{3, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namesShownMessage(packet, c.at), c.names)
            << c.at.conference << "." << c.at.message;
    }
    EXPECT_EQ(positionOf(positionKey({39, 65534})), (ReadingPosition{39, 65534}));
    // Positions carry 16 bits of conference: one past 65,536 is told too.
    const CountsReader wide(std::vector<std::size_t>(mostShownConferences + 1, 2));
    EXPECT_EQ(shownConferenceCount(wide), mostShownConferences);
    EXPECT_EQ(shownMessageCount(wide, mostShownConferences), 0u);
    EXPECT_EQ(messagesNotShown(wide), 2u);
    EXPECT_EQ(packet.field(1, 69999, MessageField::subject), "1.69999");
    EXPECT_EQ(packet.field(0, 3, MessageField::subject), "") << "past the conference's end";
    EXPECT_EQ(packet.field(4, 0, MessageField::from), "") << "past the last conference";
}

// From conference 38 of 40: the scope of its own conference wraps within
// it; every conference goes on through 39 and round to the earlier ones.
TEST(ReadingPosition, FindByReadingWalksEveryConferenceOfAnyFormat) {
    std::vector<std::string> texts(40, "plain\r\n");
    texts[2] = "The LIGHTHOUSE\r\nis lit\r\n";
    texts[39] = "lighthouse keeper\r\n";
    CountsReader packet(std::vector<std::size_t>(40, 2), texts);
    packet.show(38, 1);
    const FindRequest every{"lighthouse", allFindFields, false, FindScope::allConferences};
    std::optional<FindMatch> match = findByReading(packet, every, FindStart::atMessageOnShow);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->conference, 39);
    EXPECT_EQ(match->message, 0);
    EXPECT_EQ(match->field, FindField::text);
    EXPECT_EQ(match->textOffset, 0u);

    packet.show(39, 1);
    match = findByReading(packet, every, FindStart::atMessageOnShow);
    ASSERT_TRUE(match) << "round to the earlier conferences";
    EXPECT_EQ(match->conference, 2);
    EXPECT_EQ(match->textOffset, 4u);

    packet.show(38, 0);
    FindRequest own = every;
    own.scope = FindScope::conference;
    EXPECT_FALSE(findByReading(packet, own, FindStart::atMessageOnShow));
    own.text = "38.0";
    match = findByReading(packet, own, FindStart::afterMessageOnShow);
    ASSERT_TRUE(match) << "the message on show comes last";
    EXPECT_EQ(match->message, 0);
    EXPECT_EQ(match->field, FindField::subject);

    packet.show(40, 0);
    EXPECT_FALSE(findByReading(packet, every, FindStart::atMessageOnShow))
        << "a position that names no message";
}

TEST(ReadingPosition, AKeptTextHasLfLineEnds) {
    CountsReader packet({1}, {"one\r\ntwo\r\n"});
    EXPECT_EQ(packet.readKeptText(0, 0), "one\ntwo\n");
}

} // namespace
} // namespace olv
