// Our own files: only a plain file is opened, nothing of another kind
// blocks or is written, a save never writes through a link, and a save
// killed half-way leaves no temporary file behind.
#include "common/own_file.h"
#include "common/replace_file.h"
#include "support/scratch_dir.h"
#include "support/wrong_kind.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace olv {
namespace {

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// instead of throwing.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, flushed and closed at the end of the statement, so the text is on
// disk when this returns.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A view without a copy: the text must outlive the call that uses the bytes.
std::span<const unsigned char> bytesOf(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// Each kind is tried with each flag set, writing and creating ones included, as the way a file is
// opened can decide whether the open waits.
TEST(OwnFiles, NothingButAPlainFileIsOpenedAndNoOpenBlocks) {
    const int flagSets[] = {O_RDONLY, O_RDWR | O_APPEND, O_WRONLY | O_APPEND, O_RDWR | O_CREAT};
    for (const test::WrongKindCase& wrong : test::wrongKinds()) {
        for (const int flags : flagSets) {
            SCOPED_TRACE(std::string(wrong.name) + ", flags " + std::to_string(flags));
            // A new directory for each pass, so nothing an earlier open did can affect the next
            // one.
            test::ScratchDir dir;
            const std::string path = dir.file("OLVTWORD.TXT");
            test::placeWrongKind(path, wrong.kind);
            const test::HangGuard guard("opening " + std::string(wrong.name));
            const OwnFile file = openOwnFile(path, flags);
            EXPECT_FALSE(file.open());
            ASSERT_TRUE(file.wrongKind());
            EXPECT_EQ(wrongKindText("OLVTWORD.TXT", file.type),
                      "OLVTWORD.TXT is " + std::string(wrong.told) + ", not a plain file");
        }
    }
}

// The link's target is a relative name and resolves in the link's own directory, so the test does
// not depend on the working directory.
TEST(OwnFiles, APlainFileOpensThroughALinkUnlessLinksAreRefused) {
    test::ScratchDir dir;
    writeText(dir.file("real"), "words\n");
    ASSERT_EQ(::symlink("real", dir.file("OLVTWORD.TXT").c_str()), 0);

    OwnFile followed = openOwnFile(dir.file("OLVTWORD.TXT"), O_RDONLY);
    ASSERT_TRUE(followed.open());
    char byte = 0;
    EXPECT_EQ(::read(followed.fd.get(), &byte, 1), 1) << "the descriptor reads blocking again";
    // The returned descriptor must not carry O_NONBLOCK, or later reads and writes could behave
    // differently from those on an ordinary open.
    EXPECT_EQ(::fcntl(followed.fd.get(), F_GETFL) & O_NONBLOCK, 0);

    // The third argument refuses links: the type reported is the link's own, although its target
    // is a plain file.
    const OwnFile refused = openOwnFile(dir.file("OLVTWORD.TXT"), O_RDWR, false);
    EXPECT_FALSE(refused.open());
    EXPECT_EQ(fileKindName(refused.type), "a symbolic link");

    // A missing file is a case apart from a wrong kind, so callers can tell the two.
    const OwnFile missing = openOwnFile(dir.file("none"), O_RDONLY);
    EXPECT_TRUE(missing.absent());
    EXPECT_FALSE(missing.wrongKind());
}

TEST(OwnFiles, ASaveReplacesALinkAndLeavesItsTargetUntouched) {
    test::ScratchDir dir;
    const std::string passwd = "root:x:0:0:root:/root:/bin/bash\nann:x:1000:1000::/home/ann:\n";
    writeText(dir.file("passwd-copy"), passwd);
    ASSERT_EQ(::symlink("passwd-copy", dir.file("OLVANTA.INI").c_str()), 0);

    ASSERT_TRUE(replaceFile(dir.file("OLVANTA.INI"), dir.path().string(), "OLVANTA.INI",
                            bytesOf("[Window]\nX=1\n")));
    struct stat status {};
    // lstat looks at the name itself; stat would follow a surviving link and report a plain file
    // in either case.
    ASSERT_EQ(::lstat(dir.file("OLVANTA.INI").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode)) << "the link itself became a plain file";
    EXPECT_EQ(contents(dir.file("OLVANTA.INI")), "[Window]\nX=1\n");
    EXPECT_EQ(contents(dir.file("passwd-copy")), passwd);
}

TEST(OwnFiles, ASaveOverAThingOfTheWrongKindIsRefusedAndLeavesIt) {
    for (const test::WrongKindCase& wrong : test::wrongKinds()) {
        SCOPED_TRACE(wrong.name);
        test::ScratchDir dir;
        const std::string path = dir.file("OLVT-BOARD.MRK");
        test::placeWrongKind(path, wrong.kind);
        const test::HangGuard guard("saving over " + std::string(wrong.name));
        const WriteResult result =
            replaceFile(path, dir.path().string(), "OLVT-BOARD.MRK", bytesOf("marks"));
        // The refusal is reported as EINVAL, and the loop below checks that no temporary file,
        // named with a leading dot and the target's name, stays behind.
        EXPECT_EQ(result.error, EINVAL);
        EXPECT_NE(wrongKindAt(path), 0u) << "still what it was";
        for (const std::string& name : dir.names()) {
            EXPECT_EQ(name.find(".OLVT-BOARD.MRK."), std::string::npos) << name;
        }
    }
}

TEST(OwnFiles, TheTemporaryFileHasNoNameWhileItIsWritten) {
    test::ScratchDir dir;
    const std::string target = dir.file("good.pdf");
    writeText(target, "old");
    std::set<std::string> seenWhileWriting;
    const WriteResult written =
        replaceFileWith(target, dir.path().string(), "good.pdf", [&](int fd) {
            // The directory is listed from inside the writing callback, while the new content is
            // still under way; only the old target may be visible then.
            seenWhileWriting = dir.names();
            return writeAll(fd, bytesOf("%PDF-new"));
        });
    ASSERT_TRUE(written);
    EXPECT_EQ(seenWhileWriting, std::set<std::string>{"good.pdf"})
        << "a kill here would leave no .good.pdf.XXXXXX";
    EXPECT_EQ(contents(target), "%PDF-new");
    EXPECT_EQ(dir.names(), std::set<std::string>{"good.pdf"});

    // A callback that returns false fails the save: its errno comes back as the result's error,
    // and the target keeps the content of the previous successful save.
    const WriteResult full = replaceFileWith(target, dir.path().string(), "good.pdf", [](int) {
        errno = ENOSPC;
        return false;
    });
    EXPECT_EQ(full.error, ENOSPC);
    EXPECT_EQ(contents(target), "%PDF-new");
    EXPECT_EQ(dir.names(), std::set<std::string>{"good.pdf"});
}

} // namespace
} // namespace olv
