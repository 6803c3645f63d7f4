// The built-in unpacker on packets made here with libarchive's writer: what
// lands in the work directory, what never lands outside it, and the cause
// each failure reports.
#include "engine/engine_test_support.h"
#include "engine/packet/file_size_limit.h"
#include "engine/packet/held_unpack.h"
#include "engine/packet/unpack_ahead.h"
#include "engine/packet/unpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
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

// One entry of a packet written byte by byte, for the headers libarchive's
// writer never makes: stored unless `method` says deflated, in which case
// `packed` holds the deflated bytes of `data`.
struct RawEntry {
    static constexpr std::uint32_t asData = 0xFFFFFFFE;
    RawEntry(std::string name, std::string data) : name(std::move(name)), data(std::move(data)) {}

    std::string name;
    std::string data;
    std::uint32_t packedSize = asData;    // in both headers
    std::uint32_t directorySize = asData; // the unpacked size the directory declares
    std::uint32_t unixMode = 0100644;
    std::uint16_t flags = 0;                  // 0x0800: the name is UTF-8
    std::uint16_t method = 0;                 // 8: deflated
    std::string packed;                       // the deflated bytes
    std::optional<std::uint32_t> crc;         // in both headers; else that of `data`
    std::optional<std::string> localName;     // in the local header; else `name`
    std::optional<std::uint32_t> directoryAt; // where the directory says the header is
};

std::uint32_t crc32Of(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// `data` as one stored deflate block: a deflate stream any inflater reads.
std::string deflatedAsStored(std::string_view data) {
    std::string out(1, '\x01');
    const auto size = static_cast<std::uint16_t>(data.size());
    for (const std::uint16_t half : {size, static_cast<std::uint16_t>(~size)}) {
        out.push_back(static_cast<char>(half & 0xFF));
        out.push_back(static_cast<char>(half >> 8));
    }
    return out + std::string(data);
}

void putLE(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Local header and data of each entry, then (unless left out) the central
// directory and its end record. Made by Unix, so the mode counts.
std::string rawPacket(const std::vector<RawEntry>& entries, bool withDirectory = true) {
    std::string out;
    std::string directory;
    for (const RawEntry& e : entries) {
        const std::string& stored = e.method == 0 ? e.data : e.packed;
        const auto size = static_cast<std::uint32_t>(e.data.size());
        const auto storedSize = static_cast<std::uint32_t>(stored.size());
        const std::uint32_t packed = e.packedSize == RawEntry::asData ? storedSize : e.packedSize;
        const std::uint32_t declared = e.directorySize == RawEntry::asData ? size : e.directorySize;
        const std::uint32_t crc = e.crc.value_or(crc32Of(e.data));
        const auto offset = static_cast<std::uint32_t>(out.size());
        const std::string localName = e.localName.value_or(e.name);
        putLE(out, 0x04034b50, 4);
        putLE(out, 20, 2); // version needed
        putLE(out, e.flags, 2);
        putLE(out, e.method, 2);
        putLE(out, 0, 4); // time and date
        putLE(out, crc, 4);
        putLE(out, packed, 4);
        putLE(out, size, 4);
        putLE(out, localName.size(), 2);
        putLE(out, 0, 2);
        out += localName + stored;
        putLE(directory, 0x02014b50, 4);
        putLE(directory, 0x0314, 2); // made by Unix
        putLE(directory, 20, 2);
        putLE(directory, e.flags, 2);
        putLE(directory, e.method, 2);
        putLE(directory, 0, 4);
        putLE(directory, crc, 4);
        putLE(directory, packed, 4);
        putLE(directory, declared, 4);
        putLE(directory, e.name.size(), 2);
        putLE(directory, 0, 8); // extra, comment, disk, internal attributes
        putLE(directory, e.unixMode << 16, 4);
        putLE(directory, e.directoryAt.value_or(offset), 4);
        directory += e.name;
    }
    if (withDirectory) {
        const auto count = static_cast<std::uint32_t>(entries.size());
        const auto at = static_cast<std::uint32_t>(out.size());
        out += directory;
        putLE(out, 0x06054b50, 4);
        putLE(out, 0, 4);
        putLE(out, count, 2);
        putLE(out, count, 2);
        putLE(out, static_cast<std::uint32_t>(directory.size()), 4);
        putLE(out, at, 4);
        putLE(out, 0, 2);
    }
    return out;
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
    UnpackResult unpack(const UnpackLimits& limits) const {
        const std::vector<std::string> args = {"pkunzip", "-o", packet(), work()};
        return runUnpackCommand(args, limits);
    }

    void emptyWork() const {
        fs::remove_all(work());
        fs::create_directory(work());
    }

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

// A self-extracting packet: the packet proper follows a program, and every
// offset it gives falls short by the program's size.
TEST_F(UnpackerTest, ExtractsAPacketThatFollowsOtherBytes) {
    ASSERT_TRUE(writePacket(packet(), {{"MAIL.MSG", "mail\r\n"}, {"README.TXT", noise(5000)}}));
    writeFile(packet(), std::string(1000, 'x') + readFile(packet()));
    const UnpackResult result = unpack();
    EXPECT_TRUE(result.succeeded()) << result.cause;
    EXPECT_EQ(readFile(inWork("MAIL.MSG")), "mail\r\n");
    EXPECT_EQ(readFile(inWork("README.TXT")), noise(5000));
}

TEST_F(UnpackerTest, ReplacesAnExistingFileInAnyLetterCase) {
    struct Case {
        const char* rule;
        std::vector<std::string> existing;
        std::string entry;
        std::string replaced; // the one file left, holding the entry
    };
    const std::vector<Case> cases = {
        {"the same name is overwritten", {"MAIL.MSG"}, "MAIL.MSG", "MAIL.MSG"},
        {"a name differing in letter case is the same file", {"mail.msg"}, "MAIL.MSG", "mail.msg"},
        {"a hidden name merges ignoring case as well", {".mail"}, ".MAIL", ".mail"},
        // Twins would leave a stale file that a later open may find first.
        {"of twins, the one named as the entry is replaced and the other removed",
         {"MAIL.MSG", "mail.msg"},
         "mail.msg",
         "mail.msg"},
        {"of twins named otherwise, the first in byte order is replaced",
         {"mail.msg", "Mail.Msg", "MAIL.MSG"},
         "mAIL.MSG",
         "MAIL.MSG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        emptyWork();
        for (const std::string& name : c.existing) {
            writeFile(inWork(name), "an older and longer message file");
        }
        writeFile(inWork("OTHER.MSG"), "other");
        ASSERT_TRUE(writePacket(packet(), {{c.entry, "new"}}));
        EXPECT_TRUE(unpack().succeeded());
        EXPECT_EQ(workNames(), (Names{c.replaced, "OTHER.MSG"}));
        EXPECT_EQ(readFile(inWork(c.replaced)), "new");
        EXPECT_EQ(readFile(inWork("OTHER.MSG")), "other");
    }
}

// A directory of the entry's name is never traded for the new file: it
// stays where it is, with what it holds, and the unpack is told as failed.
TEST_F(UnpackerTest, ADirectoryAtTheEntrysNameStaysWhereItIs) {
    fs::create_directory(inWork("MAIL.MSG"));
    writeFile(inWork("MAIL.MSG") + "/KEEP.TXT", "kept");
    ASSERT_TRUE(writePacket(packet(), {{"MAIL.MSG", "new"}}));
    EXPECT_EQ(unpack().status, UnpackStatus::writeFailed);
    EXPECT_EQ(workNames(), Names{"MAIL.MSG"});
    EXPECT_EQ(readFile(inWork("MAIL.MSG") + "/KEEP.TXT"), "kept");
}

// Two entries of one name in different letter case make one file, which
// holds the later.
TEST_F(UnpackerTest, EntriesOfOneNameInAnyCaseMakeOneFile) {
    ASSERT_TRUE(writePacket(packet(), {{"MAIL.MSG", "first"}, {"mail.msg", "second"}}));
    EXPECT_TRUE(unpack().succeeded());
    EXPECT_EQ(workNames(), Names{"MAIL.MSG"});
    EXPECT_EQ(readFile(inWork("MAIL.MSG")), "second");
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
        {"a path longer than a header's first read",
         {std::string(300, 'd') + "/LONG.MSG", "x"},
         {"LONG.MSG"}},
        // The reader keeps a backslash in a name that is not plain ASCII.
        {"a backslash separates a name with a board's accented letter",
         {"DOS\\MAIL\x82.MSG", "x"},
         {"MAIL\x82.MSG"}},
        {"a symbolic link is skipped", {"link", "", AE_IFLNK, "/etc/passwd"}, {}},
        {"a directory entry is skipped", {"sub/", "", AE_IFDIR}, {}},
        {"a name like the unpacker's own temporary files is a file like any",
         {".olv-unpack-" + std::to_string(::getpid()) + "-0", "x"},
         {".olv-unpack-" + std::to_string(::getpid()) + "-0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        fs::remove_all(work());
        fs::create_directory(work());
        // A packet that yields no file at all fails, so one file goes along.
        ASSERT_TRUE(writePacket(packet(), {c.entry, {"KEEP.MSG", "k"}}));
        const UnpackResult result = unpack();
        EXPECT_TRUE(result.succeeded()) << result.cause;
        Names expected = c.expected;
        expected.insert("KEEP.MSG");
        EXPECT_EQ(workNames(), expected);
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
        // Deflate keeps noise as it is, in stored blocks inside its stream.
        {"a deflated byte changed fails the checksum", nullptr,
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

// A name is read by the packet's mark of its encoding, whatever the locale:
// the same files come out under the C locale as under a UTF-8 one, each
// under the bytes the packet stores.
TEST_F(UnpackerTest, EntryNamesDoNotDependOnTheLocale) {
    RawEntry utf8{"MAIL\xc3\xa9.MSG", "utf"};
    utf8.flags = 0x0800;
    const RawEntry cp437{"BULL\x82\x9b.TXT", "cp"};
    writeFile(packet(), rawPacket({utf8, cp437}));
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        if (std::setlocale(LC_CTYPE, locale) == nullptr) {
            continue; // a system without that locale tests the other
        }
        SCOPED_TRACE(locale);
        emptyWork();
        const UnpackResult result = unpack();
        EXPECT_TRUE(result.succeeded()) << result.cause;
        EXPECT_EQ(workNames(), (Names{"MAIL\xc3\xa9.MSG", "BULL\x82\x9b.TXT"}));
    }
    std::setlocale(LC_CTYPE, before.c_str());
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

// An entry is put over an existing file only when it was read whole: a
// header that says the entry packs to nothing, whatever its size and
// checksum say, leaves the old file.
TEST_F(UnpackerTest, EntryThatPacksToNothingKeepsTheOldFile) {
    writeFile(inWork("MAIL.MSG"), "a good message file");
    RawEntry entry{"MAIL.MSG", std::string(140, 'm')};
    entry.packedSize = 0;
    writeFile(packet(), rawPacket({entry}));
    const UnpackResult result = unpack();
    EXPECT_EQ(result.status, UnpackStatus::damagedEntry);
    EXPECT_EQ(result.cause, "damaged entry MAIL.MSG");
    EXPECT_EQ(workNames(), Names{"MAIL.MSG"});
    EXPECT_EQ(readFile(inWork("MAIL.MSG")), "a good message file");
}

TEST_F(UnpackerTest, PacketThatYieldsNoFileIsTold) {
    struct Case {
        const char* rule;
        std::string bytes;
    };
    RawEntry fifo{"PIPE", "data of a pipe"};
    fifo.unixMode = 0010644;
    const std::vector<Case> cases = {
        {"a directory of no entries", rawPacket({})},
        {"a directory that hides the entries before it",
         rawPacket({{"MAIL.MSG", "x"}}, false) + rawPacket({})},
        {"only special entries", rawPacket({fifo})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        writeFile(packet(), c.bytes);
        const UnpackResult result = unpack();
        EXPECT_EQ(result.status, UnpackStatus::noFile);
        EXPECT_EQ(result.cause, "no file in the packet");
        EXPECT_EQ(workNames(), Names{});
    }
}

// The reader hands out a FIFO as a regular file; its directory says what it is.
TEST_F(UnpackerTest, FifoEntryIsSkipped) {
    RawEntry fifo{"PIPE", "data of a pipe"};
    fifo.unixMode = 0010644;
    writeFile(packet(), rawPacket({fifo, {"MAIL.MSG", "mail"}}));
    const UnpackResult result = unpack();
    EXPECT_TRUE(result.succeeded()) << result.cause;
    EXPECT_EQ(workNames(), Names{"MAIL.MSG"});
}

// A file entry whose name cannot be a file of the work directory stops the
// unpack, and the box shows its control characters escaped.
TEST_F(UnpackerTest, RefusesNamesThatCannotBeFileNames) {
    struct Case {
        const char* rule;
        std::string name;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"a control character", "MAIL\x01.MSG", "refused entry name \"MAIL\\x01.MSG\""},
        {"a line feed", "MAIL\n.MSG", "refused entry name \"MAIL\\x0A.MSG\""},
        {"an escape sequence", "\x1b[2J.MSG", "refused entry name \"\\x1B[2J.MSG\""},
        {"a delete", "MAIL.MS\x7f", "refused entry name \"MAIL.MS\\x7F\""},
        {"\".\"", ".", "refused entry name \".\""},
        {"\"..\" as the last component", "sub/..", "refused entry name \"..\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ASSERT_TRUE(writePacket(packet(), {{c.name, "x"}}));
        const UnpackResult result = unpack();
        EXPECT_EQ(result.status, UnpackStatus::refusedName);
        EXPECT_EQ(result.cause, c.cause);
        EXPECT_EQ(workNames(), Names{});
    }
}

// In a name marked UTF-8, C1 controls and the marks that turn the text's
// direction are control characters too; the box shows them escaped, and
// shows the rest of the name in the board's code page.
TEST_F(UnpackerTest, RefusesControlCharactersOfUtf8Names) {
    struct Case {
        const char* rule;
        std::string name;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"a C1 control", "MAIL\xc2\x85.MSG", "refused entry name \"MAIL\\u0085.MSG\""},
        {"a right-to-left override", "\xe2\x80\xaeGSM.EXE",
         "refused entry name \"\\u202EGSM.EXE\""},
        {"a first-strong isolate", "MAIL\xe2\x81\xa8.MSG",
         "refused entry name \"MAIL\\u2068.MSG\""},
        {"a letter the board has beside a control", "\xc3\xa9\xe2\x80\xaa\xe4\xb8\x80",
         "refused entry name \"\x82\\u202A\\u4E00\""},
        {"bytes that are not UTF-8", "MAIL\xff\xc3.MSG",
         "refused entry name \"MAIL\\xFF\\xC3.MSG\""},
        {"an overlong slash", "MAIL\xc0\xaf.MSG", "refused entry name \"MAIL\\xC0\\xAF.MSG\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        RawEntry entry{c.name, "x"};
        entry.flags = 0x0800;
        writeFile(packet(), rawPacket({entry}));
        const UnpackResult result = unpack();
        EXPECT_EQ(result.status, UnpackStatus::refusedName);
        EXPECT_EQ(result.cause, c.cause);
        EXPECT_EQ(workNames(), Names{});
    }
}

// Faults of hand-made packets: each is told as a damaged entry, and the good
// message file already in the work directory stays as it was.
TEST_F(UnpackerTest, PacketFaultsAreToldAndKeepTheOldFile) {
    struct Case {
        const char* rule;
        std::vector<RawEntry> entries;
        std::string cause;
        Names left;
    };
    RawEntry emptyStored{"MAIL.MSG", ""};
    emptyStored.crc = 0x12345678;
    RawEntry emptyDeflated = emptyStored;
    emptyDeflated.method = 8;
    RawEntry wrongCrc{"MAIL.MSG", "new mail"};
    wrongCrc.method = 8;
    wrongCrc.packed = deflatedAsStored("new mail");
    wrongCrc.crc = crc32Of("old mail");
    RawEntry shortDeflated = wrongCrc;
    shortDeflated.crc.reset();
    shortDeflated.directorySize = 100;
    RawEntry fifoNamedMail{"PIPE", "evil"};
    fifoNamedMail.unixMode = 0010644;
    fifoNamedMail.localName = "MAIL.MSG";
    RawEntry renamed{"README.TXT", "evil"};
    renamed.localName = "MAIL.MSG";
    RawEntry sharesAHeader{"MAIL.MSG", "b"};
    sharesAHeader.directoryAt = 0;
    const std::vector<Case> cases = {
        {"an empty stored entry with a checksum of data",
         {emptyStored},
         "damaged entry MAIL.MSG",
         {}},
        {"an empty deflated entry that packs to nothing, with a checksum of data",
         {emptyDeflated},
         "damaged entry MAIL.MSG",
         {}},
        {"a deflated entry whose data fails the directory's checksum",
         {wrongCrc},
         "damaged entry MAIL.MSG",
         {}},
        {"a deflated entry that inflates short of its declared size",
         {shortDeflated},
         "damaged entry MAIL.MSG",
         {}},
        {"a FIFO in the directory whose header names the message file",
         {fifoNamedMail},
         "damaged entry MAIL.MSG (its header and the packet's directory name it differently)",
         {}},
        {"a file the directory names otherwise than its header",
         {renamed},
         "damaged entry MAIL.MSG (its header and the packet's directory name it differently)",
         {}},
        {"two files in the directory, one header in the packet",
         {{"A.MSG", "a"}, sharesAHeader},
         "damaged entry MAIL.MSG (listed in the packet's directory, not found in it)",
         {"A.MSG"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        emptyWork();
        writeFile(inWork("MAIL.MSG"), "old mail");
        writeFile(packet(), rawPacket(c.entries));
        const UnpackResult result = unpack();
        EXPECT_EQ(result.status, UnpackStatus::damagedEntry);
        EXPECT_EQ(result.cause, c.cause);
        Names left = c.left;
        left.insert("MAIL.MSG");
        EXPECT_EQ(workNames(), left);
        EXPECT_EQ(readFile(inWork("MAIL.MSG")), "old mail");
    }
}

// Deflated entries are inflated whole and checked; stored ones stream.
TEST_F(UnpackerTest, ExtractsDeflatedAndStoredEntriesOfAHandMadePacket) {
    RawEntry deflated{"MAIL.MSG", noise(3000)};
    deflated.method = 8;
    deflated.packed = deflatedAsStored(deflated.data);
    writeFile(packet(), rawPacket({deflated, {"EMPTY.TXT", ""}, {"README.TXT", "read me"}}));
    const UnpackResult result = unpack();
    EXPECT_TRUE(result.succeeded()) << result.cause;
    EXPECT_EQ(readFile(inWork("MAIL.MSG")), noise(3000));
    EXPECT_EQ(readFile(inWork("EMPTY.TXT")), "");
    EXPECT_EQ(readFile(inWork("README.TXT")), "read me");
}

// A deflated entry takes one of three routes by its sizes: inflated in
// memory, inflated straight into its mapped file, or streamed through the
// reader. Limits set to nothing send these small entries down each; every
// route writes the same file, and tells the same faults with the old file
// left as it was.
TEST_F(UnpackerTest, EveryRouteOfADeflatedEntryWritesAndRefusesAlike) {
    struct Route {
        const char* name;
        UnpackLimits limits;
    };
    UnpackLimits mapped;
    mapped.mostInflatedInMemory = 0;
    UnpackLimits streamed;
    streamed.mostPackedInMemory = 0;
    const std::vector<Route> routes = {
        {"in memory", {}}, {"through the mapping", mapped}, {"streamed", streamed}};

    const std::string mail = noise(3000);
    RawEntry whole{"MAIL.MSG", mail};
    whole.method = 8;
    whole.packed = deflatedAsStored(mail);
    RawEntry badBlock = whole;
    badBlock.packed[3] ^= 1; // the block's length no longer matches its complement
    RawEntry cutShort = whole;
    cutShort.packed.resize(1000);
    RawEntry wrongCrc = whole;
    wrongCrc.crc = crc32Of("old mail");
    RawEntry declaredShort = whole;
    declaredShort.directorySize = 2999;
    RawEntry declaredLong = whole;
    declaredLong.directorySize = 3001;
    struct Case {
        const char* rule;
        RawEntry entry;
        UnpackStatus status;
        std::string cause;
        rlim_t mostFileSize = RLIM_INFINITY;
    };
    const std::vector<Case> cases = {
        {"a whole entry", whole, UnpackStatus::success, ""},
        {"a damaged deflate block", badBlock, UnpackStatus::damagedEntry, "damaged entry MAIL.MSG"},
        {"deflated data cut short", cutShort, UnpackStatus::damagedEntry, "damaged entry MAIL.MSG"},
        {"data that fails the checksum", wrongCrc, UnpackStatus::damagedEntry,
         "damaged entry MAIL.MSG"},
        {"data longer than the directory declares", declaredShort, UnpackStatus::damagedEntry,
         "damaged entry MAIL.MSG"},
        {"data shorter than the directory declares", declaredLong, UnpackStatus::damagedEntry,
         "damaged entry MAIL.MSG"},
        {"a file larger than the system lets this program write", whole, UnpackStatus::writeFailed,
         "cannot write MAIL.MSG: File too large", 2048},
    };
    for (const Case& c : cases) {
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(c.rule) + ", " + route.name);
            emptyWork();
            writeFile(inWork("MAIL.MSG"), "old mail");
            writeFile(packet(), rawPacket({{"README.TXT", "read me"}, c.entry}));
            UnpackResult result;
            {
                const test::FileSizeLimit limit(c.mostFileSize);
                result = unpack(route.limits);
            }
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(result.cause, c.cause);
            EXPECT_EQ(workNames(), (Names{"MAIL.MSG", "README.TXT"}));
            EXPECT_EQ(readFile(inWork("MAIL.MSG")), result.succeeded() ? mail : "old mail");
        }
    }
}

// What the directory declares is refused before anything is written.
TEST_F(UnpackerTest, RefusesBeforeStartWhatTheDirectoryDeclaresTooLarge) {
    struct Case {
        const char* rule;
        std::vector<RawEntry> entries;
        UnpackLimits limits;
        UnpackStatus status;
        std::string cause;
    };
    RawEntry huge{"B.MSG", "b"};
    huge.directorySize = 0x80000000;
    std::vector<RawEntry> eight;
    for (char c = 'A'; c < 'I'; ++c) {
        RawEntry entry{std::string(1, c) + ".MSG", "x"};
        entry.directorySize = 128u << 20;
        eight.push_back(entry);
    }
    UnpackLimits noRoom;
    noRoom.freeSpaceMargin = 1ull << 62;
    UnpackLimits ownSize;
    ownSize.expansionRatio = 1;
    ownSize.expansionFloor = 0;
    UnpackLimits twoEntries;
    twoEntries.mostEntries = 2;
    const std::vector<Case> cases = {
        {"more entries than a packet may hold",
         {{"A.MSG", ""}, {"B.MSG", ""}, {"C.MSG", ""}},
         twoEntries,
         UnpackStatus::tooManyEntries,
         "it holds more than the 2 entries a packet may hold"},
        {"empty files count a disk block each",
         {{"A.MSG", ""}, {"B.MSG", ""}},
         ownSize,
         UnpackStatus::tooLarge,
         "it unpacks to more than the "},
        {"more than any packet may unpack to",
         {{"A.MSG", "a"}, huge},
         {},
         UnpackStatus::tooLarge,
         "it unpacks to more than the 16 MiB a packet of "},
        {"eight entries of 128 MiB in a small packet",
         eight,
         {},
         UnpackStatus::tooLarge,
         "it unpacks to more than the 16 MiB a packet of "},
        {"less than the margin would stay free",
         {{"A.MSG", "a"}},
         noRoom,
         UnpackStatus::lowOnSpace,
         "the disk would be left with less than "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        writeFile(packet(), rawPacket(c.entries));
        const UnpackResult result = unpack(c.limits);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.cause.substr(0, c.cause.size()), c.cause);
        EXPECT_TRUE(result.cause.ends_with(" (as its directory declares)")) << result.cause;
        EXPECT_EQ(workNames(), Names{});
    }
}

// Without a directory the sizes are not known before: the unpack stops at
// the entry that goes past the limit, which leaves nothing, and the files
// before it stay.
TEST_F(UnpackerTest, StopsWhileWritingWhereNothingIsDeclared) {
    ASSERT_TRUE(
        writePacket(packet(), {{"FIRST.MSG", "whole"}, {"BIG.MSG", std::string(300000, 'z')}}));
    std::string bytes = readFile(packet());
    bytes.resize(bytes.find(std::string("PK\x01\x02", 4)));
    writeFile(packet(), bytes);
    struct Case {
        const char* rule;
        UnpackLimits limits;
        UnpackStatus status;
        std::string cause;
        Names left;
    };
    // FIRST.MSG fits with the disk block it counts as, BIG.MSG does not.
    UnpackLimits twentyTimes;
    twentyTimes.expansionRatio = 20;
    twentyTimes.expansionFloor = 0;
    UnpackLimits noRoom;
    noRoom.freeSpaceMargin = 1ull << 62;
    UnpackLimits oneEntry;
    oneEntry.mostEntries = 1;
    const std::vector<Case> cases = {
        {"more entries than the packet may hold",
         oneEntry,
         UnpackStatus::tooManyEntries,
         "it holds more than the 1 entries a packet may hold (stopped after 1)",
         {"FIRST.MSG"}},
        {"more than the packet may unpack to",
         twentyTimes,
         UnpackStatus::tooLarge,
         "it unpacks to more than the " + std::to_string(20 * bytes.size()) +
             " bytes a packet of " + std::to_string(bytes.size()) +
             " bytes may unpack to (stopped at BIG.MSG)",
         {"FIRST.MSG"}},
        {"less than the margin would stay free",
         noRoom,
         UnpackStatus::lowOnSpace,
         "the disk would be left with less than 4294967296 GiB free (stopped at FIRST.MSG)",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        emptyWork();
        const UnpackResult result = unpack(c.limits);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.cause, c.cause);
        EXPECT_EQ(workNames(), c.left);
    }
}

// The unpack made while the user decides: nothing in the work directory
// changes before it is confirmed, and its result then is what the unpack
// would have been.
class UnpackAheadTest : public UnpackerTest {
protected:
    std::vector<std::string> args() const { return {"pkunzip", "-o", packet(), work()}; }

    // The names and bytes of the work directory.
    std::map<std::string, std::string> workFiles() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : workNames()) {
            files[name] = fs::is_regular_file(inWork(name)) ? readFile(inWork(name)) : "(dir)";
        }
        return files;
    }
};

TEST_F(UnpackAheadTest, HeldFilesChangeNothingUntilPlacedAndThenMatchTheUnpack) {
    struct Case {
        const char* rule;
        std::vector<std::string> existing;
        std::vector<PacketEntry> entries;
    };
    const std::vector<Case> cases = {
        {"files of their own", {}, {{"MAIL.MSG", "mail\r\n"}, {"BLT.TXT", noise(70000)}}},
        {"an older file in another case, and twins",
         {"mail.msg", "Mail.Msg"},
         {{"MAIL.MSG", "new"}}},
        {"two entries of one name in two cases",
         {},
         {{"MAIL.MSG", "first"}, {"mail.msg", "second"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ASSERT_TRUE(writePacket(packet(), c.entries));
        emptyWork();
        for (const std::string& name : c.existing) {
            writeFile(inWork(name), "older");
        }
        ASSERT_TRUE(unpack().succeeded());
        const auto unpacked = workFiles();

        emptyWork();
        for (const std::string& name : c.existing) {
            writeFile(inWork(name), "older");
        }
        const auto before = workFiles();
        std::optional<HeldUnpack> held = unpackHeld(args());
        ASSERT_TRUE(held.has_value());
        EXPECT_EQ(workFiles(), before) << "nothing placed yet";
        EXPECT_TRUE(held->isOf(args()));
        EXPECT_TRUE(held->placeAll().succeeded());
        EXPECT_EQ(workFiles(), unpacked);
    }
}

TEST_F(UnpackAheadTest, ADroppedOneLeavesNothingAndAChangedPacketIsUnpackedAnew) {
    ASSERT_TRUE(writePacket(packet(), {{"MAIL.MSG", "first packet"}}));
    writeFile(inWork("OLD.MSG"), "old");
    {
        UnpackAhead ahead(args()); // the user cancels
    }
    EXPECT_EQ(workFiles(), (std::map<std::string, std::string>{{"OLD.MSG", "old"}}));

    UnpackAhead ahead(args());
    ASSERT_TRUE(writePacket(packet() + ".new", {{"MAIL.MSG", "second packet, larger"}}));
    fs::rename(packet() + ".new", packet());
    EXPECT_TRUE(ahead.run(args()).succeeded());
    EXPECT_EQ(readFile(inWork("MAIL.MSG")), "second packet, larger");
    EXPECT_EQ(workNames(), (Names{"MAIL.MSG", "OLD.MSG"}));
}

// The worker inflates a large entry straight into its unnamed file as the
// unpack does, and a damaged one leaves nothing.
TEST_F(UnpackAheadTest, AnEntryInflatedIntoItsMappedFileIsHeldAndPlaced) {
    UnpackLimits mapped;
    mapped.mostInflatedInMemory = 0;
    const std::string mail = noise(70000);
    ASSERT_TRUE(writePacket(packet(), {{"MAIL.MSG", mail}, {"BLT.TXT", "bulletin"}}));
    UnpackAhead ahead(args(), mapped);
    EXPECT_TRUE(ahead.run(args()).succeeded());
    EXPECT_EQ(workFiles(),
              (std::map<std::string, std::string>{{"BLT.TXT", "bulletin"}, {"MAIL.MSG", mail}}));

    RawEntry damaged{"NEW.MSG", mail};
    damaged.method = 8;
    damaged.packed = deflatedAsStored(mail.substr(0, 60000));
    writeFile(packet(), rawPacket({damaged}));
    std::optional<HeldUnpack> held = unpackHeld(args(), mapped);
    EXPECT_FALSE(held.has_value());
    EXPECT_EQ(workNames(), (Names{"BLT.TXT", "MAIL.MSG"}));
}

TEST_F(UnpackAheadTest, AFailureIsToldAsTheUnpackTellsIt) {
    writeFile(packet(), "not a packet at all");
    const UnpackResult direct = unpack();
    UnpackAhead ahead(args());
    const UnpackResult result = ahead.run(args());
    EXPECT_EQ(result.status, direct.status);
    EXPECT_EQ(result.cause, direct.cause);
    EXPECT_TRUE(workNames().empty());

    ASSERT_TRUE(writePacket(packet(), {{"MAIL.MSG", "mail"}}));
    UnpackAhead other(args());
    const std::vector<std::string> elsewhere = {"pkunzip", "-o", packet(), work() + "/sub"};
    EXPECT_EQ(other.run(elsewhere).status, UnpackStatus::workDirUnusable) << "another unpack";
    EXPECT_TRUE(workNames().empty());
}

TEST(UnpackCommandArgs, AddsOneSeparatorWithoutLooking) {
    EXPECT_EQ(unpackCommandArgs("/", "A.ZIP", "/w")[2], "//A.ZIP");
    EXPECT_EQ(unpackCommandArgs("/in/", "A.ZIP", "/w")[2], "/in//A.ZIP");
}

} // namespace
} // namespace olv
