// Loading, creating, converting and saving configuration files.
#include "common/field_text.h"
#include "config/config_file.h"
#include "config/config_image.h"
#include "config/entry_list.h"
#include "config/file_bytes.h"
#include "support/scratch_dir.h"
#include "support/second_copy.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace olv {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::ConfigImage;
using test::listTexts;
using test::readFile;
using test::textOf;
using test::Texts;
using test::writeFile;

// The built-in lines in the form that listTexts returns. Expectations built on them follow a
// change of the defaults, apart from the counts and sizes written out as numbers.
const Texts defaultTags(defaultTagLines.begin(), defaultTagLines.end());
const Texts defaultAddressTexts(defaultAddresses.begin(), defaultAddresses.end());

// Every test works in its own scratch directory, which is also the working
// directory, as it is for the program.
class ConfigFile : public ::testing::Test {
protected:
    std::string base() const { return dir.path().string(); }
    std::string file(const std::string& name) const { return dir.file(name); }

    // A file of the full layout whose main directory is the scratch directory.
    Bytes fullImage(const Texts& tags, const Texts& addresses,
                    const std::string& name = "OLVTCFG.CFG") const {
        // The tag count is part of the header, while the address count stands directly before the
        // addresses. With the scratch directory as main directory, a save goes back to the file
        // that was loaded.
        return ConfigImage()
            .header(base(), base() + "/IN", base() + "/OUT", name,
                    static_cast<std::uint16_t>(tags.size()))
            .entries(tags)
            .counted(addresses)
            .trailer()
            .bytes;
    }

    // `dir` must stand before `inside`, which is built from its path. Destruction runs in reverse,
    // so `config` goes first, while the scratch directory is still there.
    test::ScratchDir dir;
    test::WorkingDirectory inside{dir.path()};
    ConfigRecord config;
};

// The blanks at the ends belong to the texts, and the exact lengths would show one lost by
// trimming.
TEST(DefaultTagLines, HaveTheirShape) {
    const std::string_view banner = defaultTagLines[0];
    EXPECT_EQ(banner.front(), ' ');
    EXPECT_NE(banner.find("Olvanta"), std::string_view::npos);
    EXPECT_NE(banner.find("1.0"), std::string_view::npos);
    EXPECT_NE(banner.find("MBBS OS/2 Presentation Manager offline reader and editor"),
              std::string_view::npos);

    EXPECT_EQ(defaultTagLines[1].size(), 36u);
    EXPECT_NE(defaultTagLines[1].front(), ' ');
    EXPECT_EQ(defaultTagLines[1].back(), ' ');

    EXPECT_EQ(defaultTagLines[2].size(), 37u);
    EXPECT_EQ(defaultTagLines[2].front(), ' ');
    EXPECT_EQ(defaultTagLines[2].back(), ' ');

    // One byte of each entry is kept for the terminator, which leaves 71 characters for a tag.
    for (std::string_view tag : defaultTagLines) {
        EXPECT_LE(tag.size(), entryTextSize - 1) << tag;
    }
}

TEST_F(ConfigFile, MissingFileIsCreatedAndTheFirstSaveWritesTheDefaultFile) {
    // Memory and disk differ on purpose from here until the save: the record already has three
    // tags and two addresses, while the new file has a tag count of 0 and ends after its header.
    ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::created);
    const ConfigRecord& record = config;
    EXPECT_EQ(textOf(record.mainDir), base());
    EXPECT_EQ(textOf(record.workDir), base() + "/WORKDIRS");
    EXPECT_EQ(textOf(record.zipDir), base() + "/OUTBOUND");
    EXPECT_EQ(textOf(record.fileName), "OLVTCFG.CFG");
    EXPECT_EQ(record.tagCount, 3);
    EXPECT_EQ(listTexts(record.tagList), defaultTags);
    EXPECT_EQ(record.addressCount, 2);
    EXPECT_EQ(listTexts(record.addressList), defaultAddressTexts);
    EXPECT_FALSE(record.savesRefused);
    EXPECT_FALSE(fs::exists(dir.path() / "WORKDIRS")); // directories are not made here

    // Until the directories dialog's save, the file holds the header only.
    const Bytes header =
        ConfigImage()
            .header(base(), base() + "/WORKDIRS", base() + "/OUTBOUND", "OLVTCFG.CFG", 0)
            .bytes;
    EXPECT_EQ(readFile(file("OLVTCFG.CFG")), header);

    EXPECT_EQ(saveConfig(config), ConfigSave::written);
    const Bytes expected =
        ConfigImage()
            .header(base(), base() + "/WORKDIRS", base() + "/OUTBOUND", "OLVTCFG.CFG", 3)
            .entries(defaultTags)
            .counted(defaultAddressTexts)
            .trailer()
            .bytes;
    const Bytes written = readFile(file("OLVTCFG.CFG"));
    // The header takes 1026 bytes, three tags 3 * 72 = 216, the address count 2, two addresses
    // 144, and the trailer 2 + 4 + 3 * 80 = 246. Together that is 1634.
    EXPECT_EQ(written.size(), 1634u);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(dir.names(), std::set<std::string>{"OLVTCFG.CFG"}); // no temporary file left
}

TEST_F(ConfigFile, NewConfigurationInTheRootDirectoryDoublesTheSeparator) {
    // Only the working directory moves to the root. The configuration is named by its full path,
    // so the new file is still created in the scratch directory.
    test::WorkingDirectory root("/");
    ASSERT_EQ(loadConfig(file("NEW.CFG"), config), ConfigLoad::created);
    EXPECT_EQ(textOf(config.mainDir), "/");
    // The directory names are put together as directory, "/" and name, without a look at how the
    // directory ends: "/" and "/WORKDIRS" give "//WORKDIRS".
    EXPECT_EQ(textOf(config.workDir), "//WORKDIRS");
    EXPECT_EQ(textOf(config.zipDir), "//OUTBOUND");
}

TEST_F(ConfigFile, CompleteFileLoadsAndSavesBackByteForByte) {
    // 71 characters are the most that an entry can hold. The trailer below has values other than
    // zero, so that losing any of them on the way through the record would change the saved bytes.
    const Texts tags = {"first tag", std::string(71, 't')};
    const Texts addresses = {"/0 SYSOP", "/-1 ALL", "/17 ANN ARBOR"};
    const Bytes image = ConfigImage()
                            .header(base(), "/mail/in", "/mail/out", "OLVTCFG.CFG", 2)
                            .entries(tags)
                            .counted(addresses)
                            .trailer(0x1234, 0xdeadbeef, "kept", "", "also kept")
                            .bytes;
    writeFile(file("OLVTCFG.CFG"), image);

    ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::loaded);
    const ConfigRecord& record = config;
    EXPECT_EQ(textOf(record.workDir), "/mail/in");
    EXPECT_EQ(textOf(record.zipDir), "/mail/out");
    EXPECT_EQ(record.tagCount, 2);
    EXPECT_EQ(listTexts(record.tagList), tags);
    EXPECT_EQ(record.addressCount, 3);
    EXPECT_EQ(listTexts(record.addressList), addresses);
    EXPECT_EQ(record.reservedWord, 0x1234);
    EXPECT_EQ(record.reservedLong, 0xdeadbeef);
    EXPECT_EQ(textOf(record.reservedText1), "kept");
    EXPECT_EQ(textOf(record.reservedText3), "also kept");

    EXPECT_EQ(saveConfig(config), ConfigSave::written);
    EXPECT_EQ(readFile(file("OLVTCFG.CFG")), image);
}

// A stored address count of 0 means an empty list and is kept. That differs from a file that ends
// before the count, which gets the default addresses.
TEST_F(ConfigFile, EmptyListsOfACompleteFileStayEmpty) {
    struct Case {
        Texts tags;
        Texts addresses;
    };
    const Case cases[] = {
        {{}, {"/0 SYSOP", "/5 BOB"}}, // the address count follows the first 1026 bytes
        {{"tag"}, {}},                // no defaults are put into a list stored empty
        {{}, {}},
    };
    // The same record is loaded again and again, so each load also has to drop the lists of the
    // one before.
    for (const Case& c : cases) {
        writeFile(file("OLVTCFG.CFG"), fullImage(c.tags, c.addresses));
        ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::loaded);
        EXPECT_EQ(config.tagCount, c.tags.size());
        EXPECT_EQ(listTexts(config.tagList), c.tags);
        EXPECT_EQ(config.addressCount, c.addresses.size());
        EXPECT_EQ(listTexts(config.addressList), c.addresses);
    }
}

TEST_F(ConfigFile, OlderLayoutGetsTheDefaultAddressesAndIsRewrittenInFull) {
    for (const Texts& tags : {Texts{}, Texts{"old tag one", "old tag two"}}) {
        // The older layout ends directly after the tags, with no address count. Its length tells
        // it apart: with two tags it is exactly 1026 + 2 * 72 = 1170 bytes.
        const Bytes older =
            ConfigImage()
                .header(base(), "/w", "/z", "OLVTCFG.CFG", static_cast<std::uint16_t>(tags.size()))
                .entries(tags)
                .bytes;
        writeFile(file("OLVTCFG.CFG"), older);

        ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::loaded);
        EXPECT_EQ(listTexts(config.tagList), tags);
        EXPECT_EQ(config.addressCount, 2);
        EXPECT_EQ(listTexts(config.addressList), defaultAddressTexts);

        // Read before any call of saveConfig: the load itself has completed the file.
        const Bytes rewritten = readFile(file("OLVTCFG.CFG"));
        // Added are the address count of 2 bytes, two addresses of 72 and the trailer of 246,
        // together 392. The older bytes stay in front unchanged.
        EXPECT_EQ(rewritten.size(), older.size() + 392);
        Bytes expected = older;
        const Bytes rest = ConfigImage().counted(defaultAddressTexts).trailer().bytes;
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(rewritten, expected) << tags.size() << " tags";
        EXPECT_EQ(dir.names(), std::set<std::string>{"OLVTCFG.CFG"});
    }
}

TEST_F(ConfigFile, CopiedFileIsSavedUnderItsStoredNameInMainDir) {
    fs::create_directory(dir.path() / "main");
    const Bytes image = ConfigImage()
                            .header(base() + "/main", "/w", "/z", "OLVTCFG.CFG", 1)
                            .entries({"tag"})
                            .counted(defaultAddressTexts)
                            .trailer()
                            .bytes;
    writeFile(file("COPY.CFG"), image);

    ASSERT_EQ(loadConfig("COPY.CFG", config), ConfigLoad::loaded);
    EXPECT_EQ(textOf(config.fileName), "OLVTCFG.CFG");
    EXPECT_EQ(saveConfig(config), ConfigSave::written);
    EXPECT_EQ(readFile(file("main/OLVTCFG.CFG")), image);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"COPY.CFG", "main"}));
}

TEST_F(ConfigFile, ExistingFileIsFoundAndReplacedWhateverItsCase) {
    writeFile(file("olvtcfg.cfg"), fullImage({"tag"}, defaultAddressTexts));
    ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::loaded);
    EXPECT_EQ(listTexts(config.tagList), Texts{"tag"});

    // The copy below writes no terminator; the zeros put in first provide it and clear what is
    // left of the old text.
    config.workDir.fill('\0');
    std::string changed = base() + "/CHANGED";
    std::copy(changed.begin(), changed.end(), config.workDir.begin());
    EXPECT_EQ(saveConfig(config), ConfigSave::written);
    // The save takes over the spelling found on disk. A second file in capitals would show up
    // here, and the two could then drift apart.
    EXPECT_EQ(dir.names(), std::set<std::string>{"olvtcfg.cfg"});
    ASSERT_EQ(loadConfig("olvtcfg.cfg", config), ConfigLoad::loaded);
    EXPECT_EQ(textOf(config.workDir), changed);
}

// An entry counts only when its 72 bytes are all there, and the counts in the record are lowered
// to the entries kept.
TEST_F(ConfigFile, FileShorterThanItsCountsKeepsItsCompleteEntries) {
    const Texts tags = {"tag one", "tag two", "tag three"};
    const Texts addresses = {"/0 SYSOP", "/-1 ALL", "/9 CAROL"};
    const Bytes whole = ConfigImage()
                            .header(base(), "/w", "/z", "OLVTCFG.CFG", 3)
                            .entries(tags)
                            .counted(addresses)
                            .trailer(7, 7, "x")
                            .bytes;
    // 1026 + 216 = 1242, the offset of the address count in the whole file.
    const std::size_t tagsEnd = 1026 + 3 * 72;
    struct Case {
        const char* cut;
        std::size_t length;
        Texts tags;
        Texts addresses;
    };
    // At 1026 + 144 + 10 = 1180 bytes the third tag has ten bytes and is dropped. At 1242 + 2 + 72
    // + 30 = 1346 bytes one address is whole and is kept without the defaults. A file that ends
    // straight after an address count of 3 has no whole address and gets the defaults.
    const Case cases[] = {
        {"inside the third tag", 1026 + 2 * 72 + 10, {"tag one", "tag two"}, defaultAddressTexts},
        // ending on an entry boundary short of the count is not the older layout
        {"after two of three tags", 1026 + 2 * 72, {"tag one", "tag two"}, defaultAddressTexts},
        {"inside the address count", tagsEnd + 1, tags, defaultAddressTexts},
        {"after the address count", tagsEnd + 2, tags, defaultAddressTexts},
        {"inside the second address", tagsEnd + 2 + 72 + 30, tags, {"/0 SYSOP"}},
        {"inside the trailer", whole.size() - 1, tags, addresses},
    };
    for (const Case& c : cases) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.length));
        writeFile(file("OLVTCFG.CFG"), cut);
        ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::loaded) << c.cut;
        const ConfigRecord& record = config;
        EXPECT_EQ(listTexts(record.tagList), c.tags) << c.cut;
        EXPECT_EQ(record.tagCount, c.tags.size()) << c.cut;
        EXPECT_EQ(listTexts(record.addressList), c.addresses) << c.cut;
        EXPECT_EQ(record.addressCount, c.addresses.size()) << c.cut;
        EXPECT_EQ(record.reservedWord, 0) << c.cut; // a trailer not there whole stays zero
        EXPECT_EQ(textOf(record.reservedText1), "") << c.cut;
        EXPECT_EQ(readFile(file("OLVTCFG.CFG")), cut) << c.cut; // loading alone rewrites nothing
    }
}

// 65535 entries of 72 bytes would need over 4.7 million bytes, but the file has one entry. The
// loader has to go by the bytes present, and the count becomes 1.
TEST_F(ConfigFile, HugeCountsStopAtTheEndOfTheFile) {
    const Bytes image =
        ConfigImage().header(base(), "/w", "/z", "OLVTCFG.CFG", 0xffff).entries({"only"}).bytes;
    writeFile(file("OLVTCFG.CFG"), image);
    ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::loaded);
    EXPECT_EQ(config.tagCount, 1);
    EXPECT_EQ(listTexts(config.tagList), Texts{"only"});
    EXPECT_EQ(listTexts(config.addressList), defaultAddressTexts);
}

// The texts fill their fields to the last byte, with no zero at the end. The last character gives
// way to a terminator: 256 becomes 255, 72 becomes 71 and 80 becomes 79. Otherwise reading a text
// would run on into the next field.
TEST_F(ConfigFile, TextWithoutTerminatorIsCutAtItsWidthLessOne) {
    const Bytes image =
        ConfigImage()
            .header(std::string(256, 'm'), std::string(256, 'w'), "/z", "OLVTCFG.CFG", 1)
            .entries({std::string(72, 't')})
            .counted({std::string(72, 'a')})
            .trailer(0, 0, std::string(80, 'r'))
            .bytes;
    writeFile(file("OLVTCFG.CFG"), image);
    ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::loaded);
    const ConfigRecord& record = config;
    EXPECT_EQ(textOf(record.mainDir), std::string(255, 'm'));
    EXPECT_EQ(textOf(record.workDir), std::string(255, 'w'));
    EXPECT_EQ(listTexts(record.tagList), Texts{std::string(71, 't')});
    EXPECT_EQ(listTexts(record.addressList), Texts{std::string(71, 'a')});
    EXPECT_EQ(textOf(record.reservedText1), std::string(79, 'r'));
}

// Holds an exclusive lock on a file, as another instance would while it
// reads or writes the file.
class HeldLock {
public:
    explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY)) {
        // An flock lock belongs to the open file, not to the process, so a second open within the
        // same test program conflicts with it as one from another program would. LOCK_NB makes a
        // lock already taken fail the test instead of hanging it.
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    // Closing the only descriptor of this open also releases the lock.
    ~HeldLock() { ::close(fd_); }

private:
    int fd_;
};

TEST_F(ConfigFile, FileThatCannotBeReadIsNeverReplaced) {
    const Bytes complete = fullImage({"mine"}, defaultAddressTexts);
    // The middle case has 1025 bytes, one short of the header, so not even the tag count is whole.
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"empty file", [&] { writeFile(file("OLVTCFG.CFG"), {}); }},
        {"shorter than its header",
         [&] { writeFile(file("OLVTCFG.CFG"), Bytes(complete.begin(), complete.begin() + 1025)); }},
        {"a directory holds the name",
         [&] {
             fs::create_directory(dir.path() / "OLVTCFG.CFG");
             writeFile(file("OLVTCFG.CFG/inside"), {'x'});
         }},
    };
    for (const Case& c : cases) {
        // remove_all also takes away the directory with a file inside that the last case leaves
        // under this name.
        fs::remove_all(dir.path() / "OLVTCFG.CFG");
        c.prepare();
        // Decides how the disk is compared afterwards: a file by its bytes, the directory by the
        // file inside it.
        const bool isFile = fs::is_regular_file(dir.path() / "OLVTCFG.CFG");
        const Bytes before = isFile ? readFile(file("OLVTCFG.CFG")) : Bytes{};
        ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::unreadable) << c.what;
        // The program goes on with the defaults of a new configuration...
        const ConfigRecord& record = config;
        EXPECT_TRUE(record.savesRefused) << c.what;
        EXPECT_EQ(textOf(record.mainDir), base()) << c.what;
        EXPECT_EQ(textOf(record.fileName), "OLVTCFG.CFG") << c.what;
        EXPECT_EQ(listTexts(record.tagList), defaultTags) << c.what;
        EXPECT_EQ(listTexts(record.addressList), defaultAddressTexts) << c.what;
        // ...and no save replaces what is on disk.
        EXPECT_EQ(saveConfig(config), ConfigSave::refusedUnreadable) << c.what;
        if (isFile) {
            EXPECT_EQ(readFile(file("OLVTCFG.CFG")), before) << c.what;
        } else {
            EXPECT_TRUE(fs::exists(dir.path() / "OLVTCFG.CFG/inside")) << c.what;
        }
        EXPECT_EQ(dir.names(), std::set<std::string>{"OLVTCFG.CFG"}) << c.what;
    }
}

// Lets writes beyond `limit` bytes fail with EFBIG, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write returns an error that the code under test can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit goes back up before the signal gets its old handler, so no write under the low
    // limit can meet the default action.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Each case loads a good file, points the record at a target that cannot be written or is refused,
// and then compares both old files and the directory with their state before the save.
TEST_F(ConfigFile, FailedSaveLeavesTheOldFileWhole) {
    const Bytes old = fullImage({"old"}, defaultAddressTexts);
    // mainDir of 250 characters: with "/" and the name the path no longer
    // fits its 256-byte buffer.
    std::string deep = base();
    // Grows in steps of five characters to between 240 and 244; the last part then fills up to
    // exactly 250. From 240 that is "/" and nine letters. This needs base() to be shorter than 250
    // characters.
    while (deep.size() < 240) {
        deep += "/nest";
    }
    deep += "/" + std::string(250 - deep.size() - 1, 'd');
    fs::create_directories(deep);
    writeFile(deep + "/OLVTCFG.CFG", old);

    struct Case {
        const char* what;
        std::string mainDir;
        std::string fileName;
        ConfigSave result;
    };
    // With the 250 characters of `deep`, "/" and the eleven of the name, the path has 262. From
    // base()/nest, "../OLVTCFG.CFG" would lead back to the old file, so the comparison below would
    // show a name that was let through.
    const Case cases[] = {
        {"write fails part way", base(), "OLVTCFG.CFG", ConfigSave::failed},
        {"path longer than 255 characters", deep, "OLVTCFG.CFG", ConfigSave::refusedPathLength},
        {"main directory missing", base() + "/missing", "OLVTCFG.CFG", ConfigSave::failed},
        {"main directory is a file", file("OLVTCFG.CFG"), "OLVTCFG.CFG", ConfigSave::failed},
        {"name climbs out of the directory", base() + "/nest", "../OLVTCFG.CFG",
         ConfigSave::refusedName},
        {"name is a directory path", base(), "nest/OLVTCFG.CFG", ConfigSave::refusedName},
        {"empty name", base(), "", ConfigSave::refusedName},
    };
    for (const Case& c : cases) {
        writeFile(file("OLVTCFG.CFG"), old);
        const std::set<std::string> namesBefore = dir.names();
        ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::loaded);
        ConfigRecord& record = config;
        record.mainDir.fill('\0');
        std::copy(c.mainDir.begin(), c.mainDir.end(), record.mainDir.begin());
        record.fileName.fill('\0');
        std::copy(c.fileName.begin(), c.fileName.end(), record.fileName.begin());
        // Puts the default tags in place of "old"; without a difference, a save that went through
        // would leave the same bytes and pass unnoticed.
        seedConfigDefaults(record, false); // a change that would show in the file
        {
            // The limit has to end with this block, before the files are read back and the next
            // case writes its own.
            std::optional<FileSizeLimit> limit;
            if (std::string_view(c.what) == "write fails part way") {
                // 1000 bytes are less than the header alone, so the write breaks off before the
                // file is complete. The object is built in place because a copy would restore the
                // limits a second time.
                limit.emplace(1000);
            }
            EXPECT_EQ(saveConfig(config), c.result) << c.what;
        }
        EXPECT_EQ(readFile(file("OLVTCFG.CFG")), old) << c.what;
        EXPECT_EQ(readFile(deep + "/OLVTCFG.CFG"), old) << c.what;
        EXPECT_EQ(dir.names(), namesBefore) << c.what;      // no temporary file left
        // 250 characters, "/" and "OLVT" make 255, which is what a 256-byte buffer would keep of
        // the path if it were cut instead of refused.
        EXPECT_FALSE(fs::exists(deep + "/OLVT")) << c.what; // nor a cut path written
    }
}

TEST_F(ConfigFile, SaveWaitsForNoLockItCannotGet) {
    const Bytes old = fullImage({"old"}, defaultAddressTexts);
    writeFile(file("OLVTCFG.CFG"), old);
    // A record made in memory holds no file: its save locks the file it replaces.
    setFieldText(config.mainDir, base());
    // IN and OUT are the directories that fullImage puts into its header, so the file saved at the
    // end can be compared with it byte for byte.
    setFieldText(config.workDir, base() + "/IN");
    setFieldText(config.zipDir, base() + "/OUT");
    setFieldText(config.fileName, "OLVTCFG.CFG");
    seedConfigDefaults(config, false);
    {
        HeldLock lock(file("OLVTCFG.CFG"));
        const ConfigSaveResult result = saveConfig(config);
        EXPECT_EQ(result, ConfigSave::failed);
        // The result also carries the system's error number. EWOULDBLOCK shows that the lock was
        // tried without waiting; a waiting save would hang here, since the lock is released by
        // this same thread.
        EXPECT_EQ(result.error, EWOULDBLOCK);
    }
    EXPECT_EQ(readFile(file("OLVTCFG.CFG")), old);
    EXPECT_EQ(dir.names(), std::set<std::string>{"OLVTCFG.CFG"});
    // once the lock is gone the save goes through
    EXPECT_EQ(saveConfig(config), ConfigSave::written);
    EXPECT_EQ(readFile(file("OLVTCFG.CFG")), fullImage(defaultTags, defaultAddressTexts));
}

// Whether another open of the file can take its lock now, as a second copy
// of the program would.
bool lockIsFree(const std::string& path) {
    // A separate open has a lock of its own, so a lock held by a record in this process counts as
    // taken too. A file that cannot be opened gives false.
    const int fd = ::open(path.c_str(), O_RDONLY);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    // The close above has already released the lock that the probe may have gained, so asking does
    // not change the answer for the next caller.
    return free;
}

// The hold goes with the record: it starts at the load, passes to the newly written file at a
// save, and ends when the same record loads another file.
TEST_F(ConfigFile, TheLoadedFileIsHeldWhileItIsLoaded) {
    writeFile(file("OLVTCFG.CFG"), fullImage({"mine"}, defaultAddressTexts));
    ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::loaded);
    EXPECT_FALSE(lockIsFree(file("OLVTCFG.CFG"))) << "held once loaded";
    seedConfigDefaults(config, false);
    ASSERT_EQ(saveConfig(config), ConfigSave::written);
    EXPECT_FALSE(lockIsFree(file("OLVTCFG.CFG"))) << "the saved file is held in its place";
    ASSERT_EQ(loadConfig("OTHER.CFG", config), ConfigLoad::created);
    EXPECT_TRUE(lockIsFree(file("OLVTCFG.CFG"))) << "let go when another is loaded";
    EXPECT_FALSE(lockIsFree(file("OTHER.CFG"))) << "a created file is held from the start";
}

TEST_F(ConfigFile, AFileHeldByAnotherCopyIsReadButNeverWrittenOver) {
    const Bytes mine = fullImage({"mine"}, defaultAddressTexts);
    const Bytes theirs = fullImage({"theirs"}, defaultAddressTexts);
    struct Case {
        const char* rule;
        bool otherSaves;         // the other copy saves the file while it holds it
        ConfigSave afterRelease; // this copy's save once the other let go
    };
    const Case cases[] = {
        {"a file the other copy left as it was can be saved", false, ConfigSave::written},
        {"a file the other copy saved is never written over", true,
         ConfigSave::refusedChangedElsewhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        writeFile(file("OLVTCFG.CFG"), mine);
        {
            // Taken before the load, so that `config` finds the file held. The optional builds the
            // lock in place, as a copy would close the same descriptor twice.
            std::optional<HeldLock> other(std::in_place, file("OLVTCFG.CFG"));
            ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::heldElsewhere);
            EXPECT_EQ(listTexts(config.tagList), Texts{"mine"}) << "read all the same";
            seedConfigDefaults(config, false);
            EXPECT_EQ(saveConfig(config), ConfigSave::refusedHeldElsewhere);
            EXPECT_EQ(readFile(file("OLVTCFG.CFG")), mine);
            if (c.otherSaves) {
                // The rename puts a new file under the name, while `other` still holds the old
                // one. This is how the save below can find that the name no longer leads to the
                // file it loaded.
                writeFile(file("OLVTCFG.NEW"), theirs); // the other copy's save: a rename
                fs::rename(file("OLVTCFG.NEW"), file("OLVTCFG.CFG"));
            }
        }
        // The other lock ended with the block, so the result now depends on whether the file was
        // changed. The record has not been loaded again and still has the default tags put in
        // above.
        EXPECT_EQ(saveConfig(config), c.afterRelease);
        const Bytes expected = c.otherSaves ? theirs : fullImage(defaultTags, defaultAddressTexts);
        EXPECT_EQ(readFile(file("OLVTCFG.CFG")), expected);
        // Without this the record would keep its hold on OLVTCFG.CFG into the next pass, where the
        // new HeldLock expects to get the lock.
        loadConfig("OTHER.CFG", config); // lets go of OLVTCFG.CFG
        fs::remove(file("OTHER.CFG"));
    }
}

// The two copies take turns by letters: 'A' says that the first has loaded and holds the file, 'B'
// lets it save and end. The second copy's load and first save thus fall while the file is held,
// its last save after the change.
TEST_F(ConfigFile, ASecondCopyNeverWritesOverWhatTheFirstSaved) {
    writeFile(file("OLVTCFG.CFG"), fullImage({"mine"}, defaultAddressTexts));
    // The first copy: loads, is stepped, saves its change, ends.
    test::SecondCopy first([](test::SecondCopy& self) {
        ConfigRecord record;
        bool ok = loadConfig("OLVTCFG.CFG", record) == ConfigLoad::loaded;
        self.signal('A');
        // `ok` stands last so that the call is made even after an earlier failure; with `ok`
        // first, the wait would be skipped and the turns would get out of step.
        ok = self.await() == 'B' && ok;
        appendEntry(record.tagList, "saved by the first");
        // appendEntry gets just the list, so the count has to be raised beside it.
        ++record.tagCount;
        ok = saveConfig(record) == ConfigSave::written && ok;
        return ok;
    });
    ASSERT_EQ(first.await(), 'A');
    ASSERT_EQ(loadConfig("OLVTCFG.CFG", config), ConfigLoad::heldElsewhere) << "told at load";
    seedConfigDefaults(config, false);
    EXPECT_EQ(saveConfig(config), ConfigSave::refusedHeldElsewhere);
    first.signal('B');
    EXPECT_TRUE(first.succeeded());
    // The first copy has ended and no longer holds the file, so this refusal comes from the change
    // it saved.
    EXPECT_EQ(saveConfig(config), ConfigSave::refusedChangedElsewhere);
    // A record of its own, so that the unsaved tags in `config` are still there for the last
    // check.
    ConfigRecord reread;
    loadConfig("OLVTCFG.CFG", reread);
    EXPECT_EQ(listTexts(reread.tagList), (Texts{"mine", "saved by the first"}))
        << "what the first copy saved stands";
    EXPECT_EQ(listTexts(config.tagList), defaultTags) << "the change is kept in memory";
}

TEST(ConfigLists, SeedingAddressesOnlyKeepsTheTagLines) {
    ConfigRecord record;
    record.tagList = std::make_unique<EntryNode>();
    record.tagList->text[0] = 'k';
    record.tagCount = 1;
    // With true, the tag list and its count are left alone and just the addresses are filled in;
    // with false, both lists are set. The call below replaces the tag "k" instead of adding to it,
    // which gives 3 and not 4.
    seedConfigDefaults(record, true);
    EXPECT_EQ(listTexts(record.tagList), Texts{"k"});
    EXPECT_EQ(record.tagCount, 1);
    EXPECT_EQ(listTexts(record.addressList), defaultAddressTexts);
    EXPECT_EQ(record.addressCount, 2);

    seedConfigDefaults(record, false);
    EXPECT_EQ(listTexts(record.tagList), defaultTags);
    EXPECT_EQ(record.tagCount, 3);
}

TEST(ConfigLists, FreeingReleasesLongListsAndKeepsTheCounts) {
    ConfigRecord record;
    for (std::unique_ptr<EntryNode>* head : {&record.tagList, &record.addressList}) {
        std::unique_ptr<EntryNode>* tail = head;
        // By default, destroying the head of a unique_ptr chain destroys the next node from
        // within, one call level per node, so 300000 nodes would use up the stack. The release has
        // to take the nodes off in a loop.
        for (int i = 0; i < 300000; ++i) { // deep enough to overflow a recursive release
            *tail = std::make_unique<EntryNode>();
            tail = &(*tail)->next;
        }
    }
    // Two different values other than zero show that freeing touches neither count. After the call
    // the counts no longer match the empty lists, so code that goes on using the record has to set
    // them itself.
    record.tagCount = 0xffff;
    record.addressCount = 0xfffe;
    freeConfigLists(record);
    EXPECT_EQ(record.tagList, nullptr);
    EXPECT_EQ(record.addressList, nullptr);
    EXPECT_EQ(record.tagCount, 0xffff);
    EXPECT_EQ(record.addressCount, 0xfffe);
}

} // namespace
} // namespace olv
