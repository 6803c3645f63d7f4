// The built-in unpacker on packets made here with libarchive's writer: what
// lands in the work directory, what never lands outside it, and the cause
// each failure reports.
#include "engine/engine_test_support.h"
#include "engine/unpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace olv {
namespace {

using test::readFile;
using test::writeFile;
namespace fs = std::filesystem;
using Names = std::set<std::string>;

struct PacketEntry {
    PacketEntry(std::string name, std::string bytes, unsigned type = AE_IFREG,
                std::string linkTarget = {})
        : name(std::move(name)), bytes(std::move(bytes)), type(type),
          linkTarget(std::move(linkTarget)) {}

    std::string name;
    std::string bytes;
    unsigned type;
    std::string linkTarget; // symbolic links only
};

struct WriterFree {
    void operator()(archive* writer) const { archive_write_free(writer); }
};

// Writes a ZIP packet; `options` go to the writer ("zip:compression=store").
// False when the writer refuses them or an entry.
bool writePacket(const std::string& path, const std::vector<PacketEntry>& entries,
                 const char* options = nullptr, const char* passphrase = nullptr) {
    std::unique_ptr<archive, WriterFree> writer(archive_write_new());
    archive_write_set_format_zip(writer.get());
    if ((options && archive_write_set_options(writer.get(), options) != ARCHIVE_OK) ||
        (passphrase && archive_write_set_passphrase(writer.get(), passphrase) != ARCHIVE_OK) ||
        archive_write_open_filename(writer.get(), path.c_str()) != ARCHIVE_OK) {
        return false;
    }
    for (const PacketEntry& item : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            archive_entry_free);
        archive_entry_set_pathname(entry.get(), item.name.c_str());
        archive_entry_set_filetype(entry.get(), item.type);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(item.bytes.size()));
        if (!item.linkTarget.empty()) {
            archive_entry_set_symlink(entry.get(), item.linkTarget.c_str());
        }
        // A warning: a name kept as bytes, which some cases want.
        if (archive_write_header(writer.get(), entry.get()) < ARCHIVE_WARN ||
            archive_write_data(writer.get(), item.bytes.data(), item.bytes.size()) !=
                static_cast<la_ssize_t>(item.bytes.size())) {
            return false;
        }
    }
    return archive_write_close(writer.get()) == ARCHIVE_OK;
}

// Bytes that deflate cannot shrink, so a cut in the file is a cut in them.
std::string noise(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// A scratch directory holding the packet and the work directory "work".
class UnpackerTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directory(work()); }

    std::string packet() const { return scratch.file("PACKET.ZIP"); }
    std::string work() const { return scratch.file("work"); }
    std::string inWork(const std::string& name) const { return work() + "/" + name; }

    Names workNames() const {
        Names names;
        for (const fs::directory_entry& entry : fs::directory_iterator(work())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    UnpackResult unpack(const std::string& packetPath) const {
        const std::vector<std::string> args = {"pkunzip", "-o", packetPath, work()};
        return runUnpackCommand(args);
    }
    UnpackResult unpack() const { return unpack(packet()); }

    test::ScratchDir scratch;
};

TEST_F(UnpackerTest, ExtractsEveryFileEntry) {
    ASSERT_TRUE(writePacket(packet(), {{"MAIL.MSG", "first\r\n"}, {"README.TXT", noise(70000)}}));
    const UnpackResult result = unpack();
    EXPECT_EQ(result.exitStatus(), 0);
    EXPECT_EQ(result.cause, "");
    // No temporary file is left beside the two.
    EXPECT_EQ(workNames(), (Names{"MAIL.MSG", "README.TXT"}));
    EXPECT_EQ(readFile(inWork("MAIL.MSG")), "first\r\n");
    EXPECT_EQ(readFile(inWork("README.TXT")), noise(70000));
}

TEST_F(UnpackerTest, ReplacesAnExistingFileInAnyLetterCase) {
    struct Case {
        const char* rule;
        std::string existing;
    };
    const std::vector<Case> cases = {
        {"the same name is overwritten", "MAIL.MSG"},
        {"a name differing in letter case is the same file", "mail.msg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        fs::remove_all(work());
        fs::create_directory(work());
        writeFile(inWork(c.existing), "an older and longer message file");
        ASSERT_TRUE(writePacket(packet(), {{"MAIL.MSG", "new"}}));
        EXPECT_TRUE(unpack().succeeded());
        EXPECT_EQ(workNames(), Names{c.existing});
        EXPECT_EQ(readFile(inWork(c.existing)), "new");
    }
}

TEST_F(UnpackerTest, WritesOnlyBaseNamesInsideTheWorkDirectory) {
    struct Case {
        const char* rule;
        PacketEntry entry;
        Names expected;
    };
    const std::vector<Case> cases = {
        {"a parent step is dropped", {"../evil", "x"}, {"evil"}},
        {"an absolute path is dropped", {"/abs/evil", "x"}, {"evil"}},
        {"stored directories are not recreated", {"sub/dir/name", "x"}, {"name"}},
        {"a backslash separates too", {"a\\b\\c.MSG", "x"}, {"c.MSG"}},
        {"a backslash parent step is dropped", {"..\\..\\evil", "x"}, {"evil"}},
        // The reader keeps a backslash in a name that is not plain ASCII.
        {"a backslash separates a name with a board's accented letter",
         {"DOS\\MAIL\x82.MSG", "x"},
         {"MAIL\x82.MSG"}},
        {"a symbolic link is skipped", {"link", "", AE_IFLNK, "/etc/passwd"}, {}},
        {"a directory entry is skipped", {"sub/", "", AE_IFDIR}, {}},
        {"\".\" is skipped", {".", "x"}, {}},
        {"\"..\" as a last component is skipped", {"sub/..", "x"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        fs::remove_all(work());
        fs::create_directory(work());
        ASSERT_TRUE(writePacket(packet(), {c.entry}));
        const UnpackResult result = unpack();
        EXPECT_TRUE(result.succeeded()) << result.cause;
        EXPECT_EQ(workNames(), c.expected);
        EXPECT_EQ(scratch.names(), (Names{"PACKET.ZIP", "work"}));
        EXPECT_FALSE(fs::exists("/abs/evil"));
    }
}

TEST_F(UnpackerTest, RefusesWhatItCannotUnpack) {
    const std::string notADirectory = scratch.file("plain");
    writeFile(notADirectory, "x");
    struct Case {
        const char* rule;
        std::vector<std::string> args;
        UnpackStatus status;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"a missing work directory",
         {"pkunzip", "-o", packet(), scratch.file("none")},
         UnpackStatus::workDirUnusable,
         "Message Work Directory missing or not writable"},
        {"a work directory that is a file",
         {"pkunzip", "-o", packet(), notADirectory},
         UnpackStatus::workDirUnusable,
         "Message Work Directory missing or not writable"},
        {"a missing packet",
         {"pkunzip", "-o", scratch.file("NONE.ZIP"), work()},
         UnpackStatus::packetUnreadable,
         "cannot read the packet"},
        {"other arguments",
         {"pkunzip", packet(), work()},
         UnpackStatus::badCommand,
         "unpack command not understood"},
    };
    ASSERT_TRUE(writePacket(packet(), {{"MAIL.MSG", "x"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const UnpackResult result = runUnpackCommand(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.exitStatus(), 0);
        EXPECT_EQ(result.cause.substr(0, c.cause.size()), c.cause);
        EXPECT_EQ(workNames(), Names{});
    }
}

TEST_F(UnpackerTest, FileThatIsNotAZipArchive) {
    struct Case {
        const char* rule;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"a text file", "MBBS Message Capture Version 4.02\r\n"},
        {"an empty file", ""},
        {"a gzip stream", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8) + noise(100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        writeFile(packet(), c.bytes);
        const UnpackResult result = unpack();
        EXPECT_EQ(result.status, UnpackStatus::notZip);
        EXPECT_EQ(result.cause, "not a ZIP archive");
        EXPECT_EQ(workNames(), Names{});
    }
}

// A damaged entry stops the unpack: the entries before it stay whole, the
// one being written leaves nothing, and an older file of its name is kept.
TEST_F(UnpackerTest, DamagedEntryLeavesNoPartialFile) {
    const std::string second = noise(200000);
    struct Case {
        const char* rule;
        const char* options;
        void (*damage)(std::string& bytes, const std::string& second);
    };
    const std::vector<Case> cases = {
        {"the packet is cut inside the second entry", nullptr,
         [](std::string& bytes, const std::string&) { bytes.resize(bytes.size() / 2); }},
        {"a stored byte changed fails the checksum", "zip:compression=store",
         [](std::string& bytes, const std::string& data) {
             bytes[bytes.find(data.substr(0, 64)) + 100000] ^= 0x55;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        fs::remove_all(work());
        fs::create_directory(work());
        writeFile(inWork("SECOND.MSG"), "older");
        ASSERT_TRUE(
            writePacket(packet(), {{"FIRST.MSG", "whole"}, {"SECOND.MSG", second}}, c.options));
        std::string bytes = readFile(packet());
        c.damage(bytes, second);
        writeFile(packet(), bytes);
        const UnpackResult result = unpack();
        EXPECT_EQ(result.status, UnpackStatus::damagedEntry);
        EXPECT_EQ(result.cause, "damaged entry SECOND.MSG");
        EXPECT_EQ(workNames(), (Names{"FIRST.MSG", "SECOND.MSG"}));
        EXPECT_EQ(readFile(inWork("FIRST.MSG")), "whole");
        EXPECT_EQ(readFile(inWork("SECOND.MSG")), "older");
    }
}

TEST_F(UnpackerTest, EncryptedEntryIsRefused) {
    if (!writePacket(packet(), {{"MAIL.MSG", "secret"}}, "zip:encryption=zipcrypt", "pass")) {
        GTEST_SKIP() << "libarchive's writer makes no encrypted entries here";
    }
    const UnpackResult result = unpack();
    EXPECT_EQ(result.status, UnpackStatus::encryptedEntry);
    EXPECT_EQ(result.cause, "encrypted entry MAIL.MSG");
    EXPECT_EQ(workNames(), Names{});
}

// Under the C locale the reader cannot give a name marked UTF-8 that holds
// an accented letter; the file is then reported, not passed over.
TEST_F(UnpackerTest, EntryNameTheReaderCannotGiveIsTold) {
    if (std::string(std::setlocale(LC_CTYPE, nullptr)) != "C") {
        GTEST_SKIP() << "the test runs under the C locale only";
    }
    ASSERT_TRUE(writePacket(packet(), {{"MAIL\xc3\xa9.MSG", "x"}}, "zip:hdrcharset=UTF-8"));
    const UnpackResult result = unpack();
    EXPECT_EQ(result.status, UnpackStatus::damagedEntry);
    EXPECT_EQ(result.cause, "entry with an unreadable name");
    EXPECT_EQ(workNames(), Names{});
}

// The packet's name reaches the reader as one argument: no character in it
// is special.
TEST_F(UnpackerTest, PacketNameWithShellCharactersUnpacksLikeAny) {
    const std::string zipDir = scratch.file("out box");
    const std::string name = "it's \"a\" ;$HOME `id` & x.zip";
    fs::create_directory(zipDir);
    ASSERT_TRUE(writePacket(zipDir + "/" + name, {{"MAIL.MSG", "x"}}));
    const std::vector<std::string> args = unpackCommandArgs(zipDir, name, work());
    EXPECT_EQ(args, (std::vector<std::string>{"pkunzip", "-o", zipDir + "/" + name, work()}));
    EXPECT_TRUE(runUnpackCommand(args).succeeded());
    EXPECT_EQ(workNames(), Names{"MAIL.MSG"});
}

TEST(UnpackCommandArgs, AddsOneSeparatorWithoutLooking) {
    EXPECT_EQ(unpackCommandArgs("/", "A.ZIP", "/w")[2], "//A.ZIP");
    EXPECT_EQ(unpackCommandArgs("/in/", "A.ZIP", "/w")[2], "/in//A.ZIP");
}

} // namespace
} // namespace olv
