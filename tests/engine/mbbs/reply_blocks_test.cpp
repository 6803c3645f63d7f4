// The reply file's blocks as their builders make them: byte strings from
// the inputs alone, no file and no engine state.
#include "common/field_text.h"
#include "engine/engine_test_support.h"
#include "engine/mbbs/reply_blocks.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace olv {
namespace {

using test::crlf;

// Compares the header, reply and new message builders with complete expected strings, so blanks,
// line order and line ends all count. Each table names the rule a case stands for, and that name
// is printed when the case fails. crlf ends every line it is given with CR LF, which lets a
// block's fixed lines be joined with the ones that vary. The dash line here closes both kinds of
// message block.
const std::string dashes = std::string(77, '-');

// Sets just the three fields the reply cases vary and leaves the rest of the record at its
// defaults.
MessageRecord answered(const std::string& subject, const std::string& from,
                       const std::string& reference) {
    MessageRecord record;
    setFieldText(record.subject, subject);
    setFieldText(record.from, from);
    setFieldText(record.reference, reference);
    return record;
}

TEST(ReplyBlocks, TheHeaderBlock) {
    // The blanks inside these values matter. The system operator's and the board's names are put
    // directly after the colon, so " Mara Quill" brings its own blank and "B" gives "BBSNAME:B".
    // The address is split at "(" into "/123" and "NIGHT OWL", without the blank before it or the
    // closing parenthesis.
    const BoardIdentity owl{"/123 (NIGHT OWL)", "   Harbour Lights BBS   ", " Mara Quill"};
    const std::string top = crlf({"SYSOPNAME: Mara Quill", "BBSNAME:   Harbour Lights BBS   ",
                                  "USERNAME: NIGHT OWL", "USERID: /123", "MSGBASE: 0"});
    struct Case {
        const char* rule;
        BoardIdentity identity;
        // Whether a value is present decides if the PSERNUM line is written; nullopt leaves it
        // out.
        std::optional<std::string> serial;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"six lines without the extended layout", owl, std::nullopt, top + crlf({"- - - - - -"})},
        {"the serial line before the spaced hyphens", owl, "7731-0426",
         top + crlf({"PSERNUM: 7731-0426", "- - - - - -"})},
        {"an extended layout without a serial value", owl, "",
         top + crlf({"PSERNUM: ", "- - - - - -"})},
        {"an address without \"(\": no name, the whole address as the identifier",
         {"/123 NIGHT OWL", "B", " S"},
         std::nullopt,
         crlf({"SYSOPNAME: S", "BBSNAME:B", "USERNAME: ", "USERID: /123 NIGHT OWL", "MSGBASE: 0",
               "- - - - - -"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replyHeaderBlock(c.identity, c.serial), c.expected) << c.rule;
    }
}

TEST(ReplyBlocks, AReplyBlock) {
    struct Case {
        const char* rule;
        MessageRecord record;
        BlockFlags flags;
        std::string text;
        std::string expected;
    };
    // Dropping "(R)" does not drop the blank after it: "  (R) Re: things" leaves " Re: things",
    // and with the blank of "SUBJ: " two blanks stand in the file. The addressee is cut at the
    // first blank, so "/57 (ODA BRENNAN)" becomes "/57". The text gets its own line end before the
    // dash line.
    const std::vector<Case> cases = {
        {"leading blanks and then \"(R)\" leave the subject; the sender to its first blank",
         answered("  (R) Re: things", "/57 (ODA BRENNAN)", "4702"),
         {},
         "ok",
         crlf({"SUBJ:  Re: things", "  TO: /57", "RECEIPT: N", "PRIVATE: N", "ORIGINAL REF#: 4702",
               "ok", dashes})},
        {"a private message's reference keeps its mark",
         answered("Your log", "/210 (TOMAS VELL)", "4704 (P)"),
         {},
         "",
         crlf({"SUBJ: Your log", "  TO: /210", "RECEIPT: N", "PRIVATE: N",
               "ORIGINAL REF#: 4704 (P)", "", dashes})},
        {"the marks as given",
         answered("s", "/1", "9"),
         {true, true},
         "x",
         crlf(
             {"SUBJ: s", "  TO: /1", "RECEIPT: Y", "PRIVATE: Y", "ORIGINAL REF#: 9", "x", dashes})},
        {"the text converted: TAB to four blanks, CR CR LF to CR LF",
         answered("s", "/1", "9"),
         {},
         "a\tb\r\r\nc",
         crlf({"SUBJ: s", "  TO: /1", "RECEIPT: N", "PRIVATE: N", "ORIGINAL REF#: 9", "a    b", "c",
               dashes})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replyBlock(c.record, c.flags, c.text), c.expected) << c.rule;
    }
}

TEST(ReplyBlocks, ANewMessageBlock) {
    struct Case {
        const char* rule;
        NewMessageFields fields;
        BlockFlags flags;
        std::string expected;
    };
    // The flags are given as receipt first, then private, so {true, false} yields "RECEIPT: Y" and
    // "PRIVATE: N". The reference is made from the conference letter alone: 'C' gives
    // "C0000000000", and a null character gives no reference.
    const std::vector<Case> cases = {
        {"the conference letter and ten zeros as the reference",
         {"Club meeting", "/57", 'C'},
         {true, false},
         crlf({"SUBJ: Club meeting", "  TO: /57", "RECEIPT: Y", "PRIVATE: N",
               "ORIGINAL REF#: C0000000000", "hi", dashes})},
        {"no letter: an empty reference",
         {"s", "/-1", '\0'},
         {},
         crlf({"SUBJ: s", "  TO: /-1", "RECEIPT: N", "PRIVATE: N", "ORIGINAL REF#: ", "hi",
               dashes})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(newMessageBlock(c.fields, c.flags, "hi"), c.expected) << c.rule;
    }
}

TEST(ReplyBlocks, ANewMessageIsKnownByItsReference) {
    // The length and every digit count: one letter followed by exactly ten zeros, the form
    // newMessageBlock writes. A near miss such as a last digit of 1 must be taken for an answered
    // message's reference.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"C0000000000", true},  // letter and ten zeros
        {"4701", false},        // an answered message's number
        {"C000000000", false},  // one zero short
        {"C0000000001", false}, // not all zeros
        {"", false},
    };
    for (const auto& [reference, isNew] : cases) {
        EXPECT_EQ(isNewMessageReference(reference), isNew) << reference;
    }
}

} // namespace
} // namespace olv
