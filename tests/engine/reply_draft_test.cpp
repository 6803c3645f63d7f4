// The draft file: what it keeps comes back as it was, what is not a draft is
// refused, and a draft that is not a regular file is neither read nor
// removed, and never blocks.
#include "engine/reply_draft.h"
#include "engine/engine_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace olv {
namespace {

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
    newMessage.conference = 'C';
    newMessage.privateMark = true;
    newMessage.receipt = true;
    for (const ReplyDraft& draft : {replyDraft(), newMessage, ReplyDraft{}}) {
        const std::optional<ReplyDraft> back = parseDraft(draftBytes(draft));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->messageFile, draft.messageFile);
        EXPECT_EQ(back->board, draft.board) << "blanks kept";
        EXPECT_EQ(back->newMessage, draft.newMessage);
        EXPECT_EQ(back->reference, draft.reference);
        EXPECT_EQ(back->to, draft.to);
        EXPECT_EQ(back->conference, draft.conference);
        EXPECT_EQ(back->privateMark, draft.privateMark);
        EXPECT_EQ(back->receipt, draft.receipt);
        EXPECT_EQ(back->tagInserted, draft.tagInserted);
        EXPECT_EQ(back->text, draft.text) << "text lines that look like keys are text";
    }
    EXPECT_EQ(parseDraft(draftBytes(replyDraft()))->subject, "  (R) Re: line break");
}

TEST(ReplyDraft, BytesThatAreNoDraftAreRefused) {
    const std::string whole = draftBytes(replyDraft());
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
    EXPECT_EQ(draftPath("/home/ann/olvt/harbour.cfg"), "/home/ann/olvt/harbour.DRF");
    const std::string path = dir.file("OLVTCFG.DRF");
    EXPECT_FALSE(loadDraft(path)) << "none yet";
    ASSERT_TRUE(saveDraft(path, replyDraft()));
    ASSERT_TRUE(loadDraft(path));
    EXPECT_EQ(loadDraft(path)->text, replyDraft().text);
    EXPECT_EQ(dir.names(), std::set<std::string>{"OLVTCFG.DRF"}) << "no temporary file left";
    removeDraft(path);
    EXPECT_TRUE(dir.names().empty());

    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(loadDraft(path)) << "a FIFO is not read, and the open does not wait";
    removeDraft(path);
    EXPECT_TRUE(std::filesystem::is_fifo(path)) << "nor removed";
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(loadDraft(path));
    removeDraft(path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

} // namespace
} // namespace olv
