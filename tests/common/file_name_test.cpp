/*
 * Checks that isPlainFileName refuses empty and dot names, separators of either kind and control
 * characters.
 */
#include "common/file_name.h"

#include <gtest/gtest.h>
#include <string>

namespace olv {
namespace {

TEST(PlainFileName, AcceptsOnlyANameThatStaysInItsDirectory) {
    struct Case {
        std::string name;
        bool plain;
    };
    // The name with an embedded zero needs its length of 5; built from the literal alone it would
    // end at "nul".
    const Case cases[] = {
        {"OLVTCFG.CFG", true},  {".hidden", true},     {"...", true},
        {"1..2.REP", true},     {"", false},           {".", false},
        {"..", false},          {"../OLVTCFG", false}, {"dir/name", false},
        {"dir\\name", false},   {"tab\tname", false},  {std::string("nul\0x", 5), false},
        {"del\x7fname", false}, {"caf\x82.CFG", true}, // a code-page letter is a letter
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
    }
}

} // namespace
} // namespace olv
