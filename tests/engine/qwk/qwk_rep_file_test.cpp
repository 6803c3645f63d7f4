// The .REP beside a packet: read from its ZIP, rewritten whole through a
// temporary file, every other reply kept byte for byte, a failed write
// leaving the old file, and a .REP of another board never written to.
#include "engine/qwk/qwk_rep_file.h"
#include "engine/qwk/qwk_rep_zip.h"
#include "support/file_size_limit.h"
#include "support/scratch_dir.h"
#include "support/wrong_kind.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace olv::qwk {
namespace {

// Checks RepFile by comparing the replies it holds in memory with the bytes of the .REP on disk.
// Some tests let RepFile create the file through append; others build it by hand from
// replyFileStart, encodeReply and zipOf, to get contents that append would not write. A RepFile
// must be opened successfully before append, remove or replaceText can work, and it keeps hold of
// its file until an empty RepFile is assigned over it. Replies are addressed by position, so
// removing one moves the later ones down.
QwkReply replyWith(std::uint16_t conference, std::string subject, std::string text) {
    QwkReply r;
    r.conference = conference;
    r.reference = 17;
    r.to = "BOB";
    r.from = "ANN READER";
    r.subject = std::move(subject);
    r.date = "01-02-27";
    r.time = "10:30";
    r.text = std::move(text);
    return r;
}

// A file that cannot be opened gives an empty vector, the same as an empty file, so a comparison
// against non-empty bytes fails if the file has vanished.
std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, destroyed at the end of the statement, so the bytes are flushed and
// the file closed before a RepFile opens it. An existing file is replaced.
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A ZIP of the given entries; a name ending in "@" becomes a link.
std::vector<unsigned char> zipOf(const ZipEntries& entries) {
    // Declared before the writer, so the writer is freed first and the directory outlives it.
    const olv::test::ScratchDir dir;
    const std::string path = dir.file("x.zip");
    std::unique_ptr<archive, decltype(&archive_write_free)> w(archive_write_new(),
                                                              archive_write_free);
    archive_write_set_format_zip(w.get());
    archive_write_open_filename(w.get(), path.c_str());
    for (const auto& [name, bytes] : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> e(archive_entry_new(),
                                                                        archive_entry_free);
        // Looks at the last character, so an entry name must not be empty.
        const bool link = name.back() == '@';
        archive_entry_set_pathname(e.get(), name.substr(0, name.size() - (link ? 1 : 0)).c_str());
        archive_entry_set_filetype(e.get(), link ? AE_IFLNK : AE_IFREG);
        archive_entry_set_perm(e.get(), 0644);
        if (link) {
            // The target is only stored as text in the archive; nothing here opens it or needs it
            // to exist.
            archive_entry_set_symlink(e.get(), "/etc/passwd");
        }
        // The size has to be set before the header is written, because libarchive takes no more
        // data for an entry than its header declares.
        archive_entry_set_size(e.get(), link ? 0 : static_cast<la_int64_t>(bytes.size()));
        archive_write_header(w.get(), e.get());
        archive_write_data(w.get(), bytes.data(), bytes.size());
    }
    // Closing writes the ZIP's central directory. Reading the file back before this would give an
    // archive without its end.
    archive_write_close(w.get());
    return fileBytes(path);
}

// Copies n bytes starting at `at`. There is no range check, so the caller must know that at + n
// lies within b; the test below asserts the size first.
std::vector<unsigned char> slice(std::span<const unsigned char> b, std::size_t at, std::size_t n) {
    return {b.begin() + static_cast<std::ptrdiff_t>(at),
            b.begin() + static_cast<std::ptrdiff_t>(at + n)};
}

TEST(QwkRepFile, RepliesGoIntoAZipOfTheMessageFileAndReadBack) {
    const olv::test::ScratchDir dir;
    RepFile rep;
    // The directory is still empty: opening succeeds without a .REP, and the first append creates
    // it.
    ASSERT_TRUE(rep.open(dir.path().string(), "HARBOR").ok());
    ASSERT_TRUE(rep.append(replyWith(7, "First", "One\r\n")).ok());
    // Conference 300 does not fit in one byte. If only the low byte were kept, it would read back
    // as 300 - 256 = 44.
    QwkReply second = replyWith(300, "Second", "Two\r\n");
    second.isPrivate = true;
    ASSERT_TRUE(rep.append(second).ok());
    // Only the .REP is there: the .MSG never touches the directory.
    EXPECT_EQ(dir.names(), (std::set<std::string>{"HARBOR.REP"}));
    const RepZipRead zip = readRepZip(fileBytes(dir.file("HARBOR.REP")), "HARBOR.MSG", 1 << 20);
    ASSERT_EQ(zip.status, RepZipStatus::ok);
    // What RepFile holds in memory must be the message file inside the ZIP, byte for byte, since
    // later changes start from it.
    EXPECT_EQ(std::vector<unsigned char>(rep.messageFile().begin(), rep.messageFile().end()),
              zip.message);

    // Needed before the second open, which would otherwise be refused as locked.
    rep = RepFile(); // lets go of the .REP
    RepFile again;
    ASSERT_TRUE(again.open(dir.path().string(), "HARBOR").ok());
    EXPECT_TRUE(again.belongsToBoard());
    ASSERT_EQ(again.replies().size(), 2u);
    EXPECT_EQ(again.replies()[0].subject, "First");
    EXPECT_EQ(again.replies()[1].conference, 300);
    EXPECT_TRUE(again.replies()[1].isPrivate);
    EXPECT_EQ(again.replies()[1].text, "Two\r\n");
}

TEST(QwkRepFile, DeletingOrReplacingOneReplyKeepsEveryOtherByteForByte) {
    const olv::test::ScratchDir dir;
    // A .REP written elsewhere, with an entry of its own and a reply whose
    // padding is NULs, as another writer may leave it.
    std::vector<unsigned char> message = replyFileStart("HARBOR");
    std::vector<std::vector<unsigned char>> replies;
    for (const QwkReply& r : {replyWith(1, "A", std::string(300, 'a')), replyWith(2, "B", "b"),
                              replyWith(3, "C", "c\r\nc\r\n")}) {
        replies.push_back(encodeReply(r));
    }
    // Starts at byte 128 to leave the blanks in the header alone. The text itself has no blanks,
    // so only its padding turns to NULs. Encoding this reply afresh would pad it with blanks
    // again, which the byte comparisons below would catch.
    std::replace(replies[2].begin() + 128, replies[2].end(), static_cast<unsigned char>(' '),
                 static_cast<unsigned char>(0));
    for (const auto& r : replies) {
        message.insert(message.end(), r.begin(), r.end());
    }
    // Both names are in lower case while the board is opened as HARBOR, so the file and its entry
    // must be found ignoring case.
    writeFile(dir.file("harbor.rep"), zipOf({{"harbor.msg", message}, {"DOOR.ID", {'x', 'y'}}}));

    RepFile rep;
    ASSERT_TRUE(rep.open(dir.path().string(), "HARBOR").ok());
    ASSERT_EQ(rep.replies().size(), 3u);
    // Takes out B. C moves from position 2 to position 1, which is where it is looked for below.
    ASSERT_TRUE(rep.remove(1).ok());
    std::vector<unsigned char> expected = replyFileStart("HARBOR");
    expected.insert(expected.end(), replies[0].begin(), replies[0].end());
    expected.insert(expected.end(), replies[2].begin(), replies[2].end());
    EXPECT_EQ(std::vector<unsigned char>(rep.messageFile().begin(), rep.messageFile().end()),
              expected);

    // Reply A shrinks from four records, a header and three of text, to two. C therefore moves
    // from byte 640 to byte 384 and must arrive unchanged.
    ASSERT_TRUE(rep.replaceText(0, "Shorter now\r\n").ok());
    // A span owns no bytes, so it is taken after the last successful change and compared before
    // rep is asked to change again.
    const std::span<const unsigned char> now = rep.messageFile();
    ASSERT_EQ(now.size(), 128u * 5); // the first record, two of the reply, two of the third
    EXPECT_EQ(slice(now, 0, 128), replyFileStart("HARBOR"));
    EXPECT_EQ(slice(now, 384, 256), replies[2]); // the third reply, NULs and all
    EXPECT_EQ(rep.replies()[0].text, "Shorter now\r\n");
    EXPECT_EQ(rep.replies()[0].subject, "A");
    EXPECT_EQ(rep.replies()[1].subject, "C");

    // The file on disk holds the same, under its own name, with the door's
    // entry kept.
    EXPECT_EQ(dir.names(), (std::set<std::string>{"harbor.rep"}));
    const RepZipRead zip = readRepZip(fileBytes(dir.file("harbor.rep")), "HARBOR.MSG", 1 << 20);
    ASSERT_EQ(zip.status, RepZipStatus::ok);
    EXPECT_EQ(zip.message, std::vector<unsigned char>(now.begin(), now.end()));
    ASSERT_EQ(zip.others.size(), 1u);
    EXPECT_EQ(zip.others[0].first, "DOOR.ID");
    // Two replies are left, so position 5 is past the end and is answered with a status.
    EXPECT_EQ(rep.remove(5).status, RepStatus::noSuchReply);
}

TEST(QwkRepFile, AFailedRewriteLeavesTheOldFileWhole) {
    const olv::test::ScratchDir dir;
    RepFile rep;
    ASSERT_TRUE(rep.open(dir.path().string(), "HARBOR").ok());
    ASSERT_TRUE(rep.append(replyWith(7, "Kept", "kept\r\n")).ok());
    const std::vector<unsigned char> before = fileBytes(dir.file("HARBOR.REP"));
    RepResult result;
    {
        // The limit is 64 bytes above the old file's size, too little for the larger packet. It
        // lasts only for this block, so the append at the end of the test can succeed.
        const olv::test::FileSizeLimit limit(before.size() + 64);
        result = rep.append(replyWith(7, "Big", std::string(100000, 'q')));
    }
    EXPECT_EQ(result.status, RepStatus::writeFailed);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(fileBytes(dir.file("HARBOR.REP")), before);
    // The temporary file of the failed rewrite must be gone as well.
    EXPECT_EQ(dir.names(), (std::set<std::string>{"HARBOR.REP"}));
    // The failed reply must not stay in memory, or the next successful append would write it to
    // disk along with its own.
    ASSERT_EQ(rep.replies().size(), 1u); // the packet in memory is the file's
    ASSERT_TRUE(rep.append(replyWith(7, "Later", "x\r\n")).ok());
    EXPECT_EQ(rep.replies().size(), 2u);
}

TEST(QwkRepFile, ASecondCopyIsToldWhileTheFirstHoldsTheReplyPacket) {
    const olv::test::ScratchDir dir;
    RepFile first;
    ASSERT_TRUE(first.open(dir.path().string(), "HARBOR").ok());
    ASSERT_TRUE(first.append(replyWith(7, "First", "1\r\n")).ok()); // creates and holds it
    RepFile second;
    const RepResult opened = second.open(dir.path().string(), "HARBOR");
    EXPECT_EQ(opened.status, RepStatus::locked);
    EXPECT_EQ(opened.error, EWOULDBLOCK);
    // A rewrite puts a new file in the old one's place, so the holder has to be able to go on
    // through several of them after another open was turned away.
    ASSERT_TRUE(first.remove(0).ok()); // the holder goes on changing it
    ASSERT_TRUE(first.append(replyWith(7, "Again", "2\r\n")).ok());
    first = RepFile(); // let go
    // The same object that was refused can be opened again, and it reads the file as it is now:
    // "Again", not the "First" that was there when it was refused.
    ASSERT_TRUE(second.open(dir.path().string(), "HARBOR").ok());
    ASSERT_EQ(second.replies().size(), 1u);
    EXPECT_EQ(second.replies()[0].subject, "Again");
}

TEST(QwkRepFile, AReplyPacketOfAnotherBoardIsReadButNeverWritten) {
    const olv::test::ScratchDir dir;
    // The file and its entry are named for HARBOR, but the first record names OTHER. It is this
    // record that decides whose packet it is.
    std::vector<unsigned char> message = replyFileStart("OTHER");
    const std::vector<unsigned char> r = encodeReply(replyWith(1, "Theirs", "t\r\n"));
    message.insert(message.end(), r.begin(), r.end());
    writeFile(dir.file("HARBOR.REP"), zipOf({{"HARBOR.MSG", message}}));
    const std::vector<unsigned char> before = fileBytes(dir.file("HARBOR.REP"));

    RepFile rep;
    ASSERT_TRUE(rep.open(dir.path().string(), "HARBOR").ok());
    EXPECT_FALSE(rep.belongsToBoard());
    EXPECT_EQ(rep.replies().size(), 1u);
    // All three ways of changing the packet are refused, even for positions that exist, and the
    // file is compared afterwards to show that none of them wrote.
    EXPECT_EQ(rep.append(replyWith(1, "Mine", "m\r\n")).status, RepStatus::otherBoard);
    EXPECT_EQ(rep.remove(0).status, RepStatus::otherBoard);
    EXPECT_EQ(rep.replaceText(0, "x").status, RepStatus::otherBoard);
    EXPECT_EQ(fileBytes(dir.file("HARBOR.REP")), before);
}

TEST(QwkRepFile, NothingIsAppendedAfterAReplyThatRunsPastTheEnd) {
    const olv::test::ScratchDir dir;
    std::vector<unsigned char> message = replyFileStart("HARBOR");
    std::vector<unsigned char> cut = encodeReply(replyWith(1, "Cut", "c\r\n"));
    // The block count is a six-character field at byte 116, padded with blanks, and it includes
    // the header. Nine blocks would be 1152 bytes, but header and text give only 256.
    std::copy_n("9     ", 6, cut.begin() + 116); // nine blocks, two there
    message.insert(message.end(), cut.begin(), cut.end());
    writeFile(dir.file("HARBOR.REP"), zipOf({{"HARBOR.MSG", message}}));
    RepFile rep;
    ASSERT_TRUE(rep.open(dir.path().string(), "HARBOR").ok());
    ASSERT_EQ(rep.replies().size(), 1u);
    // The cut reply still claims seven more records. A reply added behind it would fall inside
    // that claim and be read as its text.
    EXPECT_EQ(rep.append(replyWith(1, "New", "n\r\n")).status, RepStatus::damagedEnd);
    ASSERT_TRUE(rep.remove(0).ok()); // deleting the damaged reply lets the next one in
    EXPECT_TRUE(rep.append(replyWith(1, "New", "n\r\n")).ok());
    ASSERT_EQ(rep.replies().size(), 1u);
    EXPECT_EQ(rep.replies()[0].subject, "New");
}

TEST(QwkRepFile, AReplyPacketThatCannotBeReadSaysWhy) {
    const std::vector<unsigned char> msg = replyFileStart("HARBOR");
    struct Case {
        const char* rule;
        std::vector<unsigned char> file;
        RepLimits limits;
        RepStatus status;
    };
    // The two caps are separate: entryBytes is exceeded by 4096 unpacked bytes against 1024,
    // packetBytes by the .REP itself, as no ZIP fits in 16 bytes. Two entries that differ only in
    // letter case both count as the message file, and one link is enough to refuse a packet whose
    // message file is good.
    const Case cases[] = {
        {"no ZIP", {'n', 'o', 'p', 'e'}, {}, RepStatus::notZip},
        {"no message file", zipOf({{"OTHER.MSG", msg}}), {}, RepStatus::noMessageFile},
        {"two message files",
         zipOf({{"HARBOR.MSG", msg}, {"harbor.msg", msg}}),
         {},
         RepStatus::refusedEntry},
        {"a link", zipOf({{"HARBOR.MSG", msg}, {"EVIL@", {}}}), {}, RepStatus::refusedEntry},
        {"the message file as a link", zipOf({{"HARBOR.MSG@", {}}}), {}, RepStatus::refusedEntry},
        {"entries past their cap", zipOf({{"HARBOR.MSG", std::vector<unsigned char>(4096, ' ')}}),
         RepLimits{.entryBytes = 1024}, RepStatus::tooLarge},
        {"a .REP past its cap", zipOf({{"HARBOR.MSG", msg}}), RepLimits{.packetBytes = 16},
         RepStatus::tooLarge},
    };
    for (const Case& c : cases) {
        const olv::test::ScratchDir dir;
        writeFile(dir.file("HARBOR.REP"), c.file);
        RepFile rep;
        EXPECT_EQ(rep.open(dir.path().string(), "HARBOR", c.limits).status, c.status) << c.rule;
        EXPECT_EQ(rep.append(replyWith(1, "x", "x")).status, RepStatus::notOpen)
            << c.rule; // an open that failed leaves nothing to write to
        // Neither the refused open nor the refused append may touch the file, whatever it holds.
        EXPECT_EQ(fileBytes(dir.file("HARBOR.REP")), c.file) << c.rule;
    }
    for (const olv::test::WrongKindCase& kind : olv::test::wrongKinds()) {
        const olv::test::ScratchDir dir;
        const olv::test::HangGuard guard(kind.name);
        // Here the name is right and the kind is wrong, so the status must be wrongKind and not
        // that of a missing file, which would open as an empty packet.
        olv::test::placeWrongKind(dir.file("HARBOR.REP"), kind.kind);
        RepFile rep;
        EXPECT_EQ(rep.open(dir.path().string(), "HARBOR").status, RepStatus::wrongKind)
            << kind.name;
    }
    // The BBSID names the file: one that could be a path is refused.
    const olv::test::ScratchDir dir;
    RepFile rep;
    // Besides the path-like names, the empty one and the single dot, NINECHARS is refused for its
    // length: nine characters, one more than a DOS file name has before its extension.
    for (const char* id : {"../X", "A/B", "", "NINECHARS", "."}) {
        EXPECT_EQ(rep.open(dir.path().string(), id).status, RepStatus::badBbsId) << id;
    }
    // The name is refused before anything is created in the directory.
    EXPECT_TRUE(dir.names().empty());
}

} // namespace
} // namespace olv::qwk
