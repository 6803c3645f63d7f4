// Profiles: values written are read back by a later open of the same file,
// numbers are read strictly, a removed key gives the default, long values
// are cut at the buffer, and a file that is not a profile opens empty.
#include "platform/pm.h"
#include "support/scratch_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// The tests write through one profile handle, close it and read through another, or read with a
// handle that was never opened. Strings are read by this helper, which offers a buffer of a chosen
// size, gives "none" as the default and checks that the returned count is the text's length plus
// its zero. The file itself is looked at only after the profile is closed.
std::string queried(HINI hini, PCSZ app, PCSZ key, ULONG bufferMax = 64) {
    std::string buffer(bufferMax, '\0');
    const ULONG n = PrfQueryProfileString(hini, app, key, "none", buffer.data(), bufferMax);
    EXPECT_EQ(n, buffer.find('\0') + 1) << "the count includes the terminating zero";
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
    EXPECT_TRUE(PrfWriteProfileString(hini, "Note", "Caf\x82", "na\x8Bve, really"));
    EXPECT_TRUE(PrfWriteProfileString(hini, "Window", "Gone", "1"));
    // A null value removes the key that the line above has just written.
    EXPECT_TRUE(PrfWriteProfileString(hini, "Window", "Gone", nullptr));
    PrfCloseProfile(hini);

    hini = PrfOpenProfile(0, path.c_str());
    struct Row {
        const char* rule;
        PCSZ app;
        PCSZ key;
        LONG number;
        std::string text;
    };
    // The number asked for has the default 7, which no row stores. A 7 therefore shows that the
    // text was refused as a whole: "2x" does not read as 2, nor "10.DejaVu Sans Mono" as 10.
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
    // Five bytes hold four characters and the zero, so the count is 5.
    EXPECT_EQ(queried(hini, "Font", "Text", 5), "10.D") << "cut at the buffer, with its zero";
    PrfCloseProfile(hini);
    EXPECT_EQ(dir.names(), std::set<std::string>{"TEST.INI"}) << "no temporary file is left";
}

TEST(Profile, AFileThatIsNoProfileOpensEmptyAndIsReplacedByTheFirstWrite) {
    olv::test::ScratchDir dir;
    const std::string path = dir.file("TEST.INI");
    // The first header lacks its bracket and control bytes follow. "[Old]" is well formed, yet its
    // key must not be found either: the file is refused whole, not line by line.
    std::ofstream(path, std::ios::binary)
        << std::string("[Window\nWidth=640\n\x01\x02[Old]\nA=1\n");
    HINI hini = PrfOpenProfile(0, path.c_str());
    EXPECT_EQ(PrfQueryProfileInt(hini, "Window", "Width", 7), 7);
    EXPECT_EQ(PrfQueryProfileInt(hini, "Old", "A", 7), 7);
    EXPECT_TRUE(PrfWriteProfileString(hini, "Window", "Height", "480"));
    PrfCloseProfile(hini);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Nothing of the old content survives, neither Width nor the Old section.
    EXPECT_EQ(bytes, "[Window]\nHeight=480\n");
}

TEST(Profile, AnUnknownHandleAnswersWithTheDefaults) {
    // The "x" makes it visible that the default was really copied in.
    char buffer[8] = "x";
    // One character and the zero make 2.
    EXPECT_EQ(PrfQueryProfileString(999, "A", "B", "d", buffer, sizeof buffer), 2u);
    EXPECT_STREQ(buffer, "d");
    EXPECT_EQ(PrfQueryProfileInt(999, "A", "B", 5), 5);
    EXPECT_FALSE(PrfWriteProfileString(999, "A", "B", "1"));
    EXPECT_FALSE(PrfCloseProfile(999));
}

} // namespace
