// The marks of a board: a message's identity across captures, the marks
// file's layout and how a damaged one is refused, what survives a close, a
// later capture and another board, the lock of a second copy, the counts,
// and the search for the next new, bookmarked or personal message.
#include "common/field_text.h"
#include "common/own_file.h"
#include "common/unique_fd.h"
#include "engine/engine_test_support.h"
#include "engine/marks/loaded_marks.h"
#include "engine/marks/marks_file.h"
#include "engine/marks/marks_search.h"
#include "engine/marks/message_identity.h"
#include "engine/mbbs/board_message_key.h"
#include "engine/mbbs/parse_message_file.h"
#include "support/file_size_limit.h"
#include "support/wrong_kind.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <vector>

namespace olv {
namespace {

namespace fs = std::filesystem;

// Filled by position, so the order of the members matters to every test. The defaults address the
// message to all, which keeps it from counting as personal unless a test says otherwise.
struct Message {
    char conference;
    std::string reference; // the value after "Msg# "; empty: a message without one
    std::string to = "/-1 (ALL)";
    std::string subject = "Hello";
};

// A capture of the board with that serial (none: the plain layout, named
// by the board name alone).
std::string capture(const std::string& serial, const std::string& boardName,
                    const std::vector<Message>& messages) {
    // The serial picks the layout: with one, the text claims version 4.02 and carries a PSERNUM
    // line below; without one, it claims 2.1 and has no such line.
    std::string text = serial.empty() ? "MBBS Message Capture Version 2.1\r\n"
                                      : "MBBS Message Capture Version 4.02\r\n";
    text += std::string(40, '*') + "\r\n*\r\n*   " + boardName + "   *\r\n";
    if (!serial.empty()) {
        text += "PSERNUM: " + serial + "\r\n";
    }
    // The capture is made for address 123. That is the number a message's "To" must hold to be
    // personal, so the tests of the personal mark depend on it.
    text += "Sysop: Mara Quill\r\nCreated 1\r\nCreated for /123 (NIGHT OWL)\r\nPUBLIC\r\n";
    // All three conferences are declared whether or not they have messages. The indexes the tests
    // use do not come from this list but from the order in which the messages first name a
    // conference: with B's messages first, B is conference 0.
    for (char c = 'A'; c <= 'C'; ++c) {
        text += std::string(1, c) + " - Conference " + c + "\r\n";
    }
    text += "\r\n\r\n";
    for (const Message& m : messages) {
        // Each message closes with its line of 77 dashes. An empty reference is written as "Ref:
        // none", so the line is there in both forms.
        text += "CONF: " + std::string(1, m.conference) + "\r\nSubject: " + m.subject +
                "\r\nFrom: /57 (ODA BRENNAN)\r\nTo: " + m.to + "\r\nDate: 12/20/26 18:04\r\n" +
                (m.reference.empty() ? "Ref: none" : "Ref: Msg# " + m.reference) +
                "\r\nA line of text.\r\n" + std::string(77, '-') + "\r\n";
    }
    return text;
}

// Only the subject and the reference can vary. Sender, addressee and date are fixed, so a
// difference between two keys can come only from those two or from the conference letter.
MessageRecord recordOf(std::string_view subject, std::string_view reference) {
    MessageRecord record;
    setFieldText(record.subject, subject);
    setFieldText(record.from, "/57 (ODA BRENNAN)");
    setFieldText(record.to, "/-1 (ALL)");
    setFieldText(record.reference, reference);
    setFieldText(record.date, "12/20/26");
    return record;
}

TEST(MessageIdentity, TheSameMessageKeepsItsKeyAndAnotherGetsItsOwn) {
    struct Row {
        const char* rule;
        char letterA;
        MessageRecord a;
        char letterB;
        MessageRecord b;
        bool same;
    };
    // Where there is a reference, the key comes from it and the conference letter: a changed
    // subject and a trailing "(P)" leave it alone. Only without a reference does the subject take
    // part, so "Hello" and "Hello!" then part ways.
    const Row rows[] = {
        {"the reference names the message, whatever its header says", 'A',
         recordOf("Hello", "4711"), 'A', recordOf("Re: Hello", "4711"), true},
        {"a private message keeps its key", 'A', recordOf("Hello", "4711"), 'A',
         recordOf("Hello", "4711 (P)"), true},
        {"the same reference in another conference is another message", 'A',
         recordOf("Hello", "4711"), 'B', recordOf("Hello", "4711"), false},
        {"another reference is another message", 'A', recordOf("Hello", "4711"), 'A',
         recordOf("Hello", "4712"), false},
        {"without a reference the five values name it", 'A', recordOf("Hello", ""), 'A',
         recordOf("Hello", ""), true},
        {"without a reference another subject is another message", 'A', recordOf("Hello", ""), 'A',
         recordOf("Hello!", ""), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // Compares the equality itself with the expected answer, so one check catches both a
        // message that loses its key and two messages that share one.
        EXPECT_EQ(messageKey(row.letterA, row.a) == messageKey(row.letterB, row.b), row.same);
    }
}

TEST(MessageIdentity, TheBoardIsItsSerialOrItsNameAndEveryBoardHasItsOwnFile) {
    // The leading S or N tells the source of the key, so a serial can never equal a board name
    // spelled the same. A serial of blanks counts as none, and the name is trimmed.
    EXPECT_EQ(boardKey(std::string("7731-0426"), "Harbour Lights"), "S7731-0426");
    EXPECT_EQ(boardKey(std::string("   "), "  Harbour Lights  "), "NHarbour Lights");
    EXPECT_EQ(boardKey(std::nullopt, "Harbour Lights"), "NHarbour Lights");
    // The readable part drops the hyphen of the serial, so it cannot tell all keys apart by
    // itself. The part after the second hyphen has to differ, as the comparison of the two similar
    // serials below demands.
    const std::string name = marksFileName("S7731-0426");
    EXPECT_TRUE(name.starts_with("OLVT-77310426-")) << name;
    EXPECT_TRUE(name.ends_with(".MRK")) << name;
    // Keys that differ only where the name drops characters.
    EXPECT_NE(marksFileName("S7731-0426"), marksFileName("S77310426"));
    // The result must be a plain name within the marks directory: a slash taken over from a board
    // name would turn it into a path to somewhere else.
    EXPECT_EQ(marksFileName("N../../etc").find('/'), std::string::npos);
    // The number runs from after the slash to the blank or the parenthesis, with its minus sign
    // kept. Text without the leading slash has no number and gives an empty string.
    EXPECT_EQ(addressNumber("/123 (NIGHT OWL)"), "123");
    EXPECT_EQ(addressNumber("/-1(ALL)"), "-1");
    EXPECT_EQ(addressNumber("NIGHT OWL"), "");
}

// Two entries with ascending keys, as the decoder demands. Key 3 was last seen in capture 7, the
// image's current one, and key 9 in capture 6, so the two entries differ in every value.
MarksImage sampleImage() {
    return {7, 0x1122334455667788ull, {{3, 7, markRead}, {9, 6, markRead | markBookmarked}}};
}

TEST(MarksFile, WhatIsEncodedDecodesAlike) {
    const std::vector<unsigned char> bytes = encodeMarks(sampleImage());
    // Entries have a fixed size and follow the header without gaps, which the offsets in the
    // damage test rely on.
    ASSERT_EQ(bytes.size(), marksHeaderSize + 2 * storedMarkSize);
    MarksImage image;
    ASSERT_EQ(decodeMarks(bytes, image), MarksDecode::decoded);
    EXPECT_EQ(image.capture, 7);
    EXPECT_EQ(image.fingerprint, 0x1122334455667788ull);
    ASSERT_EQ(image.entries.size(), 2u);
    EXPECT_EQ(image.entries[1].key, 9u);
    EXPECT_EQ(image.entries[1].lastSeen, 6);
    EXPECT_EQ(image.entries[1].marks, markRead | markBookmarked);
}

// Damage means no entries at all, never the part that could still be read. A newer version gets an
// answer of its own, because such a file must be left in place and not moved aside.
TEST(MarksFile, EveryDamageIsRefusedWhole) {
    const std::vector<unsigned char> good = encodeMarks(sampleImage());
    const std::size_t first = marksHeaderSize;
    const std::size_t second = marksHeaderSize + storedMarkSize;
    struct Row {
        const char* rule;
        std::function<void(std::vector<unsigned char>&)> damage;
        MarksDecode expected;
    };
    // Byte 8 holds the version, now 1, and byte 12 starts the count. An entry starts with its key,
    // lowest byte first: writing 1 at the second entry turns key 9 into 1, which is below 3, and
    // writing 3 makes it a duplicate. Its marks are at offset 10 and a reserved byte at 11.
    const Row rows[] = {
        {"an empty file", [](auto& b) { b.clear(); }, MarksDecode::damaged},
        {"another file's bytes", [](auto& b) { b[0] = 'X'; }, MarksDecode::damaged},
        {"cut short within an entry", [](auto& b) { b.pop_back(); }, MarksDecode::damaged},
        {"a count larger than the entries", [](auto& b) { b[12] = 3; }, MarksDecode::damaged},
        {"keys out of order", [&](auto& b) { b[second] = 1; }, MarksDecode::damaged},
        {"a key twice", [&](auto& b) { b[second] = 3; }, MarksDecode::damaged},
        {"a mark that does not exist", [&](auto& b) { b[first + 10] = 0x80; },
         MarksDecode::damaged},
        {"the personal mark, which is never stored", [&](auto& b) { b[first + 10] = markPersonal; },
         MarksDecode::damaged},
        {"a reserved byte set", [&](auto& b) { b[first + 11] = 1; }, MarksDecode::damaged},
        {"an older version", [](auto& b) { b[8] = 0; }, MarksDecode::damaged},
        {"a newer version", [](auto& b) { b[8] = 2; }, MarksDecode::newerVersion},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // Each row damages a fresh copy, so only one thing is wrong at a time.
        std::vector<unsigned char> bytes = good;
        row.damage(bytes);
        // The image starts with two entries, so finding it empty afterwards proves that
        // decodeMarks cleared it, not just that it added nothing.
        MarksImage image = sampleImage();
        EXPECT_EQ(decodeMarks(bytes, image), row.expected);
        EXPECT_TRUE(image.entries.empty());
    }
}

// Works on the one shared set of marks and the shared packet. The marks are closed before the
// packet is reset, both in TearDown and in open(), because they were taken up for that packet's
// messages.
class MarksTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetEngine(); }
    void TearDown() override {
        closeMarks(test::marks());
        test::resetEngine();
    }

    // Parses the capture and takes up its marks, as an open does.
    MarksOpening open(const std::string& content, const std::string& name = "MAIL.MSG",
                      const std::string& marksDirectory = "") {
        // A test opens capture after capture, so whatever the last one left is closed first. Marks
        // not saved by then are the test's own concern: saveAndClose comes before the next open
        // wherever they must last.
        closeMarks(test::marks());
        test::resetEngine();
        const std::string path = dir.file(name);
        test::writeFile(path, content);
        BoardIdentity board;
        file = parseMessageFile(test::replies(), path, board).file;
        EXPECT_NE(file->conferenceCount, 0);
        // The marks go to the scratch directory unless a test names another. The key is built from
        // the serial if the layout has one, else from the board name, and the own address decides
        // which messages are personal.
        return openMarks(test::marks(),
                         marksDirectory.empty() ? dir.path().string() : marksDirectory,
                         boardKey(test::packet().layout().serial, board.boardName), test::packet(),
                         board.ownAddress);
    }

    void saveAndClose() {
        // Expects success even where the opening was not writable: a save that is not allowed to
        // write leaves the file alone and reports no error. Tests of a newer version, a second
        // copy or a missing directory count on that.
        EXPECT_TRUE(saveMarks(test::marks()).ok());
        closeMarks(test::marks());
    }

    test::ScratchDir dir;
    MessageFile* file = nullptr;
};

// Conference 0 is A with messages 1 and 2, conference 1 is B with message 3. So position 0, 1
// means reference "2" in the tests below.
const std::vector<Message> firstCapture = {{'A', "1"}, {'A', "2"}, {'B', "3"}};

TEST_F(MarksTest, MarksSurviveACloseAndReopen) {
    const MarksOpening opened = open(capture("1", "Harbour", firstCapture));
    // The scratch directory is new, so there is no marks file yet, which is "fresh" and not an
    // error.
    EXPECT_EQ(opened.load, MarksLoad::fresh);
    EXPECT_TRUE(opened.writable);
    setMarks(test::marks(), 0, 1, markRead | markBookmarked, true);
    setMarks(test::marks(), 1, 0, markAnswered, true);
    saveAndClose();
    EXPECT_EQ(marksOf(test::marks(), 0, 1), 0); // nothing is loaded

    const MarksOpening again = open(capture("1", "Harbour", firstCapture));
    // Now the file saved above is found. The unmarked message 0, 0 is checked along with the
    // marked ones, so marks landing on the wrong message would show.
    EXPECT_EQ(again.load, MarksLoad::loaded);
    EXPECT_EQ(marksOf(test::marks(), 0, 0), 0);
    EXPECT_EQ(marksOf(test::marks(), 0, 1), markRead | markBookmarked);
    EXPECT_EQ(marksOf(test::marks(), 1, 0), markAnswered);
    // A mark taken off is gone after the next close too.
    setMarks(test::marks(), 0, 1, markRead | markBookmarked, false);
    saveAndClose();
    open(capture("1", "Harbour", firstCapture));
    EXPECT_EQ(marksOf(test::marks(), 0, 1), 0);
}

TEST_F(MarksTest, ALaterCaptureKeepsTheMarksOfTheMessagesInBoth) {
    open(capture("1", "Harbour", firstCapture));
    // Marks all three messages, so the next capture can tell identity from position: 0, 1 was
    // marked here, but holds the new message 4 there and must come up without a mark.
    setMarks(test::marks(), 0, 0, markRead, true);
    setMarks(test::marks(), 0, 1, markRead, true);
    setMarks(test::marks(), 1, 0, markRead, true);
    saveAndClose();

    // Conference B first now, message 2 gone, message 4 new.
    open(capture("1", "Harbour", {{'B', "3"}, {'B', "4"}, {'A', "1"}}));
    EXPECT_EQ(marksOf(test::marks(), 0, 0), markRead); // B 3
    EXPECT_EQ(marksOf(test::marks(), 0, 1), 0);        // B 4
    EXPECT_EQ(marksOf(test::marks(), 1, 0), markRead); // A 1
    saveAndClose();
    // Message 2 was not in that capture, but its mark is kept for later ones.
    open(capture("1", "Harbour", firstCapture));
    EXPECT_EQ(marksOf(test::marks(), 0, 1), markRead);
}

TEST_F(MarksTest, EveryBoardKeepsItsOwnMarks) {
    open(capture("1", "Harbour", firstCapture));
    setMarks(test::marks(), 0, 0, markRead, true);
    saveAndClose();
    struct Row {
        const char* rule;
        std::string serial;
        std::string board;
        std::uint8_t marks;
    };
    // The rows run in order against one directory. The last one finds the read mark saved before
    // the loop, since serial "1" still names the same file although the board's name has changed.
    const Row rows[] = {
        {"another serial is another board", "2", "Harbour", 0},
        {"a board without a serial is named by its name", "", "Harbour", 0},
        {"the same serial under another name is the same board", "1", "Harbour Lights", markRead},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        open(capture(row.serial, row.board, firstCapture));
        EXPECT_EQ(marksOf(test::marks(), 0, 0), row.marks);
        // Leaves a bookmark in each board's own file. After the loop, serial "2" must still have
        // its bookmark and no read mark, so the saves for the other boards did not reach it.
        setMarks(test::marks(), 0, 1, markBookmarked, true);
        saveAndClose();
    }
    open(capture("2", "Harbour", firstCapture));
    EXPECT_EQ(marksOf(test::marks(), 0, 1), markBookmarked);
    EXPECT_EQ(marksOf(test::marks(), 0, 0), 0);
}

TEST_F(MarksTest, MarksOfMessagesNotSeenInTheLastCapturesAreDropped) {
    // Tries both sides of the limit: after keptCaptures - 1 captures without the message its mark
    // is still there, after keptCaptures it is gone. The cast gives both elements one type, which
    // the braced list needs.
    for (const int others : {keptCaptures - 1, static_cast<int>(keptCaptures)}) {
        SCOPED_TRACE(others);
        // Empties the directory so that the second round starts without the marks file and the
        // capture number of the first.
        for (const auto& name : dir.names()) {
            fs::remove(dir.path() / name);
        }
        open(capture("1", "Harbour", firstCapture));
        setMarks(test::marks(), 0, 0, markRead, true);
        saveAndClose();
        for (int n = 0; n < others; ++n) {
            // Each capture holds one message with a reference of its own, 100, 101 and so on. That
            // makes each a new capture, and none contains the marked message.
            open(capture("1", "Harbour", {{'C', std::to_string(100 + n)}}));
            saveAndClose();
        }
        open(capture("1", "Harbour", firstCapture));
        EXPECT_EQ(marksOf(test::marks(), 0, 0), others < keptCaptures ? markRead : 0);
        // Opening the same capture again is no new capture.
        saveAndClose();
    }
}

TEST_F(MarksTest, ADamagedFileIsMovedAsideAndReadingGoesOnWithoutMarks) {
    const std::string path = dir.file(marksFileName("S1"));
    // The second text contains a zero byte, so its length of 10 is given explicitly; without it
    // the string would end before that byte. It has the right tag and version, but breaks off
    // within the header.
    const std::string damaged[] = {"not a marks file", std::string("OLVMARKS\x01\x00", 10)};
    int n = 0;
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        test::writeFile(path, bytes);
        const MarksOpening opened = open(capture("1", "Harbour", firstCapture));
        EXPECT_EQ(opened.load, MarksLoad::damaged);
        EXPECT_TRUE(opened.writable);
        // The directory is kept between the rounds, so the name ".damaged" is already taken in the
        // second one and the file goes to ".damaged-2". An earlier damaged file is never
        // overwritten.
        const std::string aside = path + (n++ == 0 ? ".damaged" : ".damaged-2");
        EXPECT_EQ(opened.movedTo, aside);
        EXPECT_EQ(test::readFile(aside), bytes); // kept as it was
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(marksOf(test::marks(), 0, 0), 0);
        setMarks(test::marks(), 0, 0, markRead, true);
        saveAndClose();
        // Once the damaged file is out of the way, the save writes a new one under the usual name,
        // and the next open loads it like any other.
        EXPECT_EQ(open(capture("1", "Harbour", firstCapture)).load, MarksLoad::loaded);
        EXPECT_EQ(marksOf(test::marks(), 0, 0), markRead);
    }
}

TEST_F(MarksTest, AFileOfANewerVersionIsLeftAsItIs) {
    const std::string path = dir.file(marksFileName("S1"));
    std::vector<unsigned char> bytes = encodeMarks(sampleImage());
    // Byte 8 is the version: 2 is one above the version this code writes.
    bytes[8] = 2;
    const std::string newer(bytes.begin(), bytes.end());
    test::writeFile(path, newer);
    const MarksOpening opened = open(capture("1", "Harbour", firstCapture));
    EXPECT_EQ(opened.load, MarksLoad::newerVersion);
    EXPECT_FALSE(opened.writable);
    // The mark is set on purpose before the save: there is something to write, and the file must
    // still keep its bytes.
    setMarks(test::marks(), 0, 0, markRead, true);
    saveAndClose();
    EXPECT_EQ(test::readFile(path), newer);
}

TEST_F(MarksTest, AThingOfTheWrongKindAtTheMarksFileOrItsLockIsToldAndLeftAlone) {
    const std::string path = dir.file(marksFileName("S1"));
    // The marks file and its lock file are tried in turn with each kind, and either one is enough
    // to make the opening not writable.
    for (const std::string& at : {path, path + ".lock"}) {
        for (const test::WrongKindCase& wrong : test::wrongKinds()) {
            SCOPED_TRACE(at + " as " + wrong.name);
            // Clears the name whatever stands there, a directory included; when there is nothing,
            // this does no harm.
            fs::remove_all(at);
            test::placeWrongKind(at, wrong.kind);
            // An open of a FIFO may wait for its other end, so the guard stands before the marks
            // are opened.
            const test::HangGuard guard("the marks file at " + std::string(wrong.name));
            const MarksOpening opened = open(capture("1", "Harbour", firstCapture));
            // The lock is never taken through a link, whatever it leads to.
            const bool link = wrong.kind == test::WrongKind::linkToFifo ||
                              wrong.kind == test::WrongKind::linkToDevice;
            const std::string told = at != path && link ? "a symbolic link" : wrong.told;
            EXPECT_EQ(opened.wrongKind, at + " is " + told + ", not a plain file");
            EXPECT_FALSE(opened.writable);
            setMarks(test::marks(), 0, 0, markRead, true);
            EXPECT_EQ(marksOf(test::marks(), 0, 0), markRead) << "kept for the session";
            saveAndClose();
            EXPECT_NE(wrongKindAt(at), 0u) << "still what it was";
            // Clears up what this pass placed, the FIFO a link may lead to included. The lock file
            // goes as well, since a pass that puts its thing at the marks file can leave an
            // ordinary one behind.
            fs::remove_all(at);
            fs::remove_all(at + ".fifo-target");
            fs::remove(path + ".lock");
        }
    }
}

TEST_F(MarksTest, TheTemporariesOfAKilledSaveAreRemovedByTheNextHolder) {
    const std::string name = marksFileName("S1");
    // The two forms a temporary's name can have: a dot, the marks file's name, and then either six
    // letters and digits or three numbers joined by hyphens.
    const std::string stale[] = {"." + name + ".a1B2c3", "." + name + ".4242-918273-0"};
    // Near misses that must stay: one without the leading dot, one with five characters at its end
    // and one with seven. A looser pattern would delete files that no save has made.
    const std::string kept[] = {name + ".damaged", "." + name + ".notes", "." + name + ".a1B2c3d"};
    for (const std::string& file : stale) {
        test::writeFile(dir.file(file), "half a save");
    }
    for (const std::string& file : kept) {
        test::writeFile(dir.file(file), "not ours to remove");
    }
    // The removal belongs to the opening, once it holds the lock: the checks below come before
    // this session saves anything.
    open(capture("1", "Harbour", firstCapture));
    for (const std::string& file : stale) {
        EXPECT_FALSE(fs::exists(dir.file(file))) << file;
    }
    for (const std::string& file : kept) {
        EXPECT_TRUE(fs::exists(dir.file(file))) << file;
    }
    saveAndClose();
}

TEST_F(MarksTest, ASecondCopyKeepsItsMarksInMemoryAndSavesNothing) {
    open(capture("1", "Harbour", firstCapture));
    setMarks(test::marks(), 0, 0, markRead, true);
    // This first session leaves behind both the marks file and the lock file, which the plain open
    // below needs, as it does not create one.
    saveAndClose();
    const std::string path = dir.file(marksFileName("S1"));
    const std::string before = test::readFile(path);

    // The first copy holds the lock beside the marks file.
    UniqueFd other(::open((path + ".lock").c_str(), O_RDWR | O_CLOEXEC));
    // A flock belongs to the open file, not to the process, so this separate descriptor shuts out
    // the marks code just as another running copy would. LOCK_NB makes the test fail at once
    // instead of waiting.
    ASSERT_EQ(::flock(other.get(), LOCK_EX | LOCK_NB), 0);
    const MarksOpening opened = open(capture("1", "Harbour", firstCapture));
    EXPECT_EQ(opened.load, MarksLoad::loaded);
    EXPECT_TRUE(opened.heldElsewhere);
    EXPECT_FALSE(opened.writable);
    EXPECT_EQ(marksOf(test::marks(), 0, 0), markRead); // what the first copy saved is shown
    // Marks can be set and read back without the lock, but they last only for the session: the
    // file must keep its bytes over the save.
    setMarks(test::marks(), 0, 1, markRead, true);
    EXPECT_EQ(marksOf(test::marks(), 0, 1), markRead);
    saveAndClose();
    EXPECT_EQ(test::readFile(path), before);

    // Once the first copy lets go, this one saves.
    ::flock(other.get(), LOCK_UN);
    EXPECT_TRUE(open(capture("1", "Harbour", firstCapture)).writable);
}

TEST_F(MarksTest, AMarksDirectoryThatCannotBeWrittenIsToldWithItsCause) {
    const std::string missing = dir.file("MISSING");
    const MarksOpening opened = open(capture("1", "Harbour", firstCapture), "MAIL.MSG", missing);
    // The cause comes from the lock file, which cannot be created in a missing directory. It must
    // not be mistaken for a lock held by another copy, so heldElsewhere stays false.
    EXPECT_EQ(opened.lockError, ENOENT);
    EXPECT_FALSE(opened.writable);
    EXPECT_FALSE(opened.heldElsewhere);
    setMarks(test::marks(), 0, 0, markRead, true);
    EXPECT_EQ(marksOf(test::marks(), 0, 0), markRead);
    saveAndClose();
    // Neither the opening nor the save creates the directory on its own.
    EXPECT_FALSE(fs::exists(missing));
}

// Where message numbers repeat from one conference to the next, an answer
// that names its conference marks the message there and no other.
TEST_F(MarksTest, AnAnswerInAConferenceMarksOnlyThatConferencesMessage) {
    open(capture("1", "Harbour", {{'A', "7"}, {'B', "7"}, {'C', "8"}}));
    // Each pair is a conference key and a reference. Conference 1 is B, so "7" marks B's message
    // and leaves A's alone, while an empty key looks for "8" in every conference.
    markAnsweredReferences(test::marks(), test::packet(),
                           {{test::packet().conference(1).key, "7"}, {{}, "8"}});
    EXPECT_EQ(marksOf(test::marks(), 0, 0), 0);
    EXPECT_EQ(marksOf(test::marks(), 1, 0), markAnswered);
    EXPECT_EQ(marksOf(test::marks(), 2, 0), markAnswered) << "no conference named: any";
}

TEST_F(MarksTest, PersonalAnsweredAndTheCountsFollowTheMessages) {
    // The capture belongs to address 123. "/1234" only begins with that number and must not count,
    // and "/123" without a name must.
    open(capture("1", "Harbour",
                 {{'A', "1", "/123 (NIGHT OWL)"},
                  {'A', "2", "/1234 (SOMEONE ELSE)"},
                  {'A', "3", "/-1 (ALL)"},
                  {'B', "4", "/123"}}));
    EXPECT_EQ(marksOf(test::marks(), 0, 0), markPersonal);
    EXPECT_EQ(marksOf(test::marks(), 0, 1), 0);
    EXPECT_EQ(marksOf(test::marks(), 1, 0), markPersonal);

    // Reference "99" belongs to no message here and is passed over without disturbing the others.
    markAnsweredReferences(test::marks(), test::packet(), {{{}, "2"}, {{}, "4"}, {{}, "99"}});
    EXPECT_EQ(marksOf(test::marks(), 0, 1), markAnswered);
    EXPECT_EQ(marksOf(test::marks(), 1, 0), markPersonal | markAnswered);

    // Counts the messages the conference holds, not those that carry a mark: message 2 has none at
    // this point, and the answer is still 3.
    EXPECT_EQ(markedMessageCount(test::marks(), 0), 3u);
    // New means without the read mark, so the personal message and the answered one count as well:
    // all 3 are new.
    EXPECT_EQ(newMessageCount(test::marks(), 0), 3u);
    setMarks(test::marks(), 0, 2, markRead, true);
    setMarks(test::marks(), 0, 2, markRead, true); // twice counts once
    EXPECT_EQ(newMessageCount(test::marks(), 0), 2u);
    markConferenceRead(test::marks(), 0);
    EXPECT_EQ(newMessageCount(test::marks(), 0), 0u);
    EXPECT_EQ(newMessageCount(test::marks(), 1), 1u);
    // Taking off the read mark makes the message new again, 0 to 1, and leaves its personal mark
    // standing.
    setMarks(test::marks(), 0, 0, markRead, false);
    EXPECT_EQ(newMessageCount(test::marks(), 0), 1u);
    EXPECT_EQ(marksOf(test::marks(), 0, 0), markPersonal);
}

// A save the system refuses names its own cause, and the file stands as it
// was; the next save that can write gives the marks to it.
TEST_F(MarksTest, AFailedSaveNamesTheSystemsCauseAndTheFileStands) {
    const MarksOpening opened = open(capture("1", "Harbour", firstCapture));
    // Puts a marks file in place first, so the failing save below has an old one that it could
    // spoil.
    saveAndClose();
    const std::string before = test::readFile(opened.path);
    open(capture("1", "Harbour", firstCapture));
    setMarks(test::marks(), 0, 0, markBookmarked, true);
    {
        // Eight bytes are less than the header alone, so the save cannot finish. The limit is
        // lifted at the end of the block, before the file is compared.
        const test::FileSizeLimit limit(8);
        const WriteResult saved = saveMarks(test::marks());
        EXPECT_FALSE(saved.ok());
        EXPECT_EQ(saved.error, EFBIG);
    }
    EXPECT_EQ(test::readFile(opened.path), before);
    // The failed save must not drop the bookmark or treat it as saved: this second save, with no
    // further change, has to write it.
    saveAndClose();
    EXPECT_NE(test::readFile(opened.path), before);
}

TEST_F(MarksTest, EveryChangeMovesTheCountAndCallsEveryHook) {
    open(capture("1", "Harbour", firstCapture));
    int first = 0;
    int second = 0;
    const MarksHookId firstHook = addMarksChangedHook(test::marks(), [&] { ++first; });
    const MarksHookId secondHook = addMarksChangedHook(test::marks(), [&] { ++second; });
    // Taken after the opening, so only the changes made below are counted.
    const std::uint64_t before = marksChangeCount(test::marks());
    // This sets a mark, the repeat changes nothing, and conference 1 is then marked read: two
    // changes reach both hooks. The bookmark reaches only the second, making three, and taking it
    // off reaches neither. The count goes up by 4 all the same, hooks or not.
    setMarks(test::marks(), 0, 0, markRead, true);
    setMarks(test::marks(), 0, 0, markRead, true); // no change
    markConferenceRead(test::marks(), 1);
    removeMarksChangedHook(test::marks(), firstHook);
    setMarks(test::marks(), 0, 1, markBookmarked, true);
    removeMarksChangedHook(test::marks(), secondHook);
    setMarks(test::marks(), 0, 1, markBookmarked, false);
    EXPECT_EQ(first, 2) << "a second subscriber leaves the first in place";
    EXPECT_EQ(second, 3) << "removing one subscriber leaves the other";
    EXPECT_EQ(marksChangeCount(test::marks()), before + 4);
}

TEST_F(MarksTest, TheSearchGoesAcrossConferencesAndWrapsOnce) {
    // A: 0 1 2, B: 0, C: 0 1
    open(capture("1", "Harbour",
                 {{'A', "1"}, {'A', "2"}, {'A', "3"}, {'B', "4"}, {'C', "5"}, {'C', "6"}}));
    // Marks everything read but 2, 1, the one new message left. The first element spells out its
    // type, so the bare braces after it can be read as pairs.
    for (const auto& [c, m] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}) {
        setMarks(test::marks(), c, m, markRead, true);
    }
    setMarks(test::marks(), 0, 1, markBookmarked, true);
    setMarks(test::marks(), 2, 0, markBookmarked, true);
    using P = MarksPosition;
    using enum MarkWanted;
    using enum SearchDirection;
    struct Row {
        const char* rule;
        P from;
        MarkWanted wanted;
        SearchDirection direction;
        std::optional<P> found;
    };
    // From 0, 1 forward the search passes 0, 2, then 1, 0 and 2, 0, all read, and stops at 2, 1.
    // For bookmarks from 2, 0 it goes past 2, 1, round to 0, 0 and on to 0, 1. The start is never
    // an answer, even where it would match, as the third row shows.
    const Row rows[] = {
        {"past the end of a conference into the next ones", {0, 1}, unread, forward, P{2, 1}},
        {"backward past the start of the file, round to its end",
         {0, 0},
         unread,
         backward,
         P{2, 1}},
        {"the message on show is not taken: nothing else is new",
         {2, 1},
         unread,
         forward,
         std::nullopt},
        {"bookmarks round the end of the file", {2, 0}, bookmarked, forward, P{0, 1}},
        {"bookmarks onward", {0, 1}, bookmarked, forward, P{2, 0}},
        {"no one is addressed", {0, 0}, personal, forward, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        EXPECT_EQ(findMarked(test::marks(), row.from, row.wanted, row.direction), row.found);
    }
    setMarks(test::marks(), 2, 1, markRead, true);
    // With every message read the search has to end after one round with no result, and not go
    // round for ever.
    EXPECT_EQ(findMarked(test::marks(), {0, 0}, unread, forward), std::nullopt);
    setMarks(test::marks(), 0, 0, markRead, false);
    EXPECT_EQ(findMarked(test::marks(), {2, 1}, unread, forward), (P{0, 0})); // wraps once
}

} // namespace
} // namespace olv
