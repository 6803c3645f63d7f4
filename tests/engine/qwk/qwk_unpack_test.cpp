// Unpacking .QWK packets into a work directory per board: two boards never
// mix, a later packet replaces the earlier one whole, and a packet that
// fails leaves the board's last one as it was.
#include "common/unique_fd.h"
#include "engine/qwk/qwk_rep_zip.h"
#include "engine/qwk/qwk_unpack.h"
#include "qwk_packet_bytes.h"
#include "support/scratch_dir.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace olv::qwk {
namespace {

using test::controlDat;
using test::MessagesDat;

// Writes .QWK packets as real ZIP files into one scratch directory, unpacks them into another and
// judges the outcome by the returned status and by directory listings. packetOf collects the
// entries, with controlOf putting the board's id into CONTROL.DAT, and writeZip stores them with
// the writer used for .REP files. The expected directories are QWK- followed by that id, and
// several unpackings share one work directory so that leftovers of one would show in the next.
std::vector<unsigned char> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string controlOf(std::string_view bbsId) {
    std::string control = controlDat("7\r\nFerries\r\n", "0");
    // Swaps the first "HARBOR" for an id of any length. If controlDat stopped writing that name,
    // find would return npos and replace would throw.
    control.replace(control.find("HARBOR"), 6, bbsId);
    return control;
}

// A ZIP at `path` of the entries, the first given apart as writeRepZip takes it.
void writeZip(const std::string& path, const ZipEntries& entries) {
    const UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    // Needs at least one entry, as the first is taken apart from the rest. A failed assertion
    // below leaves only this helper, not the test that called it.
    const ZipEntries rest(entries.begin() + 1, entries.end());
    ASSERT_TRUE(writeRepZip(fd.get(), entries[0].first, entries[0].second, rest));
}

ZipEntries packetOf(std::string_view bbsId, std::string_view extra = {}) {
    ZipEntries entries = {{"CONTROL.DAT", bytesOf(controlOf(bbsId))},
                          {"MESSAGES.DAT", MessagesDat().header("1", 7).bytes()}};
    if (!extra.empty()) {
        entries.emplace_back(std::string(extra), bytesOf("extra\r\n"));
    }
    return entries;
}

// Looks one level deep and lists files and directories alike, so a stray temporary directory would
// show up too.
std::set<std::string> namesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(QwkUnpack, EachBoardHasAWorkDirectoryOfItsOwnAndALaterPacketReplacesItWhole) {
    const olv::test::ScratchDir packets;
    const olv::test::ScratchDir work;
    writeZip(packets.file("HARBOR.QWK"), packetOf("HARBOR", "BLT-0.1"));
    writeZip(packets.file("island.qw1"), packetOf("ISLAND"));
    const QwkUnpackResult harbor = unpackQwkPacket(packets.file("HARBOR.QWK"), work.path());
    ASSERT_TRUE(harbor.ok()) << harbor.unpack.cause;
    EXPECT_EQ(harbor.workDir, work.file("QWK-HARBOR"));
    const QwkUnpackResult island = unpackQwkPacket(packets.file("island.qw1"), work.path());
    ASSERT_TRUE(island.ok()) << island.unpack.cause;
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"QWK-HARBOR", "QWK-ISLAND"}));
    EXPECT_EQ(namesIn(harbor.workDir),
              (std::set<std::string>{"CONTROL.DAT", "MESSAGES.DAT", "BLT-0.1"}));
    EXPECT_EQ(namesIn(island.workDir), (std::set<std::string>{"CONTROL.DAT", "MESSAGES.DAT"}));

    writeZip(packets.file("HARBOR.QWK"), packetOf("HARBOR"));
    ASSERT_TRUE(unpackQwkPacket(packets.file("HARBOR.QWK"), work.path()).ok());
    // BLT-0.1 came with the first packet only. Its absence shows that the directory is replaced,
    // not written over file by file.
    EXPECT_EQ(namesIn(harbor.workDir), (std::set<std::string>{"CONTROL.DAT", "MESSAGES.DAT"}));
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"QWK-HARBOR", "QWK-ISLAND"}));
}

TEST(QwkUnpack, APacketThatFailsLeavesTheBoardsLastPacketAsItWas) {
    const olv::test::ScratchDir packets;
    const olv::test::ScratchDir work;
    writeZip(packets.file("HARBOR.QWK"), packetOf("HARBOR", "BLT-0.1"));
    ASSERT_TRUE(unpackQwkPacket(packets.file("HARBOR.QWK"), work.path()).ok());
    const std::set<std::string> unpacked = namesIn(work.file("QWK-HARBOR"));

    struct Case {
        const char* rule;
        ZipEntries entries; // none: not a ZIP at all
        QwkUnpackStatus status;
    };
    // The cases fail one step later each time: the archive cannot be read, CONTROL.DAT is not in
    // it, CONTROL.DAT is there but names no board.
    const Case cases[] = {
        {"not a ZIP", {}, QwkUnpackStatus::unpackFailed},
        {"no CONTROL.DAT", {{"MESSAGES.DAT", bytesOf("x")}}, QwkUnpackStatus::noControl},
        {"a CONTROL.DAT naming no board",
         {{"CONTROL.DAT", bytesOf("Board\r\n")}},
         QwkUnpackStatus::badControl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::string path = packets.file("NEW.QWK");
        // writeZip cannot take an empty list, so this case writes plain text under the packet's
        // name.
        if (c.entries.empty()) {
            test::write(packets, "NEW.QWK", "not a zip");
        } else {
            writeZip(path, c.entries);
        }
        EXPECT_EQ(unpackQwkPacket(path, work.path()).status, c.status);
        // A failed packet must also clear away whatever it had unpacked so far; a directory left
        // beside QWK-HARBOR would break this.
        EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"QWK-HARBOR"}));
        EXPECT_EQ(namesIn(work.file("QWK-HARBOR")), unpacked);
    }
    // What the unpacker never makes is no file of ours to remove.
    std::filesystem::create_directory(work.file("QWK-HARBOR/kept by the user"));
    // The same packet unpacked without trouble above, so only the replacing of the old directory
    // can fail now. ENOTEMPTY is the system's answer to removing a directory that still holds
    // something.
    const QwkUnpackResult blocked = unpackQwkPacket(packets.file("HARBOR.QWK"), work.path());
    EXPECT_EQ(blocked.status, QwkUnpackStatus::workDirFailed);
    EXPECT_EQ(blocked.error, ENOTEMPTY);
    EXPECT_TRUE(std::filesystem::exists(work.file("QWK-HARBOR/kept by the user")));
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"QWK-HARBOR"}));
}

// A name needs something before its last dot, then QWK or QW and exactly one digit, in either
// case: "a.b.QwK" passes, while ".QWK", "H.QWA" and "H.QW10" do not.
TEST(QwkUnpack, PacketNames) {
    for (const char* name : {"HARBOR.QWK", "harbor.qwk", "H.QW0", "H.qw9", "a.b.QwK"}) {
        EXPECT_TRUE(isQwkPacketName(name)) << name;
    }
    for (const char* name : {"HARBOR.REP", ".QWK", "H.QWA", "H.QW", "QWK", "H.QW10", "H.ZIP"}) {
        EXPECT_FALSE(isQwkPacketName(name)) << name;
    }
}

} // namespace
} // namespace olv::qwk
