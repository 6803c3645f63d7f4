/*
 * Checks text kept in fixed-width character arrays: fieldText stops at the first zero or at the
 * width, while setFieldText cuts the value so that a zero always fits.
 */
#include "common/field_text.h"

#include <gtest/gtest.h>
#include <string>

namespace olv {
namespace {

TEST(FieldText, ReadsToTheTerminatorOrTheWholeWidth) {
    struct Case {
        const char* name;
        std::array<char, 4> field;
        std::string_view expected;
    };
    const Case cases[] = {
        {"empty", {'\0', 'x', 'y', 'z'}, ""},
        {"short", {'a', 'b', '\0', 'z'}, "ab"},
        {"fills all but the terminator", {'a', 'b', 'c', '\0'}, "abc"},
        // a stored field without a terminator is read to its width, no further
        {"no terminator", {'a', 'b', 'c', 'd'}, "abcd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fieldText(c.field), c.expected) << c.name;
    }
}

TEST(FieldText, WritesCutToTheWidthLessOneAndZeroFilled) {
    struct Case {
        std::string_view value;
        std::array<char, 4> expected;
    };
    const Case cases[] = {
        {"", {'\0', '\0', '\0', '\0'}},
        {"ab", {'a', 'b', '\0', '\0'}},
        {"abc", {'a', 'b', 'c', '\0'}},
        {"abcdef", {'a', 'b', 'c', '\0'}},
    };
    for (const Case& c : cases) {
        // Filled with letters first, so that a byte setFieldText failed to zero would show in the
        // comparison.
        std::array<char, 4> field = {'x', 'x', 'x', 'x'};
        setFieldText(field, c.value);
        EXPECT_EQ(field, c.expected) << c.value;
        // Width 4 keeps three characters: "abcdef" reads back as "abc", and shorter values come
        // back whole.
        EXPECT_EQ(fieldText(field), c.value.substr(0, 3)) << c.value;
    }
}

} // namespace
} // namespace olv
