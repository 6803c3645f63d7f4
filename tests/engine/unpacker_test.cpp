// The built-in unpacker on packets made here with libarchive's writer: what
// lands in the work directory, what never lands outside it, and the cause
// each failure reports.
#include "engine/engine_test_support.h"
#include "engine/unpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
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

// The constructor's defaults let a case write {name, bytes} for a regular file and add a type and
// a link target only where it needs them.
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

// Deleter for the writer's unique_ptr. archive_write_free also closes a writer that is still open,
// so the early returns in writePacket leak neither the file nor the memory.
struct WriterFree {
    void operator()(archive* writer) const { archive_write_free(writer); }
};

// Writes a ZIP packet; `options` go to the writer ("zip:compression=store").
// False when the writer refuses them or an entry.
bool writePacket(const std::string& path, const std::vector<PacketEntry>& entries,
                 const char* options = nullptr, const char* passphrase = nullptr) {
    std::unique_ptr<archive, WriterFree> writer(archive_write_new());
    archive_write_set_format_zip(writer.get());
    // The format is set first because options and passphrase are handed to it, and both must be in
    // place before the file is opened. Anything but ARCHIVE_OK counts as a refusal, a warning
    // included, so a packet is not made without the option a case relies on.
    if ((options && archive_write_set_options(writer.get(), options) != ARCHIVE_OK) ||
        (passphrase && archive_write_set_passphrase(writer.get(), passphrase) != ARCHIVE_OK) ||
        archive_write_open_filename(writer.get(), path.c_str()) != ARCHIVE_OK) {
        return false;
    }
    for (const PacketEntry& item : entries) {
        // A fresh entry for each item, so that nothing, such as a link target, carries over from
        // the one before.
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            archive_entry_free);
        archive_entry_set_pathname(entry.get(), item.name.c_str());
        archive_entry_set_filetype(entry.get(), item.type);
        archive_entry_set_perm(entry.get(), 0644);
        // The size goes into the header before the data. libarchive cuts data off at the declared
        // size, which is why the count of bytes written is compared below.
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
    // The ZIP's central directory is written on close. Closing here rather than in the deleter
    // lets a failure at this point reach the caller.
    return archive_write_close(writer.get()) == ARCHIVE_OK;
}

// Bytes that deflate cannot shrink, so a cut in the file is a cut in them.
std::string noise(std::size_t size) {
    std::string bytes(size, '\0');
    // The seed is fixed, so two calls with one size give equal bytes and a test can compare a file
    // with a second call. The arithmetic wraps at 32 bits, which is defined for unsigned. The byte
    // comes from bits 16 to 23 because the low bits of such a generator repeat after short
    // periods: the first state is 3554416254, which gives 0xDC.
    unsigned state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// One stored entry of a packet written byte by byte, for the headers
// libarchive's writer never makes.
struct RawEntry {
    // Marks a size the test did not set; rawPacket puts the real data size in its place. Any other
    // value, 0 included, is written as it stands, which is how a test makes a header disagree with
    // its data.
    static constexpr std::uint32_t asData = 0xFFFFFFFE;
    std::string name;
    std::string data;
    std::uint32_t packedSize = asData;    // in both headers
    std::uint32_t directorySize = asData; // the unpacked size the directory declares
    // Octal, with the file type above the permission bits: 0100644 is a regular file, 0010644 a
    // FIFO.
    std::uint32_t unixMode = 0100644;
};

// The CRC-32 that ZIP uses, worked out bit by bit without a table. Empty data gives 0, since the
// final inversion undoes the starting value.
std::uint32_t crc32Of(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        // Without the cast a char above 0x7F could be sign-extended: 0x82 would become 0xFFFFFF82
        // and spoil the upper 24 bits.
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the
            // polynomial is mixed in exactly when a one is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Appends the low `bytes` bytes of the value, lowest first; higher bytes are dropped without a
// word. 0x04034b50 in 4 bytes becomes 50 4B 03 04, the "PK" signature. More than 8 bytes would
// shift past the width of the value.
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
        const auto size = static_cast<std::uint32_t>(e.data.size());
        const std::uint32_t packed = e.packedSize == RawEntry::asData ? size : e.packedSize;
        // Only the directory gets this size. The local header keeps the real one, so the two can
        // be made to disagree.
        const std::uint32_t declared = e.directorySize == RawEntry::asData ? size : e.directorySize;
        // Taken before the local header is appended: the directory has to point at the header's
        // first byte.
        const auto offset = static_cast<std::uint32_t>(out.size());
        const auto nameLength = static_cast<std::uint32_t>(e.name.size());
        putLE(out, 0x04034b50, 4);
        putLE(out, 20, 2); // version needed
        putLE(out, 0, 2);  // flags
        putLE(out, 0, 2);  // stored
        putLE(out, 0, 4);  // time and date
        // Computed over the real data whatever the sizes claim, so a lie about a size is not also
        // a checksum error.
        putLE(out, crc32Of(e.data), 4);
        putLE(out, packed, 4);
        putLE(out, size, 4);
        putLE(out, nameLength, 2);
        putLE(out, 0, 2);
        out += e.name + e.data;
        putLE(directory, 0x02014b50, 4);
        putLE(directory, 0x0314, 2); // made by Unix
        putLE(directory, 20, 2);
        // Eight zero bytes cover four fields of two bytes each: flags, method (stored), time and
        // date.
        putLE(directory, 0, 8);
        putLE(directory, crc32Of(e.data), 4);
        putLE(directory, packed, 4);
        putLE(directory, declared, 4);
        putLE(directory, nameLength, 2);
        putLE(directory, 0, 8); // extra, comment, disk, internal attributes
        // The Unix mode sits in the upper 16 bits of the external attributes: 0100644 is 0x81A4
        // and gives 0x81A40000.
        putLE(directory, e.unixMode << 16, 4);
        putLE(directory, offset, 4);
        directory += e.name;
    }
    if (withDirectory) {
        const auto count = static_cast<std::uint32_t>(entries.size());
        // Where the directory starts, so it must be read before the directory is appended. It
        // counts from the start of this string: a packet put behind other bytes still records its
        // own offset.
        const auto at = static_cast<std::uint32_t>(out.size());
        out += directory;
        putLE(out, 0x06054b50, 4);
        putLE(out, 0, 4);
        // The count stands twice, for this disk and for the whole archive, which are the same in a
        // packet of one part.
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
    // The work directory has to exist before an unpack, as the unpacker refuses a missing one;
    // scratch, being a member, is already there when this runs.
    void SetUp() override { fs::create_directory(work()); }

    std::string packet() const { return scratch.file("PACKET.ZIP"); }
    std::string work() const { return scratch.file("work"); }
    std::string inWork(const std::string& name) const { return work() + "/" + name; }

    // Lists one level, subdirectories included, so a directory or a temporary file left behind
    // shows up as an extra name. A set, because directory iteration has no fixed order.
    Names workNames() const {
        Names names;
        for (const fs::directory_entry& entry : fs::directory_iterator(work())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Goes through the same four-word command that runUnpackCommand has to understand, with the
    // default limits. The overload taking UnpackLimits is for cases that move a limit.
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

TEST_F(UnpackerTest, ReplacesAnExistingFileInAnyLetterCase) {
    struct Case {
        const char* rule;
        std::string existing;
        // Cases that leave this out unpack MAIL.MSG, so only the spelling of the existing file
        // varies.
        std::string entry = "MAIL.MSG";
    };
    const std::vector<Case> cases = {
        {"the same name is overwritten", "MAIL.MSG"},
        {"a name differing in letter case is the same file", "mail.msg"},
        {"a hidden name merges ignoring case as well", ".mail", ".MAIL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        fs::remove_all(work());
        fs::create_directory(work());
        // Longer than "new" on purpose: writing over it without cutting it would leave a tail that
        // the last check sees.
        writeFile(inWork(c.existing), "an older and longer message file");
        ASSERT_TRUE(writePacket(packet(), {{c.entry, "new"}}));
        EXPECT_TRUE(unpack().succeeded());
        // One name, in the spelling the older file had: the entry neither adds a second file nor
        // renames the first.
        EXPECT_EQ(workNames(), Names{c.existing});
        EXPECT_EQ(readFile(inWork(c.existing)), "new");
    }
}

TEST_F(UnpackerTest, WritesOnlyBaseNamesInsideTheWorkDirectory) {
    struct Case {
        const char* rule;
        PacketEntry entry;
        // What the entry itself should leave; KEEP.MSG is added in the loop.
        Names expected;
    };
    // The accepted cases come down to the last component after both kinds of separator, so
    // "a\b\c.MSG" leaves c.MSG. Entries that are not regular files leave nothing and do not fail
    // the unpack.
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
        // "../evil" followed from the work directory would land here, beside the packet, so the
        // scratch directory must still hold just the two names.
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
    // A good packet is in place, so each case fails for its arguments alone. The last one lacks
    // the "-o".
    ASSERT_TRUE(writePacket(packet(), {{"MAIL.MSG", "x"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const UnpackResult result = runUnpackCommand(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.exitStatus(), 0);
        // Only the beginning is compared, which leaves room for further detail after it.
        EXPECT_EQ(result.cause.substr(0, c.cause.size()), c.cause);
        EXPECT_EQ(workNames(), Names{});
    }
}

TEST_F(UnpackerTest, FileThatIsNotAZipArchive) {
    struct Case {
        const char* rule;
        std::string bytes;
    };
    // The gzip bytes are given with their length, 8, because the literal holds zero bytes; read as
    // a C string it would end after three. The empty file is reported like the others, as not a
    // ZIP, and not as a packet without files.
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
    // Far larger than the first entry, so that the middle of the packet falls inside this one.
    const std::string second = noise(200000);
    struct Case {
        const char* rule;
        const char* options;
        // A plain function pointer, so the lambdas can capture nothing and get the second entry's
        // data as an argument.
        void (*damage)(std::string& bytes, const std::string& second);
    };
    const std::vector<Case> cases = {
        {"the packet is cut inside the second entry", nullptr,
         [](std::string& bytes, const std::string&) { bytes.resize(bytes.size() / 2); }},
        {"a stored byte changed fails the checksum", "zip:compression=store",
         [](std::string& bytes, const std::string& data) {
             // Stored data stands in the packet unchanged, so its first 64 bytes show where it
             // begins, and 100000 further on is the middle of its 200000 bytes. An XOR with a
             // value other than 0 is sure to change the byte, while the packet keeps its length
             // and its headers.
             bytes[bytes.find(data.substr(0, 64)) + 100000] ^= 0x55;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        fs::remove_all(work());
        fs::create_directory(work());
        // An older file under the damaged entry's name: its five bytes must survive, which they
        // would not if the entry were written straight into it.
        writeFile(inWork("SECOND.MSG"), "older");
        ASSERT_TRUE(
            writePacket(packet(), {{"FIRST.MSG", "whole"}, {"SECOND.MSG", second}}, c.options));
        std::string bytes = readFile(packet());
        c.damage(bytes, second);
        writeFile(packet(), bytes);
        const UnpackResult result = unpack();
        EXPECT_EQ(result.status, UnpackStatus::damagedEntry);
        EXPECT_EQ(result.cause, "damaged entry SECOND.MSG");
        // Exactly two names, so no temporary file of the broken entry remains either.
        EXPECT_EQ(workNames(), (Names{"FIRST.MSG", "SECOND.MSG"}));
        EXPECT_EQ(readFile(inWork("FIRST.MSG")), "whole");
        EXPECT_EQ(readFile(inWork("SECOND.MSG")), "older");
    }
}

TEST_F(UnpackerTest, EncryptedEntryIsRefused) {
    // Encryption depends on how libarchive was built. writePacket returns false when the option or
    // the passphrase is refused, and the case is then skipped rather than failed.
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
    // A null locale only asks for the current one and changes nothing.
    if (std::string(std::setlocale(LC_CTYPE, nullptr)) != "C") {
        GTEST_SKIP() << "the test runs under the C locale only";
    }
    // The option marks the name as UTF-8 in the packet, and C3 A9 is an accented e. A name without
    // the mark would be plain bytes, which the reader can hand over, as the code page case with
    // \x82 above shows.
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
    // Directory and name are joined into a single argument, with no quoting or escaping added for
    // the space, quotes, dollar sign or backquotes.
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
    // Both headers now claim 0 packed bytes, while the unpacked size stays 140 and the checksum is
    // that of the 140 bytes still following the name. Taking the entry as empty would replace the
    // good file with nothing.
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
    // All three are ZIP archives, so the status is noFile and not notZip. In the second, the local
    // header and data of MAIL.MSG come first, but the end record behind them counts 0 entries; the
    // directory decides, and MAIL.MSG is not unpacked.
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
    // The mail entry goes along because a packet of the FIFO alone would fail with noFile.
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
    // The expected causes hold the escape as text: a backslash, an x and two upper-case hex
    // digits, so a line feed reads \x0A. For "sub/.." the cause names just "..", as the name is
    // cut to its last component before it is judged.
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
    // 2 GiB declared for one byte of data. The local header still says 1, so the refusal can only
    // come from the directory.
    huge.directorySize = 0x80000000;
    std::vector<RawEntry> eight;
    // A.MSG to H.MSG, each declaring 128 MiB (134217728 bytes), together 1 GiB, from a packet
    // whose data is eight bytes.
    for (char c = 'A'; c < 'I'; ++c) {
        RawEntry entry{std::string(1, c) + ".MSG", "x"};
        entry.directorySize = 128u << 20;
        eight.push_back(entry);
    }
    UnpackLimits noRoom;
    // 2 to the power of 62 bytes, more than a disk has free, so even a one-byte file fails the
    // check.
    noRoom.freeSpaceMargin = 1ull << 62;
    UnpackLimits ownSize;
    // With ratio 1 and floor 0 the limit is the packet's own size. The packet of two empty files
    // has 194 bytes (70 of local headers, 102 of directory, 22 of end record) and declares 0, so
    // it goes over only because each file is counted as a disk block.
    ownSize.expansionRatio = 1;
    ownSize.expansionFloor = 0;
    const std::vector<Case> cases = {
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
        // The sizes that follow depend on the packet and the disk, so just the beginning is fixed
        // here.
        EXPECT_EQ(result.cause.substr(0, c.cause.size()), c.cause);
        // This ending tells a refusal made from the directory apart from one made while writing,
        // whose cause ends with "stopped at" and the entry.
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
    // Cuts at the first directory header, which drops the directory and the end record but leaves
    // both entries whole.
    bytes.resize(bytes.find(std::string("PK\x01\x02", 4)));
    writeFile(packet(), bytes);
    struct Case {
        const char* rule;
        UnpackLimits limits;
        UnpackStatus status;
        std::string cause;
        // What stays in the work directory after the stop: the entries finished before the one
        // that went over.
        Names left;
    };
    // FIRST.MSG fits with the disk block it counts as, BIG.MSG does not.
    UnpackLimits twentyTimes;
    // The limit becomes 20 times the packet. 300000 bytes would need a packet of 15000, and a run
    // of one letter deflates to far less. The expected cause is built from bytes.size(), as the
    // deflated size can differ between libraries.
    twentyTimes.expansionRatio = 20;
    twentyTimes.expansionFloor = 0;
    UnpackLimits noRoom;
    // 2 to the power of 62 bytes is 4294967296 GiB, the number in the expected cause. With no room
    // at all the stop comes at the first entry, so nothing is left.
    noRoom.freeSpaceMargin = 1ull << 62;
    const std::vector<Case> cases = {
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

// Index 2 is the packet's path. The slash is added even when the directory already ends in one, so
// a caller comparing paths as text has to expect the double slash.
TEST(UnpackCommandArgs, AddsOneSeparatorWithoutLooking) {
    EXPECT_EQ(unpackCommandArgs("/", "A.ZIP", "/w")[2], "//A.ZIP");
    EXPECT_EQ(unpackCommandArgs("/in/", "A.ZIP", "/w")[2], "/in//A.ZIP");
}

} // namespace
} // namespace olv
