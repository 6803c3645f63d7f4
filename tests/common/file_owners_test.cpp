/*
 * Checks that the owners of descriptors and streams give up their handle on a move or close, and
 * that closing an empty owner counts as success.
 */
#include "common/stdio_file.h"
#include "common/unique_fd.h"
#include "support/scratch_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>

namespace olv {
namespace {

TEST(FileOwners, AMovedDescriptorIsClosedOnceByItsLastOwner) {
    test::ScratchDir scratch;
    UniqueFd first(::open(scratch.file("a").c_str(), O_WRONLY | O_CREAT, 0644));
    ASSERT_TRUE(first.valid());
    // The number is kept apart because first no longer holds it after the move, and second no
    // longer after its close.
    const int fd = first.get();
    UniqueFd second(std::move(first));
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(second.get(), fd);
    EXPECT_TRUE(second.close());
    EXPECT_FALSE(second.valid());
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1); // closed
    EXPECT_TRUE(second.close());         // nothing left to close
}

TEST(FileOwners, ClosingAStreamReportsTheCloseAndEmptiesTheOwner) {
    test::ScratchDir scratch;
    StdioFile file = openStdioFile(scratch.file("b").c_str(), "wb");
    ASSERT_TRUE(file);
    EXPECT_TRUE(closeStdioFile(file));
    EXPECT_FALSE(file);
    EXPECT_TRUE(closeStdioFile(file));
    // The missing directory makes the open fail, which shows as an empty owner.
    EXPECT_FALSE(openStdioFile(scratch.file("missing/c").c_str(), "rb"));
}

} // namespace
} // namespace olv
