// CONTROL.DAT: the values a board writes, and hostile files of every size.
#include "engine/qwk/qwk_control.h"

#include <gtest/gtest.h>
#include <string>

namespace olv::qwk {
namespace {

std::string controlWith(std::string_view idLine, std::string_view lastConference,
                        std::string_view pairs) {
    return std::string("Harbour Lights BBS\r\nPort Town\r\n555-0100\r\nMary Sysop\r\n") +
           std::string(idLine) + "\r\n01-02-2027,10:30:00\r\nANN READER\r\n\r\n0\r\n42\r\n" +
           std::string(lastConference) + "\r\n" + std::string(pairs);
}

TEST(QwkControl, ReadsTheBoardTheUserAndTheConferences) {
    const ControlRead read = readControl(controlWith(
        "4242,harbor", "2",
        "0\r\nMain Board\r\n7\r\nFerries\r\n300\r\nLong Name\r\nHELLO\r\nNEWS\r\nBYE\r\n"));
    ASSERT_EQ(read.status, ControlStatus::ok);
    EXPECT_EQ(read.control.boardName, "Harbour Lights BBS");
    EXPECT_EQ(read.control.sysop, "Mary Sysop");
    EXPECT_EQ(read.control.bbsId, "HARBOR");
    EXPECT_EQ(read.control.userName, "ANN READER");
    EXPECT_EQ(read.control.messageCount, 42u);
    ASSERT_EQ(read.control.conferences.size(), 3u);
    EXPECT_EQ(read.control.conferences[2].number, 300);
    EXPECT_EQ(read.control.conferences[2].name, "Long Name");
    EXPECT_EQ(read.control.newsFile, "NEWS");
}

TEST(QwkControl, RefusesWhatCannotNameTheBoardOrItsConferences) {
    struct Case {
        const char* rule;
        std::string bytes;
        ControlStatus status;
    };
    const Case cases[] = {
        {"the head ends before the conference count", "Board\r\nPlace\r\n",
         ControlStatus::tooShort},
        {"no comma before the BBSID", controlWith("4242 HARBOR", "0", ""), ControlStatus::badBbsId},
        // The BBSID names the .REP and its .MSG: nothing that could be a path.
        {"a BBSID that is a path", controlWith("4242,../ETC", "0", ""), ControlStatus::badBbsId},
        {"a BBSID past eight characters", controlWith("1,ABCDEFGHI", "0", ""),
         ControlStatus::badBbsId},
        {"an empty BBSID", controlWith("1,", "0", ""), ControlStatus::badBbsId},
        {"a conference count that is no number", controlWith("1,B", "many", ""),
         ControlStatus::badConferenceCount},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readControl(c.bytes).status, c.status) << c.rule;
    }
}

TEST(QwkControl, TakesOnlyTheDeclaredConferencesOnceEachFromAnyLengthOfFile) {
    // A million lines after a count of 3 (four conferences): only four pairs
    // are read, a bad number and a repeat are dropped.
    std::string pairs = "1\r\nOne\r\nx\r\nBad\r\n1\r\nAgain\r\n70000\r\nToo Big\r\n";
    for (int i = 0; i < 1000000; ++i) {
        pairs += "5\r\n";
    }
    const ControlRead read = readControl(controlWith("1,B", "3", pairs));
    ASSERT_EQ(read.status, ControlStatus::ok);
    ASSERT_EQ(read.control.conferences.size(), 1u);
    EXPECT_EQ(read.control.conferences[0].name, "One");
    EXPECT_EQ(read.droppedConferences, 3u);

    // A count of 4,294,967,295 with two pairs present reads the two.
    const ControlRead huge = readControl(controlWith("1,B", "4294967295", "1\r\nA\r\n2\nB\n"));
    ASSERT_EQ(huge.status, ControlStatus::ok);
    EXPECT_EQ(huge.control.conferences.size(), 2u);
}

} // namespace
} // namespace olv::qwk
