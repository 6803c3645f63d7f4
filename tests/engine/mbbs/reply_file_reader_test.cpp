// Reading reply files back and changing one block: files written by the
// program's own writer, read into blocks, written back unchanged, with a
// block deleted or its text edited; files in another layout refused; failed
// rewrites keeping the file; the open reply file's append stream around a
// rewrite.
#include "common/field_text.h"
#include "common/unique_fd.h"
#include "engine/engine_test_support.h"
#include "engine/mbbs/reply_file.h"
#include "engine/mbbs/reply_file_reader.h"
#include "engine/mbbs/reply_file_review.h"
#include "engine/mbbs/reply_file_rewrite.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace olv {
namespace {

// Saves sample blocks through the engine's writer, reads the file into an image of its bytes with
// the ranges of the header and blocks, and changes one block by a reference taken from that image.
// The expected files mostly come from the same writer, given the blocks as they should be after
// the change, so whole files are compared byte by byte. The packet and the open reply file are
// shared engine state, which the fixture resets around each test. A reference is good just as long
// as its block is unchanged, so tests read again after a rewrite.
const std::string dashes = std::string(77, '-');

// One saved block: a reply to the message given, or a new message.
struct Saved {
    bool newMessage = false;
    std::string subject; // the answered message's, or the new message's
    std::string from;    // the answered sender, or the new addressee
    // Used for a reply alone; a new message gets its reference from the conference letter.
    std::string reference;
    char conference = 'A';
    bool receipt = false;
    bool privateMark = false;
    std::string text; // as the editor exports it
};

// Tests pick these blocks by position, so their order matters: 1 has a TAB and a word-wrap break,
// 3 is the long one with 12502 characters of text, 4 contains lines that look like the end of a
// block, and 5 has no text.
std::vector<Saved> sampleBlocks() {
    return {
        {false, "(R) Antenna tuner", "/88 (LIESL ARKWRIGHT)", "5120", 'A', false, false,
         "Thanks,\r\nit works.\r\n"},
        {true, "Club meeting", "/57", "", 'C', true, true, "Tuesday at\teight.\r\r\nBring tea."},
        {false, "Your log", "/210 (TOMAS VELL)", "4704 (P)", 'A', false, false,
         "first\r\n\r\n\r\nafter two empty lines"},
        {true, "Long one", "/-1", "", 'B', false, true,
         std::string(6000, 'x') + "\r\n" + std::string(6500, 'y')},
        {false, "Dashes", "/9 (RULER)", "77", 'A', false, false,
         "above\r\n" + dashes + "\r\nbelow\r\n" + dashes},
        {true, "Empty", "/57", "", 'D', true, false, ""},
    };
}

class ReplyFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test left in the packet and the reply file before this one writes
        // its own.
        test::resetEngine();
        path = dir.file("ID123.POW");
    }
    void TearDown() override { test::resetEngine(); }

    // Puts the block's values where the writer looks for them in the packet, then saves. It
    // returns nothing so that ASSERT can be used; a failure there leaves this function but not the
    // test that called it.
    static void saveBlock(const Saved& saved) {
        MessageFile& file = test::packet().file();
        file.receiptFlag = saved.receipt;
        file.privateFlag = saved.privateMark;
        if (saved.newMessage) {
            setFieldText(file.newSubject, saved.subject);
            setFieldText(file.newTo, saved.from);
            file.newConference = saved.conference;
            ASSERT_TRUE(writeNewMessage(test::replies(), saved.text));
            return;
        }
        // writeReply is handed the text but not the message it answers, so the packet is made to
        // hold one conference with that single message.
        file.conferenceCount = 1;
        file.messageCounts[0] = 1;
        MessageRecord record;
        setFieldText(record.subject, saved.subject);
        setFieldText(record.from, saved.from);
        setFieldText(record.reference, saved.reference);
        file.messageTables[0] = {record};
        ASSERT_TRUE(writeReply(test::replies(), saved.text));
    }

    // The file the writer makes of these blocks, left open for appending
    // when `keepOpen` is set.
    std::string writeBlocks(const std::vector<Saved>& blocks, bool keepOpen = false) {
        BoardIdentity board{"/123 (NIGHT OWL)", " Harbour Lights ", " Mara Quill"};
        EXPECT_TRUE(openReplyFile(test::replies(), path, board, ReplyMode::create));
        for (const Saved& saved : blocks) {
            saveBlock(saved);
        }
        // Without closing, the stream stays ready for further blocks. The contents can be read
        // either way, because a saved block is in the file before the stream is closed.
        if (!keepOpen) {
            closeReplyFile(test::replies());
        }
        return contents();
    }

    ReplyFileImage read() {
        ReplyFileImage image;
        // A failed read is reported but does not stop the caller, as ASSERT is not possible in a
        // function returning a value.
        EXPECT_EQ(readReplyFile(path, image), ReplyRead::read);
        return image;
    }

    std::string contents() const { return test::readFile(path); }

    test::ScratchDir dir;
    std::string path;
};

TEST_F(ReplyFileReaderTest, ReadsEveryBlockTheWriterWrote) {
    const std::vector<Saved> saved = sampleBlocks();
    const std::string bytes = writeBlocks(saved);
    const ReplyFileImage image = read();
    EXPECT_EQ(image.bytes, bytes);
    EXPECT_TRUE(image.bytesOf(image.header).ends_with("- - - - - -\r\n"));
    // Must hold before the loop, which uses one index for the image and all the expected lists.
    ASSERT_EQ(image.blocks.size(), saved.size());
    // Header and blocks cover the file without gap.
    std::size_t at = image.header.end;
    // The first subject keeps the blank that followed "(R)"; the blank after "SUBJ:" belongs to
    // the keyword and is not part of it.
    const std::vector<std::string> subjects = {" Antenna tuner", "Club meeting", "Your log",
                                               "Long one",       "Dashes",       "Empty"};
    const std::vector<std::string> tos = {"/88", "/57", "/210", "/-1", "/9", "/57"};
    const std::vector<std::string> references = {"5120",        "C0000000000", "4704 (P)",
                                                 "B0000000000", "77",          "D0000000000"};
    const std::vector<std::string> texts = {"Thanks,\r\nit works.\r\n",
                                            "Tuesday at    eight.\r\nBring tea.",
                                            saved[2].text,
                                            saved[3].text,
                                            "above\r\n" + dashes.substr(1) + "\r\nbelow\r\n" +
                                                dashes.substr(1),
                                            ""};
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        const ReplyBlock& block = image.blocks[i];
        // Each block has to begin where the one before it ended, starting from the header's end.
        // Together with the check after the loop this shows that no byte lies outside a range.
        EXPECT_EQ(block.bytes.begin, at);
        at = block.bytes.end;
        EXPECT_EQ(block.subject, subjects[i]);
        EXPECT_EQ(block.to, tos[i]);
        EXPECT_EQ(block.reference, references[i]);
        EXPECT_EQ(block.receipt, saved[i].receipt);
        EXPECT_EQ(block.privateMark, saved[i].privateMark);
        EXPECT_EQ(blockText(image, block), texts[i])
            << "tabs come back expanded, word-wrap breaks as plain line ends, a typed dash "
               "line one dash shorter";
    }
    EXPECT_EQ(at, bytes.size());
}

TEST_F(ReplyFileReaderTest, AnUnchangedTextWritesTheSameBytes) {
    const std::string bytes = writeBlocks(sampleBlocks());
    const ReplyFileImage image = read();
    for (std::size_t i = 0; i < image.blocks.size(); ++i) {
        SCOPED_TRACE(i);
        // The text read back is already in the file's form, so converting it a second time must
        // change nothing: expanded TABs stay blanks, and a dash line shortened to 76 is not
        // shortened again.
        EXPECT_EQ(bytesWithBlockText(image, i, blockText(image, image.blocks[i])), bytes);
    }
    // The same through the file on disk, with the longest block.
    ASSERT_EQ(replaceReplyBlockText(path, blockRef(image, 3), blockText(image, image.blocks[3])),
              ReplyRewrite::written);
    EXPECT_EQ(contents(), bytes);
}

TEST_F(ReplyFileReaderTest, DeletingABlockLeavesTheFileOfTheOthers) {
    const std::vector<Saved> saved = sampleBlocks();
    for (const std::size_t index : {std::size_t{0}, std::size_t{3}, saved.size() - 1}) {
        SCOPED_TRACE(index); // the first, a middle and the last block
        std::vector<Saved> others = saved;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(index));
        // Both calls write to the same path, so the expected bytes are kept in a string before the
        // full set of blocks is written for the deletion.
        const std::string expected = writeBlocks(others);
        writeBlocks(saved);
        ASSERT_EQ(deleteReplyBlock(path, blockRef(read(), index)), ReplyRewrite::written);
        EXPECT_EQ(contents(), expected) << "no temporary file left";
        // Starting the file anew kept the ones before as backups.
        for (const std::string& name : dir.names()) {
            EXPECT_TRUE(name == "ID123.POW" || name.starts_with("ID123.B")) << name;
        }
    }
}

TEST_F(ReplyFileReaderTest, EditingABlockWritesTheWholeFileAsIfSavedSo) {
    std::vector<Saved> saved = sampleBlocks();
    // Holds a TAB and a word-wrap break, so the comparison also shows that an edited text is
    // converted just as a saved one is.
    const std::string edited = "Corrected\ttext,\r\r\nwrapped.";
    writeBlocks(saved);
    ASSERT_EQ(replaceReplyBlockText(path, blockRef(read(), 1), edited), ReplyRewrite::written);
    // Taken before writeBlocks starts the same path anew for the expected bytes.
    const std::string after = contents();
    saved[1].text = edited;
    EXPECT_EQ(after, writeBlocks(saved));
}

TEST_F(ReplyFileReaderTest, AFileNotInTheLayoutIsRefusedAndKept) {
    // One reply and one new message. The closing dash line takes 79 bytes with its CR LF, so
    // cutting 100 bytes reaches 21 bytes into the last text.
    const std::string whole = writeBlocks({sampleBlocks()[0], sampleBlocks()[1]});
    // "SUBJ: Club meeting" and its CR LF are 20 bytes, so the cut 20 bytes further on leaves the
    // second block with its first keyword line alone.
    const std::size_t secondBlock = whole.find("SUBJ: Club");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut inside the last text", whole.substr(0, whole.size() - 100)},
        {"cut before the last CR LF", whole.substr(0, whole.size() - 1)},
        {"cut inside a block's keyword lines", whole.substr(0, secondBlock + 20)},
        {"cut inside the header", whole.substr(0, 30)},
        {"an empty file", ""},
        {"no header", whole.substr(whole.find("SUBJ: "))},
        {"another program's header", "FROM: someone\r\n" + whole.substr(whole.find("SUBJ: "))},
        {"a flag other than Y or N",
         [&] {
             std::string s = whole;
             // Finds the first block's flag, which is N, and swaps in a string of equal length, so
             // the letter is the sole difference from a file that is accepted.
             s.replace(s.find("RECEIPT: N"), 10, "RECEIPT: X");
             return s;
         }()},
        {"lines ended by LF alone",
         [&] {
             std::string s;
             for (char c : whole) {
                 if (c != '\r') {
                     s += c;
                 }
             }
             return s;
         }()},
        {"bytes after the last block", whole + "trailing\r\n"},
    };
    for (const auto& [rule, bytes] : cases) {
        SCOPED_TRACE(rule);
        EXPECT_FALSE(parseReplyFile(bytes));
        test::writeFile(path, bytes);
        ReplyFileImage image;
        EXPECT_EQ(readReplyFile(path, image), ReplyRead::notReplyLayout);
        // The layout is judged before the reference: the made-up block bytes do not match either,
        // yet the answer is notReplyLayout rather than blockChanged.
        EXPECT_EQ(deleteReplyBlock(path, {0, "anything"}), ReplyRewrite::notReplyLayout);
        EXPECT_EQ(contents(), bytes);
    }
    // A file that is not there is told apart from one in another layout.
    EXPECT_EQ(deleteReplyBlock(dir.file("MISSING.POW"), {0, ""}), ReplyRewrite::cannotRead);
}

// A typed dash line is written one dash shorter, so it never ends its
// block; in a file written before that (or by hand) the layout's rule holds:
// a dash line ends a block only where a block head or the file's end follows.
TEST_F(ReplyFileReaderTest, ADashLineFollowedByABlockHeadEndsTheBlock) {
    Saved tricky = sampleBlocks()[0];
    // After the dash line comes a complete set of keyword lines, so with all 77 dashes the text
    // would read as the end of one block and the start of another.
    tricky.text = "a\r\n" + dashes +
                  "\r\nSUBJ: x\r\n  TO: y\r\nRECEIPT: N\r\nPRIVATE: N\r\nORIGINAL REF#: 1\r\nb";
    const std::string written = writeBlocks({tricky});
    const ReplyFileImage image = read();
    ASSERT_EQ(image.blocks.size(), 1u);
    std::string typed = tricky.text;
    // Takes one dash from the typed line, giving the 76 the writer puts in the file.
    typed.erase(typed.find(dashes), 1);
    EXPECT_EQ(blockText(image, image.blocks[0]), typed);

    std::string older = written;
    // The first run of 76 dashes is the typed line, since the header's hyphens are spaced. One
    // more dash makes it 77 again, and the same bytes now parse as two blocks, with the texts "a"
    // and "b".
    older.insert(older.find(dashes.substr(1)), "-");
    const std::optional<ReplyFileImage> olderImage = parseReplyFile(older);
    ASSERT_TRUE(olderImage.has_value());
    ASSERT_EQ(olderImage->blocks.size(), 2u);
    EXPECT_EQ(blockText(*olderImage, olderImage->blocks[0]), "a");
    EXPECT_EQ(blockText(*olderImage, olderImage->blocks[1]), "b");
}

TEST_F(ReplyFileReaderTest, ABlockChangedSinceItWasReadIsLeftAlone) {
    const std::vector<Saved> saved = sampleBlocks();
    writeBlocks(saved);
    // Refers to position 1 with the bytes found there. Deleting block 0 moves another block to
    // that position, so the bytes no longer match and the change is refused instead of hitting the
    // wrong block.
    const ReplyBlockRef stale = blockRef(read(), 1);
    ASSERT_EQ(deleteReplyBlock(path, blockRef(read(), 0)), ReplyRewrite::written);
    const std::string before = contents();
    EXPECT_EQ(deleteReplyBlock(path, stale), ReplyRewrite::blockChanged);
    // A position beyond the five blocks left gets the same answer as changed bytes.
    EXPECT_EQ(replaceReplyBlockText(path, {99, stale.bytes}, "x"), ReplyRewrite::blockChanged);
    EXPECT_EQ(contents(), before);
}

// Limits the size of any file this process writes while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default this signal ends the process when a write goes over the limit. Ignored, it
        // lets the write fail with an error that the code under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        // Lowers the soft limit and leaves the hard one as it was, because a process without
        // privileges may raise the soft limit again only up to the hard one.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }

private:
    rlimit previous_{};
};

TEST_F(ReplyFileReaderTest, AFailedRewriteKeepsTheFile) {
    const std::string bytes = writeBlocks(sampleBlocks());
    const ReplyFileImage image = read();
    {
        SCOPED_TRACE("the new file cannot be written whole");
        // Half the size is certain to be too little: without the short last block the file still
        // holds the long one.
        FileSizeLimit limit(bytes.size() / 2);
        EXPECT_EQ(deleteReplyBlock(path, blockRef(image, 5)), ReplyRewrite::failed);
    }
    EXPECT_EQ(contents(), bytes);
    // The exact set of names shows that the unfinished new file was removed as well. The blocks
    // were written once, so there is no backup to allow for.
    EXPECT_EQ(dir.names(), std::set<std::string>{"ID123.POW"});
}

// Keeps new files out of a directory while it lives: its write permission
// is taken away, and for a user whom permissions do not stop (root) the
// directory is made immutable where the file system allows it.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(const std::filesystem::path& path) : path_(path) {
        namespace fs = std::filesystem;
        fs::permissions(path_, fs::perms::owner_write, fs::perm_options::remove);
        // Still writable after the permission was removed means a user whom permissions do not
        // bind, so the stronger means is tried.
        if (::access(path_.c_str(), W_OK) == 0) {
            setImmutable(true);
        }
    }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;
    ~ReadOnlyDirectory() {
        // The flag has to go first, since the permissions of an immutable directory cannot be
        // changed. Write permission must then come back, or the entries in the directory could not
        // be removed afterwards.
        if (immutable_) {
            setImmutable(false);
        }
        std::filesystem::permissions(path_, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }

    // Whether creating a file in it now fails.
    bool effective() const {
        const std::string probe = (path_ / "probe").string();
        // O_EXCL makes the open succeed only if it creates the file, so a valid descriptor proves
        // the directory can still be written. The probe is then removed again, to leave the
        // directory as it was.
        UniqueFd fd(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644));
        if (fd.valid()) {
            ::unlink(probe.c_str());
        }
        return !fd.valid();
    }

private:
    void setImmutable(bool on) {
        UniqueFd fd(::open(path_.c_str(), O_RDONLY | O_DIRECTORY));
        int flags = 0;
        // Where the file system has no such flags, immutable_ stays false and the destructor has
        // nothing to undo; effective then tells the test that the directory is not protected.
        if (!fd.valid() || ::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) != 0) {
            return;
        }
        // Changes the one bit and keeps the directory's other flags, as the call sets them all
        // together.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // True only after the flag was set with success, so the destructor clears just what this
        // object set.
        immutable_ = ::ioctl(fd.get(), FS_IOC_SETFLAGS, &flags) == 0 && on;
    }

    std::filesystem::path path_;
    bool immutable_ = false;
};

TEST_F(ReplyFileReaderTest, ARewriteInAnUnwritableDirectoryKeepsTheFile) {
    const std::string bytes = writeBlocks(sampleBlocks());
    const ReplyFileImage image = read();
    // Comes after the file is written and read, since creating it needs a writable directory. The
    // object goes away at the end of the test body, before the fixture removes its directory.
    ReadOnlyDirectory readOnly(dir.path());
    if (!readOnly.effective()) {
        GTEST_SKIP() << "this user can write into any directory here";
    }
    EXPECT_EQ(deleteReplyBlock(path, blockRef(image, 0)), ReplyRewrite::failed);
    EXPECT_EQ(replaceReplyBlockText(path, blockRef(image, 0), "x"), ReplyRewrite::failed);
    EXPECT_EQ(contents(), bytes);
}

TEST_F(ReplyFileReaderTest, TheOpenFileTakesTheNextBlockAfterTheRewrittenOnes) {
    const std::vector<Saved> saved = sampleBlocks();
    writeBlocks({saved[0], saved[1], saved[2]}, true);
    ReplyFileImage image;
    ASSERT_EQ(readOpenReplyFile(test::replies(), image), ReplyRead::read);
    ASSERT_EQ(deleteOpenReplyBlock(test::replies(), blockRef(image, 1)), ReplyRewrite::written);
    // The deletion changed the file, so the next reference must come from a new image. Position 0
    // still holds the first sample block.
    ASSERT_EQ(readOpenReplyFile(test::replies(), image), ReplyRead::read);
    ASSERT_EQ(replaceOpenReplyBlockText(test::replies(), blockRef(image, 0), "edited"),
              ReplyRewrite::written);
    EXPECT_TRUE(test::replies().stream().open);
    // Both rewrites moved the file's end. The block must land after the rewritten content, which
    // shows that the stream follows the new file and not its former position.
    saveBlock(saved[3]);
    const std::string after = contents();
    Saved edited = saved[0];
    edited.text = "edited";
    // The second sample block was deleted and the first edited, so these three remain, in that
    // order.
    EXPECT_EQ(after, writeBlocks({edited, saved[2], saved[3]}));
}

TEST_F(ReplyFileReaderTest, TheOpenFileStillTakesBlocksAfterAFailedRewrite) {
    const std::vector<Saved> saved = sampleBlocks();
    const std::string bytes = writeBlocks({saved[0], saved[1]}, true);
    ReplyFileImage image;
    ASSERT_EQ(readOpenReplyFile(test::replies(), image), ReplyRead::read);
    {
        // The limit lives in its own scope, so it is lifted again before the next block is saved.
        // Half the size is too little here too, as the header and the second block make up more
        // than half.
        FileSizeLimit limit(bytes.size() / 2);
        EXPECT_EQ(deleteOpenReplyBlock(test::replies(), blockRef(image, 0)), ReplyRewrite::failed);
    }
    EXPECT_EQ(contents(), bytes);
    // The stream must have survived the failed rewrite, at the end of the file as it was.
    saveBlock(saved[2]);
    EXPECT_EQ(contents(), writeBlocks({saved[0], saved[1], saved[2]}));

    closeReplyFile(test::replies());
    // Once closed there is no open reply file to work on, although the file itself still exists:
    // reading answers cannotOpen, and the rewrite reports cannotRead.
    EXPECT_EQ(readOpenReplyFile(test::replies(), image), ReplyRead::cannotOpen);
    EXPECT_EQ(deleteOpenReplyBlock(test::replies(), blockRef(image, 0)), ReplyRewrite::cannotRead);
}

} // namespace
} // namespace olv
