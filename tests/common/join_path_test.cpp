#include "common/join_path.h"

#include <gtest/gtest.h>

namespace olv {
namespace {

TEST(JoinPath, AddsOneSeparatorWithoutLookingAtTheDirectory) {
    struct Case {
        const char* directory;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/ann/olvt/INPUT", "MAIL.MSG", "/home/ann/olvt/INPUT/MAIL.MSG"},
        // a directory that already ends in the separator gets a second one
        {"/", "MAIL.MSG", "//MAIL.MSG"},
        {"WORKDIRS", "u*@?.ZI?", "WORKDIRS/u*@?.ZI?"},
        {"", "OLVTCFG.CFG", "/OLVTCFG.CFG"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joinPath(c.directory, c.name), c.expected) << c.directory << " + " << c.name;
    }
}

} // namespace
} // namespace olv
