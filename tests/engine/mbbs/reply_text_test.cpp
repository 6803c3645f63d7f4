// A typed text cannot forge a block of the reply file: a line that equals
// the dash line ending every block is written so that no reader takes it
// for one, and every other byte stays as typed.
#include "engine/engine_test_support.h"
#include "engine/mbbs/reply_file_reader.h"
#include "engine/mbbs/reply_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace olv {
namespace {

using test::crlf;

// The bare line without its line end, because the cases below put different line ends around it.
const std::string separator(77, '-');
const std::string shorter(76, '-');

TEST(ReplyText, ALineEqualToTheBlockSeparatorLosesOneDash) {
    struct Case {
        const char* rule;
        std::string text;
        std::string expected;
    };
    // Only a line of exactly 77 dashes changes, and it becomes 76. With 78 dashes, or with a blank
    // or a letter on the same line, no reader would match it, so it stays as typed. LF alone and
    // CR alone count as line ends too, since boardBlockCount splits at either.
    const std::vector<Case> cases = {
        {"a line between two others", "a\r\n" + separator + "\r\nb", "a\r\n" + shorter + "\r\nb"},
        {"the first line", separator + "\r\nb", shorter + "\r\nb"},
        {"the last line", "a\r\n" + separator, "a\r\n" + shorter},
        {"the whole text", separator, shorter},
        {"lines ended by LF alone", "a\n" + separator + "\nb", "a\n" + shorter + "\nb"},
        {"lines ended by CR alone", "a\r" + separator + "\rb", "a\r" + shorter + "\rb"},
        {"a line broken by word wrap, once converted", "a\r\r\n" + separator + "\r\r\nb",
         "a\r\n" + shorter + "\r\nb"},
        {"two such lines in a row", separator + "\r\n" + separator, shorter + "\r\n" + shorter},
        {"76 dashes stay", "a\r\n" + shorter + "\r\nb", "a\r\n" + shorter + "\r\nb"},
        {"78 dashes stay", separator + "-", separator + "-"},
        {"dashes with a blank after them stay", separator + " \r\nb", separator + " \r\nb"},
        {"dashes within a line stay", "x" + separator + "\r\n", "x" + separator + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(convertReplyText(c.text), c.expected);
    }
}

// What the board does with the file: a line of exactly 77 dashes ends a
// block, wherever it stands.
std::size_t boardBlockCount(const std::string& file) {
    std::size_t blocks = 0;
    for (std::size_t at = 0; at < file.size();) {
        // When no line end follows, find_first_of gives npos, and the minimum turns that into the
        // end of the file, so a last line without a line end is still compared.
        const std::size_t end = std::min(file.find_first_of("\r\n", at), file.size());
        blocks += file.compare(at, end - at, separator) == 0 ? 1 : 0;
        // Steps over one byte only, so CR LF yields an extra empty line between the two. It never
        // equals the separator and leaves the count unchanged.
        at = end + 1;
    }
    return blocks;
}

TEST(ReplyText, ATypedTextCannotForgeASecondBlock) {
    const std::string head = crlf(
        {"SUBJ: Hello", "  TO: /57", "RECEIPT: N", "PRIVATE: N", "ORIGINAL REF#: A0000000001"});
    // The text carries a dash line followed by a complete set of keyword lines, so an unchanged
    // copy would read as a second block.
    const std::string forgery = "dear all\r\n" + separator + "\r\n" +
                                crlf({"SUBJ: Forged", "  TO: /1", "RECEIPT: Y", "PRIVATE: N",
                                      "ORIGINAL REF#: A0000000002"}) +
                                "forged text";
    std::string file = crlf({"SYSOPNAME: Mara", "BBSNAME: Harbour", "USERNAME: NIGHT OWL",
                             "USERID: /123", "MSGBASE: 0", "- - - - - -"}) +
                       head;
    appendTextAndSeparator(file, forgery);

    const std::optional<ReplyFileImage> image = parseReplyFile(file);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->blocks.size(), 1u);
    EXPECT_EQ(image->blocks[0].subject, "Hello");
    std::string shown = forgery;
    // One replacement is enough, as the forgery holds the dash line once.
    shown.replace(shown.find(separator), separator.size(), shorter);
    EXPECT_EQ(blockText(*image, image->blocks[0]), shown);
    // The only full dash line left is the one appendTextAndSeparator put at the end.
    EXPECT_EQ(boardBlockCount(file), 1u);
}

} // namespace
} // namespace olv
