// Profiles: values written are read back by a later open of the same file,
// numbers are read strictly, a removed key gives the default, long values
// are cut at the buffer, a file that is not a profile opens empty, and a
// thing of the wrong kind, a link or a lock never costs a value or a hang.
#include "platform/pm.h"
#include "support/scratch_dir.h"
#include "support/wrong_kind.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Asks with "none" as the default and checks the returned count before handing back the text, so
// each caller tests the count too. A stored "640" must give 4: three characters and the zero.
// bufferMax is both the size of the buffer and the limit passed on, so a small value tests the
// cutting of long values.
std::string queried(HINI hini, PCSZ app, PCSZ key, ULONG bufferMax = 64) {
    std::string buffer(bufferMax, '\0');
    const ULONG n = PrfQueryProfileString(hini, app, key, "none", buffer.data(), bufferMax);
    EXPECT_EQ(n, buffer.find('\0') + 1) << "the count includes the terminating zero";
    // Going through c_str() drops the zero padding behind the text; returning the buffer itself
    // would give a string of bufferMax characters that equals no expected text.
    return buffer.c_str();
}

TEST(Profile, WrittenValuesComeBackAtTheNextOpen) {
    olv::test::ScratchDir dir;
    const std::string path = dir.file("TEST.INI");
    HINI hini = PrfOpenProfile(0, path.c_str());
    ASSERT_NE(hini, 0u);
    EXPECT_TRUE(PrfWriteProfileString(hini, "Window", "Width", "640"));
    EXPECT_TRUE(PrfWriteProfileString(hini, "Window", "X", "-12"));
    EXPECT_TRUE(PrfWriteProfileString(hini, "Font", "Text", "10.DejaVu Sans Mono"));
    EXPECT_TRUE(PrfWriteProfileString(hini, "Font", "Zoom", "2x"));
    // Each hex escape ends at the first character that is no hex digit, here the closing quote and
    // the "v", so each one stands for a single CP437 byte.
    EXPECT_TRUE(PrfWriteProfileString(hini, "Note", "Caf\x82", "na\x8Bve, really"));
    EXPECT_TRUE(PrfWriteProfileString(hini, "Window", "Gone", "1"));
    // A null value removes the key instead of storing an empty text; the "Gone" row below then
    // expects the defaults.
    EXPECT_TRUE(PrfWriteProfileString(hini, "Window", "Gone", nullptr));
    PrfCloseProfile(hini);

    // The rows are read through a fresh handle, so they test what reached the file and not what
    // the first handle remembered.
    hini = PrfOpenProfile(0, path.c_str());
    // number is the expected answer to an integer query whose default is 7. No stored value is 7,
    // so a 7 in a row means that the default was used. In the same way "none" in text is the
    // default that queried() passes.
    struct Row {
        const char* rule;
        PCSZ app;
        PCSZ key;
        LONG number;
        std::string text;
    };
    const Row rows[] = {
        {"a whole number", "Window", "Width", 640, "640"},
        {"a negative number", "Window", "X", -12, "-12"},
        {"a text is no number", "Font", "Text", 7, "10.DejaVu Sans Mono"},
        {"trailing letters make no number", "Font", "Zoom", 7, "2x"},
        {"CP437 keys and values, commas kept", "Note", "Caf\x82", 7, "na\x8Bve, really"},
        {"a removed key gives the default", "Window", "Gone", 7, "none"},
        {"a missing application gives the default", "Nowhere", "Width", 7, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        EXPECT_EQ(PrfQueryProfileInt(hini, row.app, row.key, 7), row.number);
        EXPECT_EQ(queried(hini, row.app, row.key), row.text);
    }
    // Five bytes hold four characters and the zero: "10.DejaVu Sans Mono" comes back as "10.D"
    // with a count of 5.
    EXPECT_EQ(queried(hini, "Font", "Text", 5), "10.D") << "cut at the buffer, with its zero";
    PrfCloseProfile(hini);
    // The whole set of names is compared, so a lock file left beside the profile would fail this
    // as well.
    EXPECT_EQ(dir.names(), std::set<std::string>{"TEST.INI"}) << "no temporary file is left";
}

TEST(Profile, AFileThatIsNoProfileOpensEmptyAndIsReplacedByTheFirstWrite) {
    olv::test::ScratchDir dir;
    const std::string path = dir.file("TEST.INI");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the profile is opened. The first header lacks its bracket and control bytes
    // stand before the second, yet "A=1" looks well formed: the test wants it refused along with
    // the rest.
    std::ofstream(path, std::ios::binary)
        << std::string("[Window\nWidth=640\n\x01\x02[Old]\nA=1\n");
    HINI hini = PrfOpenProfile(0, path.c_str());
    EXPECT_EQ(PrfQueryProfileInt(hini, "Window", "Width", 7), 7);
    EXPECT_EQ(PrfQueryProfileInt(hini, "Old", "A", 7), 7);
    EXPECT_TRUE(PrfWriteProfileString(hini, "Window", "Height", "480"));
    PrfCloseProfile(hini);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The exact bytes are compared to show that nothing of the old content survives the first
    // write, and to pin the written form: a header line, then key=value, each ended by a single
    // newline.
    EXPECT_EQ(bytes, "[Window]\nHeight=480\n");
}

// No profile is opened here, so 999 belongs to none. Queries still have to fill in the default,
// while writing and closing report failure.
TEST(Profile, AnUnknownHandleAnswersWithTheDefaults) {
    // Starts as "x" so that the "d" found later must have been copied in by the query. The count
    // of 2 is that letter and its zero.
    char buffer[8] = "x";
    EXPECT_EQ(PrfQueryProfileString(999, "A", "B", "d", buffer, sizeof buffer), 2u);
    EXPECT_STREQ(buffer, "d");
    EXPECT_EQ(PrfQueryProfileInt(999, "A", "B", 5), 5);
    EXPECT_FALSE(PrfWriteProfileString(999, "A", "B", "1"));
    EXPECT_FALSE(PrfCloseProfile(999));
}

} // namespace

namespace {

// Reads the file byte for byte. One that can't be opened gives an empty string, so a missing file
// shows up as a failed comparison in the caller.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Profile, AThingOfTheWrongKindIsNeitherReadNorWrittenAndNothingBlocks) {
    for (const olv::test::WrongKindCase& wrong : olv::test::wrongKinds()) {
        SCOPED_TRACE(wrong.name);
        // Each kind gets its own directory, so nothing placed or written for one case is there for
        // the next.
        olv::test::ScratchDir dir;
        const std::string path = dir.file("OLVANTA.INI");
        olv::test::placeWrongKind(path, wrong.kind);
        // Lives to the end of the loop body and so spans the open, the queries, the writing and
        // the close.
        const olv::test::HangGuard guard("a profile at " + std::string(wrong.name));
        HINI hini = PrfOpenProfile(0, path.c_str());
        ULONG type = 0;
        EXPECT_EQ(PrfQueryProfileError(hini, &type), EINVAL);
        EXPECT_NE(type, 0u);
        EXPECT_EQ(PrfQueryProfileInt(hini, "Window", "X", 7), 7);
        // A refused write has two effects to check: FALSE with EINVAL for the file, and the new
        // value in memory, so the next query gives 12 instead of the default 7.
        EXPECT_FALSE(PrfWriteProfileString(hini, "Window", "X", "12"));
        EXPECT_EQ(PrfQueryProfileError(hini, &type), EINVAL);
        EXPECT_EQ(PrfQueryProfileInt(hini, "Window", "X", 7), 12) << "kept in memory";
        PrfCloseProfile(hini);
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_FALSE(S_ISREG(status.st_mode)) << "still what it was";
    }
}

TEST(Profile, ALinkIsReadThenReplacedAndItsTargetIsLeftAsItWas) {
    olv::test::ScratchDir dir;
    const std::string passwd = "root:x:0:0:root:/root:/bin/bash\n[Window]\nX=5\n";
    std::ofstream(dir.file("passwd")) << passwd;
    // The target is relative and resolves from the link's own directory, so it means the scratch
    // file "passwd" written above.
    ASSERT_EQ(::symlink("passwd", dir.file("OLVANTA.INI").c_str()), 0);
    HINI hini = PrfOpenProfile(0, dir.file("OLVANTA.INI").c_str());
    EXPECT_EQ(PrfQueryProfileInt(hini, "Window", "X", 7), 5) << "read through the link";
    EXPECT_TRUE(PrfWriteProfileString(hini, "Window", "Y", "9"));
    PrfCloseProfile(hini);
    struct stat status {};
    // lstat looks at the name itself. stat would follow a link to the regular file behind it and
    // pass even if the link had not been replaced.
    ASSERT_EQ(::lstat(dir.file("OLVANTA.INI").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(fileText(dir.file("passwd")), passwd);
    EXPECT_NE(fileText(dir.file("OLVANTA.INI")).find("Y=9"), std::string::npos);
}

TEST(Profile, LeftoverLockFilesCostNothingAndAHeldLockIsWaitedOnOnlyAMoment) {
    olv::test::ScratchDir dir;
    const std::string path = dir.file("OLVANTA.INI");
    // The same handle stays open through all the stages below, while the thing at the ".lock" name
    // changes from a directory to a garbage file.
    ASSERT_EQ(::mkdir((path + ".lock").c_str(), 0755), 0);
    std::ofstream(path) << "[Window]\nX=1\n";
    HINI hini = PrfOpenProfile(0, path.c_str());
    {
        const olv::test::HangGuard guard("a directory named OLVANTA.INI.lock");
        EXPECT_TRUE(PrfWriteProfileString(hini, "Window", "X", "2"));
    }
    // rmdir succeeds only on an empty directory, so this also shows that the write left nothing
    // inside.
    ASSERT_EQ(::rmdir((path + ".lock").c_str()), 0);
    std::ofstream(path + ".lock") << "garbage\x01 not a lock";
    {
        const olv::test::HangGuard guard("a garbage OLVANTA.INI.lock");
        EXPECT_TRUE(PrfWriteProfileString(hini, "Window", "X", "3"));
    }

    // Another program holds the file's lock: the write is refused, kept,
    // and saved with the next one once the lock is gone.
    const int holder = ::open(path.c_str(), O_RDONLY);
    // A flock belongs to the open file description, so this separate open conflicts with the
    // profile's own locking even within one process. The lock is on the profile itself, not on the
    // ".lock" name.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    {
        const olv::test::HangGuard guard("a held lock");
        EXPECT_FALSE(PrfWriteProfileString(hini, "Window", "Y", "4"));
        EXPECT_EQ(PrfQueryProfileError(hini, nullptr), EWOULDBLOCK);
    }
    ::close(holder);
    // Closing the holder released the lock. This write names only Width, but must also save the
    // Y=4 refused before.
    EXPECT_TRUE(PrfWriteProfileString(hini, "Window", "Width", "5"));
    PrfCloseProfile(hini);
    // Reopened to read from the file; the default 0 differs from the three expected values, so a
    // lost one can't pass.
    hini = PrfOpenProfile(0, path.c_str());
    EXPECT_EQ(PrfQueryProfileInt(hini, "Window", "X", 0), 3);
    EXPECT_EQ(PrfQueryProfileInt(hini, "Window", "Y", 0), 4);
    EXPECT_EQ(PrfQueryProfileInt(hini, "Window", "Width", 0), 5);
    PrfCloseProfile(hini);
}

// Both handles are opened before anything is written, so neither has seen the other's values. If a
// write saved only its own handle's values, the second would drop X and the third would drop Zoom;
// each has to merge with what the file holds by then.
TEST(Profile, TwoHoldersOfOneFileKeepEachOthersValues) {
    olv::test::ScratchDir dir;
    const std::string path = dir.file("OLVANTA.INI");
    HINI first = PrfOpenProfile(0, path.c_str());
    HINI second = PrfOpenProfile(0, path.c_str());
    EXPECT_TRUE(PrfWriteProfileString(first, "Window", "X", "1"));
    EXPECT_TRUE(PrfWriteProfileString(second, "Font", "Zoom", "2"));
    EXPECT_TRUE(PrfWriteProfileString(first, "Window", "Y", "3"));
    PrfCloseProfile(first);
    PrfCloseProfile(second);
    HINI again = PrfOpenProfile(0, path.c_str());
    EXPECT_EQ(PrfQueryProfileInt(again, "Window", "X", 0), 1);
    EXPECT_EQ(PrfQueryProfileInt(again, "Font", "Zoom", 0), 2);
    EXPECT_EQ(PrfQueryProfileInt(again, "Window", "Y", 0), 3);
    PrfCloseProfile(again);
}

} // namespace
