// The replies of a .REP: the bytes a board reads, and reading them back.
#include "engine/qwk/qwk_messages.h"
#include "engine/qwk/qwk_reply.h"

#include <gtest/gtest.h>
#include <string>

namespace olv::qwk {
namespace {

// Checks one encoded reply at fixed byte offsets, then sends replies through encodeReply and
// readReplies and compares the fields. The sample made here has short fields and a text that fits
// one record, so its layout can be worked out by hand; each test changes only what it is about.
QwkReply aReply() {
    QwkReply r;
    r.conference = 300;
    r.reference = 1234;
    r.to = "BOB";
    r.from = "ANN READER";
    r.subject = "Re: Ferry times";
    r.date = "01-02-27";
    r.time = "10:30";
    r.text = "Thanks.\r\nSee you.\n";
    return r;
}

std::string at(const std::vector<unsigned char>& b, std::size_t from, std::size_t n) {
    return {reinterpret_cast<const char*>(b.data()) + from, n};
}

TEST(QwkReply, WritesTheHeaderTheBoardReads) {
    QwkReply r = aReply();
    r.isPrivate = true;
    const std::vector<unsigned char> b = encodeReply(r);
    // The text takes 7 + 1 + 8 + 1 = 17 bytes, since each line end shrinks to one byte, and is
    // filled up with blanks to one record behind the header.
    ASSERT_EQ(b.size(), 2 * recordSize);
    EXPECT_EQ(b[0], '*');
    EXPECT_EQ(at(b, 1, 7), "300    "); // the conference in ASCII
    EXPECT_EQ(at(b, 8, 13), "01-02-2710:30");
    EXPECT_EQ(at(b, 21, 25), std::string("BOB") + std::string(22, ' '));
    EXPECT_EQ(at(b, 108, 8), "1234    ");
    EXPECT_EQ(at(b, 116, 6), "2     "); // header and one text record
    EXPECT_EQ(b[122], activeFlag);
    EXPECT_EQ(b[123] | (b[124] << 8), 300); // and in binary
    // CR LF and a bare LF both become the byte E3.
    EXPECT_EQ(at(b, 128, 20), "Thanks.\xE3See you.\xE3   ");
    EXPECT_EQ(at(replyFileStart("HARBOR"), 0, 8), "HARBOR  ");
}

TEST(QwkReply, RepliesReadBackAsWritten) {
    QwkReply longOne = aReply();
    longOne.conference = 7;
    longOne.reference = 0;
    // This name and the subject below have 42 characters each against fields of 25, so they come
    // back whole only if carried outside the header; the text must then return without them.
    longOne.to = "SOMEBODY WITH A NAME LONGER THAN THE FIELD";
    longOne.subject = "A subject that does not fit in twenty-five";
    longOne.text = std::string(300, 'x') + "\r\n";
    std::vector<unsigned char> file = replyFileStart("HARBOR");
    for (const QwkReply& r : {aReply(), longOne}) {
        const std::vector<unsigned char> b = encodeReply(r);
        file.insert(file.end(), b.begin(), b.end());
    }
    const ReplyRead read = readReplies(file, "HARBOR");
    EXPECT_TRUE(read.bbsIdMatches);
    EXPECT_EQ(read.damaged, 0u);
    ASSERT_EQ(read.replies.size(), 2u);
    EXPECT_EQ(read.replies[0].conference, 300);
    EXPECT_EQ(read.replies[0].reference, 1234u);
    // Not byte for byte: the bare LF comes back as CR LF.
    EXPECT_EQ(read.replies[0].text, "Thanks.\r\nSee you.\r\n");
    EXPECT_EQ(read.replies[1].to, longOne.to);
    EXPECT_EQ(read.replies[1].subject, longOne.subject);
    EXPECT_EQ(read.replies[1].text, longOne.text);
    // Another board's id is reported in the result, for the caller to act on.
    EXPECT_FALSE(readReplies(file, "OTHER").bbsIdMatches);
}

} // namespace
} // namespace olv::qwk
