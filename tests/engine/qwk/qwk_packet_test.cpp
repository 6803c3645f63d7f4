// Opening an unpacked packet from its work directory: the files found in any
// letter case, the index files taken only where they agree, hostile packets
// told by counts, and the files that cannot be read told by their cause.
#include "engine/qwk/qwk_index.h"
#include "engine/qwk/qwk_packet.h"
#include "qwk_packet_bytes.h"
#include "support/scratch_dir.h"
#include "support/wrong_kind.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace olv::qwk {
namespace {

using test::MessagesDat;
using test::pi;

using test::controlDat;
using test::ndxOf;
using test::write;

// Checks what openPacket makes of a directory of packet files that the tests write themselves.
// MessagesDat, controlDat and ndxOf build the bytes, write puts them into a fresh ScratchDir, and
// openPacket returns a result beside a packet pointer that is null when the open failed, so the
// result has to be checked before the packet is used. Messages are numbered from 0 in file order,
// while index files name 1-based records of 128 bytes; keep the two apart when changing an
// expected value.
constexpr std::string_view twoConferences = "0\r\nMain Board\r\n7\r\nFerries\r\n";

TEST(QwkPacket, OpensThePacketWhateverTheCaseOfItsFileNames) {
    const olv::test::ScratchDir dir;
    write(dir, "control.dat", controlDat(twoConferences));
    MessagesDat dat; // headers at records 2, 4, 5 and 6 (1-based)
    dat.header("2", 7, "First", activeFlag, ' ', "ANN READER").text("Hello" + std::string(pi));
    dat.header("1", 0, "Second");
    dat.header("1", 7, "Third");
    dat.header("1", 0, "Fourth");
    write(dir, "Messages.Dat", dat.bytes());
    // The entries stand in reverse file order, so the order checked below cannot come from the
    // index. Record 5 is the third header (message 2) and record 2 the first (message 0).
    write(dir, "007.ndx", ndxOf({5, 2}));
    // Record 6 is the fourth header, message 3. It is addressed to the default ANN, which is not
    // the user's full name, so only this index can make it personal.
    write(dir, "personal.NDX", ndxOf({6}));
    // CONTROL.DAT names HELLO, NEWS and BYE. Only the first has a file here; the two without one
    // add no text and do not fail the open.
    write(dir, "hello", "Welcome\r\n");
    write(dir, "blt-0.1", "Bulletin one\r\n");
    write(dir, "BLT-0.2", "Bulletin two\r\n");

    const PacketOpen open = openPacket(dir.path().string());
    ASSERT_TRUE(open.result.ok()) << open.result.file;
    const QwkPacket& packet = *open.packet;
    EXPECT_EQ(packet.bbsId(), "HARBOR");
    EXPECT_EQ(packet.boardName(), "Harbour Lights BBS");
    EXPECT_EQ(packet.userName(), "Ann Reader");
    ASSERT_EQ(packet.conferences().size(), 2u);
    EXPECT_EQ(packet.conferences()[1].number, 7);
    EXPECT_EQ(packet.conferences()[1].name, "Ferries");
    // File order within each conference, whatever the index says.
    EXPECT_EQ(packet.conferences()[0].messages, (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(packet.conferences()[1].messages, (std::vector<std::uint32_t>{0, 2}));
    // Messages are addressed by their place in the whole file, not in a conference: 2 is the third
    // header, though it is the second message of conference 7.
    EXPECT_EQ(packet.header(2).subject, "Third");
    // The 0xE3 comes back as CR LF, and the blanks that filled the 6 bytes up to a 128-byte record
    // are gone.
    EXPECT_EQ(packet.text(0).text, "Hello\r\n");
    // Personal: To is the user ignoring case, or PERSONAL.NDX names it.
    EXPECT_TRUE(packet.isPersonal(0));
    EXPECT_FALSE(packet.isPersonal(1));
    EXPECT_FALSE(packet.isPersonal(2));
    EXPECT_TRUE(packet.isPersonal(3));
    // Three index entries were written and each points at a header that fits its index, so none is
    // passed over.
    EXPECT_EQ(packet.counts().indexEntriesPassedOver, 0u);
    ASSERT_EQ(packet.texts().size(), 3u);
    EXPECT_EQ(packet.texts()[0].name, "hello");
    // The text named by CONTROL.DAT comes first, then the bulletins. BLT-0.2 stands before
    // blt-0.1, as in byte order, where a capital B (0x42) is below a small b (0x62); sorting
    // without regard to case would swap them.
    EXPECT_EQ(packet.texts()[1].name, "BLT-0.2");
    EXPECT_EQ(packet.texts()[2].bytes, "Bulletin one\r\n");
}

TEST(QwkPacket, HostilePacketsOpenAndTellWhatWasLeftOut) {
    struct Case {
        const char* rule;
        std::string control;
        MessagesDat dat;
        std::vector<unsigned char> conferenceIndex; // 007.NDX
        std::vector<unsigned char> personalIndex;
        // Counted over the whole packet, not one conference: the 0-block case expects 2, one in
        // conference 7 and one in conference 0. A message of an unlisted conference is not among
        // them.
        std::size_t messages;
        std::size_t PacketCounts::*counter; // the count that tells it, or null
        std::size_t count;
    };
    // About 3 MB of extra lines where the names of the text files would stand. None of them has a
    // file, and the packet must open all the same.
    std::string millionLines = controlDat(twoConferences, "1", "");
    for (int i = 0; i < 1000000; ++i) {
        millionLines += "5\r\n";
    }
    // In the first case the second header is record 3 and claims 999999 records, but only records
    // 3 and 4 exist. The message stays listed and is counted once as cut.
    const Case cases[] = {
        {"a block count past the end",
         controlDat(twoConferences),
         std::move(MessagesDat().header("1", 7).header("999999", 7).text("x")),
         {},
         {},
         2,
         &PacketCounts::cutBlockCount,
         1},
        {"a 0-block message",
         controlDat(twoConferences),
         std::move(MessagesDat().header("0", 7).header("1", 0)),
         {},
         {},
         2,
         &PacketCounts::badBlockCount,
         1},
        {"a conference CONTROL.DAT does not list",
         controlDat(twoConferences),
         std::move(MessagesDat().header("1", 9).header("1", 7)),
         {},
         {},
         1,
         &PacketCounts::unlistedConference,
         1},
        // Records 3 (a text), 99 (past the end), 1 (the banner), 4 (another
        // conference's message) and a fraction are passed over.
        {"a conference index pointing anywhere",
         controlDat(twoConferences),
         std::move(MessagesDat().header("2", 7).text("x").header("1", 0)),
         [] {
             // Record 2 is the only entry that fits, being the header of the conference 7 message.
             // The other four and the fraction below make up the expected count of 5.
             std::vector<unsigned char> ndx = ndxOf({3, 99, 1, 4, 2});
             // Appended by hand because ndxOf takes whole numbers only; the entry keeps the same
             // five-byte length, so the index still divides evenly.
             ndx.insert(ndx.end(), {0, 0, 0x40, 129, 0});
             return ndx;
         }(),
         {},
         2,
         &PacketCounts::indexEntriesPassedOver,
         5},
        {"a personal index pointing anywhere",
         controlDat(twoConferences),
         std::move(MessagesDat().header("2", 7).text("x")),
         {},
         ndxOf({3, 16777215, 0}),
         1,
         &PacketCounts::indexEntriesPassedOver,
         3},
        {"a CONTROL.DAT of a million lines",
         millionLines,
         std::move(MessagesDat().header("1", 7)),
         {},
         {},
         1,
         nullptr,
         0},
        // Room is made for what the records can hold, not for what it says.
        {"a message count far past the records",
         [] {
             std::string control = controlDat(twoConferences);
             // The 8 characters replaced are the whole match, line ends included, so only the 3
             // changes and every later line keeps its place. The new value is the largest 32 bits
             // can hold.
             return control.replace(control.find("\r\n0\r\n3\r\n"), 8, "\r\n0\r\n4294967295\r\n");
         }(),
         std::move(MessagesDat().header("1", 7)),
         {},
         {},
         1,
         nullptr,
         0},
        {"repeated conference numbers",
         controlDat("7\r\nOne\r\n7\r\nTwo\r\n"),
         std::move(MessagesDat().header("1", 7)),
         {},
         {},
         1,
         &PacketCounts::droppedConferences,
         1},
    };
    for (const Case& c : cases) {
        const olv::test::ScratchDir dir;
        write(dir, "CONTROL.DAT", c.control);
        write(dir, "MESSAGES.DAT", c.dat.bytes());
        // An empty vector means the file is absent, not that it is there with no bytes.
        if (!c.conferenceIndex.empty()) {
            write(dir, "007.NDX", c.conferenceIndex);
        }
        if (!c.personalIndex.empty()) {
            write(dir, "PERSONAL.NDX", c.personalIndex);
        }
        const PacketOpen open = openPacket(dir.path().string());
        ASSERT_TRUE(open.result.ok()) << c.rule;
        EXPECT_EQ(open.packet->messages().size(), c.messages) << c.rule;
        if (c.counter != nullptr) {
            EXPECT_EQ(open.packet->counts().*c.counter, c.count) << c.rule;
        }
        for (std::uint32_t m = 0; m < open.packet->messages().size(); ++m) {
            // The messages go to ANN while the user is Ann Reader, so the To field cannot make one
            // personal either.
            EXPECT_FALSE(open.packet->isPersonal(m)) << c.rule; // no index made one personal
            (void)open.packet->text(m);                         // stays inside the bytes (ASan)
        }
    }
}

TEST(QwkPacket, ATextWithoutLineEndsIsReadToItsEnd) {
    const olv::test::ScratchDir dir;
    write(dir, "CONTROL.DAT", controlDat(twoConferences));
    MessagesDat dat;
    // The 200 bytes are padded to 256, two records, which with the header gives the block count of
    // 3. The padding must be trimmed and a closing CR LF added.
    dat.header("3", 7).text(std::string(200, 'w'));
    write(dir, "MESSAGES.DAT", dat.bytes());
    const PacketOpen open = openPacket(dir.path().string());
    ASSERT_TRUE(open.result.ok());
    EXPECT_EQ(open.packet->text(0).text, std::string(200, 'w') + "\r\n");
}

TEST(QwkPacket, APacketThatCannotOpenSaysWhyAndWhichFile) {
    struct Case {
        const char* rule;
        bool withControl;
        bool withMessages;
        std::string control;
        PacketLimits limits;
        PacketStatus status;
        const char* file;
        int error;
    };
    // The error is an errno value where the system or a size cap stopped the open, and 0 where the
    // file was read but its content was refused.
    const Case cases[] = {
        {"no CONTROL.DAT", false, true, "", {}, PacketStatus::noControl, "CONTROL.DAT", ENOENT},
        {"no MESSAGES.DAT",
         true,
         false,
         controlDat(twoConferences),
         {},
         PacketStatus::noMessages,
         "MESSAGES.DAT",
         ENOENT},
        {"a CONTROL.DAT naming no board",
         true,
         true,
         "Board\r\n",
         {},
         PacketStatus::badControl,
         "CONTROL.DAT",
         0},
        {"a MESSAGES.DAT past its cap", true, true, controlDat(twoConferences),
         PacketLimits{.messagesBytes = 256}, PacketStatus::tooLarge, "MESSAGES.DAT", EFBIG},
    };
    for (const Case& c : cases) {
        const olv::test::ScratchDir dir;
        if (c.withControl) {
            write(dir, "CONTROL.DAT", c.control);
        }
        if (c.withMessages) {
            // Banner and two headers make 3 records, 384 bytes, which is over the 256-byte cap of
            // the last case.
            write(dir, "MESSAGES.DAT", MessagesDat().header("1", 7).header("1", 7).bytes());
        }
        const PacketOpen open = openPacket(dir.path().string(), c.limits);
        EXPECT_EQ(open.result.status, c.status) << c.rule;
        EXPECT_EQ(open.result.file, c.file) << c.rule;
        EXPECT_EQ(open.result.error, c.error) << c.rule;
        EXPECT_EQ(open.packet, nullptr) << c.rule;
    }
    for (const olv::test::WrongKindCase& kind : olv::test::wrongKinds()) {
        const olv::test::ScratchDir dir;
        const olv::test::HangGuard guard(kind.name);
        write(dir, "CONTROL.DAT", controlDat(twoConferences));
        // Placed under a lower-case name, so the lookup has to find it ignoring case and then
        // refuse its kind, instead of reporting the file as missing.
        olv::test::placeWrongKind(dir.file("messages.dat"), kind.kind);
        const PacketOpen open = openPacket(dir.path().string());
        EXPECT_EQ(open.result.status, PacketStatus::wrongKind) << kind.name;
    }
}

TEST(QwkPacket, NamesInControlDatReachOnlyFilesOfTheWorkDirectory) {
    const olv::test::ScratchDir outside;
    // The file really exists, so an empty list of texts below means the name was not followed, not
    // that nothing was there.
    write(outside, "SECRET", "not the packet's\r\n");
    const olv::test::ScratchDir dir;
    // This relative path leads to the file only while both scratch directories share a parent; the
    // absolute path passed next to it does not depend on that.
    const std::string up = "../" + outside.path().filename().string() + "/SECRET";
    write(dir, "CONTROL.DAT",
          controlDat(twoConferences, "1", up + "\r\n" + outside.file("SECRET") + "\r\nBYE\r\n"));
    write(dir, "MESSAGES.DAT", MessagesDat().header("1", 7).bytes());
    const PacketOpen open = openPacket(dir.path().string());
    ASSERT_TRUE(open.result.ok());
    // Names that lead outside are skipped without failing the open, so the messages stay readable.
    EXPECT_TRUE(open.packet->texts().empty());
}

} // namespace
} // namespace olv::qwk
