// The draft file: what it keeps comes back as it was, what is not a draft is
// refused, and a draft that is not a regular file is neither read nor
// removed, and never blocks.
#include "engine/engine_test_support.h"
#include "engine/reply_draft.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace olv {
namespace {

// Sends drafts through draftBytes and parseDraft in memory, then through saveDraft, loadDraft and
// removeDraft on disk. The format is a first line, lines of key and value, and a TEXT: line after
// which everything is text. The sample built here strains that: blanks at both ends of a value, a
// CR inside the subject, a byte beyond ASCII, and a text that repeats the format's own TEXT: and
// first line.
ReplyDraft replyDraft() {
    ReplyDraft draft;
    draft.messageFile = "HARBOUR.MSG";
    draft.board = "   Harbour Lights BBS   ";
    draft.reference = "4704 (P)";
    draft.subject = "  (R) Re: line\rbreak"; // a value with a line break stays on its line
    draft.to = "/57 (ODA BRENNAN)";
    draft.tagInserted = true;
    draft.text = "Dear Oda,\n\nTEXT:\nOLVANTA DRAFT 1\ncaf\x82";
    return draft;
}

TEST(ReplyDraft, WhatIsKeptComesBack) {
    ReplyDraft newMessage;
    newMessage.newMessage = true;
    newMessage.subject = "Club meeting";
    newMessage.to = "ALL";
    newMessage.conference = "C";
    newMessage.privateMark = true;
    newMessage.receipt = true;
    // A QWK packet's: conferences by number, and a reply names the answered
    // message's conference, as its numbers repeat from one to the next.
    ReplyDraft qwkMessage = newMessage;
    qwkMessage.conference = "1024";
    ReplyDraft qwkReply = replyDraft();
    qwkReply.answeredIn = "7";
    // The default ReplyDraft{} is among them: a draft with every field empty must still be written
    // in a form that parseDraft accepts.
    for (const ReplyDraft& draft : {replyDraft(), newMessage, ReplyDraft{}, qwkMessage, qwkReply}) {
        const std::optional<ReplyDraft> back = parseDraft(draftBytes(draft));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->messageFile, draft.messageFile);
        EXPECT_EQ(back->board, draft.board) << "blanks kept";
        EXPECT_EQ(back->newMessage, draft.newMessage);
        EXPECT_EQ(back->reference, draft.reference);
        EXPECT_EQ(back->to, draft.to);
        EXPECT_EQ(back->conference, draft.conference);
        EXPECT_EQ(back->answeredIn, draft.answeredIn);
        EXPECT_EQ(back->privateMark, draft.privateMark);
        EXPECT_EQ(back->receipt, draft.receipt);
        EXPECT_EQ(back->tagInserted, draft.tagInserted);
        EXPECT_EQ(back->text, draft.text) << "text lines that look like keys are text";
    }
    // The loop leaves the subject out because this one does not return unchanged: its CR would end
    // the line early, so it is stored as a blank.
    EXPECT_EQ(parseDraft(draftBytes(replyDraft()))->subject, "  (R) Re: line break");
}

// Drafts an earlier version wrote for the board load as they were, and are
// written again byte for byte.
TEST(ReplyDraft, EarlierDraftsLoadUnchanged) {
    struct Case {
        const char* file;
        bool newMessage;
        const char* reference;
        const char* to;
        const char* conference;
    };
    const Case cases[] = {
        {"NEWMSG.DRF", true, "", "/57", "C"},
        {"REPLY.DRF", false, "4701", "/57 (ODA BRENNAN)", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(OLV_FIXTURES_DIR) + "/engine/" + c.file;
        const std::optional<ReplyDraft> draft = loadDraft(path);
        ASSERT_TRUE(draft);
        EXPECT_EQ(draft->messageFile, "HARBOUR.MSG");
        EXPECT_EQ(draft->board, "Harbour Lights BBS");
        EXPECT_EQ(draft->newMessage, c.newMessage);
        EXPECT_EQ(draft->reference, c.reference);
        EXPECT_EQ(draft->to, c.to);
        EXPECT_EQ(draft->conference, c.conference);
        EXPECT_EQ(draft->answeredIn, "");
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // Saving must add nothing for fields these drafts do not use, such as the empty
        // answeredIn; an extra line would break the match.
        EXPECT_EQ(draftBytes(*draft), bytes);
    }
}

TEST(ReplyDraft, BytesThatAreNoDraftAreRefused) {
    const std::string whole = draftBytes(replyDraft());
    // The cut falls at the first "TEXT:", which is the key, as the one inside the sample's text
    // comes later. An unknown key refuses the whole draft instead of being skipped, so a key added
    // to the format makes new drafts unreadable to a parser that does not know it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"another file", "SYSOPNAME: Mara\r\n"},
        {"cut before its text", whole.substr(0, whole.find("TEXT:"))},
        {"an unknown key", "OLVANTA DRAFT 1\nCOLOUR: red\nTEXT:\nx"},
        {"a line without a value", "OLVANTA DRAFT 1\nFILE\nTEXT:\nx"},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_FALSE(parseDraft(bytes)) << what;
    }
}

TEST(ReplyDraft, SavedLoadedAndRemovedOnlyAsARegularFile) {
    test::ScratchDir dir;
    EXPECT_EQ(draftPath("OLVTCFG.CFG"), "OLVTCFG.DRF");
    // Directory and stem stay as they are, while the extension becomes .DRF in capitals even where
    // the configuration's own is in small letters.
    EXPECT_EQ(draftPath("/home/ann/olvt/harbour.cfg"), "/home/ann/olvt/harbour.DRF");
    const std::string path = dir.file("OLVTCFG.DRF");
    EXPECT_FALSE(loadDraft(path)) << "none yet";
    ASSERT_TRUE(saveDraft(path, replyDraft()));
    ASSERT_TRUE(loadDraft(path));
    EXPECT_EQ(loadDraft(path)->text, replyDraft().text);
    EXPECT_EQ(dir.names(), std::set<std::string>{"OLVTCFG.DRF"}) << "no temporary file left";
    removeDraft(path);
    EXPECT_TRUE(dir.names().empty());

    // Opening a FIFO for reading normally waits for a writer, and there is none here. If loadDraft
    // lost its guard against that, this test would hang instead of failing.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(loadDraft(path)) << "a FIFO is not read, and the open does not wait";
    removeDraft(path);
    EXPECT_TRUE(std::filesystem::is_fifo(path)) << "nor removed";
    // The test clears the FIFO itself, since removeDraft leaves it and the directory needs the
    // same path.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(loadDraft(path));
    // The directory is empty, so a plain std::filesystem::remove would delete it; removeDraft has
    // to look at the kind of file first.
    removeDraft(path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

} // namespace
} // namespace olv
