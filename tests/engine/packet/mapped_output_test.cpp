// An empty file's first bytes reserved and mapped: what is written through
// the mapping is the file, and where the blocks or the mapping cannot be
// had, the file stays empty and the cause says whether to write it another
// way or to give up.
#include "common/unique_fd.h"
#include "engine/engine_test_support.h"
#include "engine/packet/file_size_limit.h"
#include "engine/packet/mapped_output.h"
#include "engine/packet/partial_file.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace olv {
namespace {

off_t sizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_size : -1;
}

TEST(MappedOutput, WritesTheFileThroughTheMappingOrLeavesItEmpty) {
    struct Case {
        const char* rule;
        int openFlags;
        std::size_t size;
        rlim_t mostFileSize;
        bool mapped;
        int error;
    };
    const std::vector<Case> cases = {
        {"a file open for reading and writing", O_RDWR, 10000, RLIM_INFINITY, true, 0},
        {"a file that cannot be mapped: written another way", O_WRONLY, 10000, RLIM_INFINITY, false,
         0},
        {"nothing to map", O_RDWR, 0, RLIM_INFINITY, false, 0},
        {"blocks refused past the file size limit", O_RDWR, 10000, 4096, false, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        test::ScratchDir scratch;
        const UniqueFd fd(
            ::open(scratch.file("OUT").c_str(), c.openFlags | O_CREAT | O_CLOEXEC, 0600));
        ASSERT_TRUE(fd.valid());
        int error = -1;
        {
            const test::FileSizeLimit limit(c.mostFileSize);
            std::optional<MappedOutput> out = MappedOutput::reserve(fd.get(), c.size, error);
            ASSERT_EQ(out.has_value(), c.mapped);
            if (out) {
                ASSERT_EQ(out->bytes().size(), c.size);
                for (std::size_t i = 0; i < c.size; ++i) {
                    out->bytes()[i] = static_cast<unsigned char>('a' + i % 26);
                }
            }
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(sizeOf(fd.get()), c.mapped ? static_cast<off_t>(c.size) : 0);
        if (c.mapped) {
            std::string pattern(c.size, '\0');
            for (std::size_t i = 0; i < c.size; ++i) {
                pattern[i] = static_cast<char>('a' + i % 26);
            }
            EXPECT_EQ(test::readFile(scratch.file("OUT")), pattern);
        }
    }
}

// The unpacker's own files are what gets mapped, so they must be open for
// reading too.
TEST(MappedOutput, MapsAFileWithoutANameOfTheUnpacker) {
    test::ScratchDir scratch;
    int error = 0;
    std::optional<PartialFile> file = PartialFile::createUnnamed(scratch.path().string(), error);
    if (!file) {
        GTEST_SKIP() << "no files without a name here";
    }
    EXPECT_TRUE(MappedOutput::reserve(file->fd(), 4096, error).has_value());
    EXPECT_EQ(error, 0);
}

} // namespace
} // namespace olv
