// The record rules: values after ":" or from ">", the cuts of from, to and
// date, the reference with its private mark, and the field widths.
#include "common/field_text.h"
#include "engine/mbbs/message_records.h"

#include <gtest/gtest.h>
#include <vector>

namespace olv {
namespace {

// The five lines have a fixed order: subject, from, to, date, reference. A line's place decides
// which field it fills, not the word it begins with.
struct RecordCase {
    const char* rule;
    HeaderLines lines;
    std::string subject, from, to, date, reference;
};

// The base of most cases, which replace single lines by index, so the order matters here too. The
// lines end in "\n", which must not show up in a value.
const HeaderLines usual = {"Subject: Antenna tuner\n", "From: /88 (LIESL ARKWRIGHT)\n",
                           "To: /-1 (ALL)\n", "Date: 12/17/26 20:30\n", "Ref: Msg# 5120\n"};

// Changes a copy and leaves the shared lines alone, so calls can be nested to replace several
// lines.
HeaderLines with(HeaderLines lines, std::size_t at, std::string line) {
    lines[at] = std::move(line);
    return lines;
}

TEST(MessageRecord, FillsEachFieldByItsRule) {
    const std::string tuner = "Antenna tuner", liesl = "/88 (LIESL ARKWRIGHT)";
    const std::string all = "/-1 (ALL)", date = "12/17/26";
    // In "Subject: Re: tuner" the first ":" is at index 7, so the value starts at index 9 and
    // keeps its own ":". The date ends at its first blank, which drops the time. For the
    // reference, "Msg# 5120" gives "5120" after the "#" and one more character are skipped. " (P)"
    // is added when the fifth line has no ":", and also when the number is found only by way of
    // the ">": in "> Msg# 4716 : note" the value after the ":" has no "#". The long subject keeps
    // 60 of 100 characters, the long reference 19 of 30.
    const std::vector<RecordCase> cases = {
        {"the usual five lines", usual, tuner, liesl, all, date, "5120"},
        {"from and to are cut right after their first \")\"",
         with(with(usual, 1, "From: /123 (NIGHT OWL) and more text\n"), 2,
              "To: /5 (ANN) (again)\n"),
         tuner, "/123 (NIGHT OWL)", "/5 (ANN)", date, "5120"},
        {"a value without \")\" is kept whole", with(usual, 1, "From: SYSTEM\n"), tuner, "SYSTEM",
         all, date, "5120"},
        {"the value starts two characters after the first \":\"",
         with(usual, 0, "Subject: Re: tuner\n"), "Re: tuner", liesl, all, date, "5120"},
        {"without \":\" the value starts at the first \">\"", with(usual, 0, "Subject > tuner\n"),
         "> tuner", liesl, all, date, "5120"},
        {"a line with neither gives an empty value", with(usual, 0, "no marker at all\n"), "",
         liesl, all, date, "5120"},
        {"a \":\" at the line end gives an empty value", with(usual, 0, "Subject:\n"), "", liesl,
         all, date, "5120"},
        {"a date without a blank is kept whole", with(usual, 3, "Date: 12/17/26\n"), tuner, liesl,
         all, date, "5120"},
        {"the reference skips the \"#\" and one character, and stops at a blank",
         with(usual, 4, "Ref: Msg#:4711 more\n"), tuner, liesl, all, date, "4711"},
        {"a fifth line without \":\" is private", with(usual, 4, "Ref> Msg# 4716\n"), tuner, liesl,
         all, date, "4716 (P)"},
        {"no \"#\" in the value: the \"#\" after the first \">\" counts, and marks it private",
         with(usual, 4, "> Msg# 4716 : note\n"), tuner, liesl, all, date, "4716 (P)"},
        {"no \"#\" anywhere gives no reference", with(usual, 4, "Ref: 4711\n"), tuner, liesl, all,
         date, ""},
        {"a \"#\" at the line end gives no reference", with(usual, 4, "Ref: #\n"), tuner, liesl,
         all, date, ""},
        {"values are cut to their field's width less one",
         with(with(usual, 0, "Subject: " + std::string(100, 's') + "\n"), 4,
              "Ref: # " + std::string(30, '7') + "\n"),
         std::string(60, 's'), liesl, all, date, std::string(19, '7')},
        {"missing lines give empty fields",
         {"Subject: only\n", "", "", "", ""},
         "only",
         "",
         "",
         "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // A new record for each case, so no field can pass with text left over from the case
        // before.
        MessageRecord record;
        fillMessageRecord(record, c.lines);
        EXPECT_EQ(fieldText(record.subject), c.subject);
        EXPECT_EQ(fieldText(record.from), c.from);
        EXPECT_EQ(fieldText(record.to), c.to);
        EXPECT_EQ(fieldText(record.date), c.date);
        EXPECT_EQ(fieldText(record.reference), c.reference);
    }
}

} // namespace
} // namespace olv
