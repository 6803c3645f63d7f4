// A QWK packet already unpacked into a work directory, opened: its files
// found whatever their letter case, read as plain files within size caps,
// and held with the scan of MESSAGES.DAT. Every index is rebuilt from
// MESSAGES.DAT; the NDX files are hints, used only where they agree with
// it. HELLO, NEWS, GOODBYE and the BLT-* bulletins are kept as named texts
// that a reader may show beside the conferences.
#pragma once

#include "engine/qwk/qwk_control.h"
#include "engine/qwk/qwk_file_read.h"
#include "engine/qwk/qwk_messages.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace olv::qwk {

// How large each file of a packet may be. The defaults hold the largest
// packets a board writes (26 x 65,535 messages) several times over.
struct PacketLimits {
    std::uint64_t controlBytes = std::uint64_t{64} << 20;
    std::uint64_t messagesBytes = std::uint64_t{8} << 30;
    std::uint64_t indexBytes = std::uint64_t{64} << 20; // each NDX file
    std::uint64_t textBytes = std::uint64_t{4} << 20;   // each bulletin
    std::size_t bulletinCount = 256;                    // BLT-* files taken
};

enum class PacketStatus {
    ok,
    noControl,  // no CONTROL.DAT in the directory
    noMessages, // no MESSAGES.DAT in the directory
    wrongKind,  // one of them is no plain file
    tooLarge,   // one of them is larger than its cap
    unreadable, // one of them could not be opened or read: see `error`
    badControl, // CONTROL.DAT names no usable board (see ControlStatus)
};

// Why a packet did not open, for a box to say: the status, the file
// concerned as it is named on disk, and the system's errno where the system
// failed (0 otherwise).
struct [[nodiscard]] PacketResult {
    PacketStatus status = PacketStatus::ok;
    std::string file;
    int error = 0;
    ControlStatus control = ControlStatus::ok;

    bool ok() const { return status == PacketStatus::ok; }
    explicit operator bool() const { return ok(); }
};

// What the open left out or passed over, and why.
struct PacketCounts {
    std::size_t killed = 0;                 // killed messages
    std::size_t unlistedConference = 0;     // in a conference CONTROL.DAT does not list
    std::size_t badBlockCount = 0;          // a block count of 0 or no number
    std::size_t cutBlockCount = 0;          // a block count past the end of the file
    std::size_t trailingBytes = 0;          // bytes after the last whole record
    std::size_t droppedConferences = 0;     // CONTROL.DAT pairs with a bad or repeated number
    std::size_t indexEntriesPassedOver = 0; // NDX entries naming no message of theirs
    std::size_t unreadIndexFiles = 0;       // NDX files too large or unreadable
    std::size_t unreadTexts = 0;            // bulletins too large, unreadable, or past the count
};

struct PacketConference {
    std::uint16_t number = 0;
    std::string name;
    std::vector<std::uint32_t> messages; // positions in QwkPacket::messages(), file order
};

// A text file of the packet: HELLO, NEWS, GOODBYE or a bulletin.
struct PacketText {
    std::string name; // as named on disk
    std::string bytes;
};

class QwkPacket {
public:
    QwkPacket(QwkControl control, FileBytes messagesDat);

    const std::string& bbsId() const { return control_.bbsId; }
    const std::string& boardName() const { return control_.boardName; }
    const std::string& userName() const { return control_.userName; }
    const QwkControl& control() const { return control_; }

    // The conferences in CONTROL.DAT's order.
    std::span<const PacketConference> conferences() const { return conferences_; }
    // Every live message of a listed conference, in file order.
    std::span<const QwkMessage> messages() const { return scan_.messages; }

    QwkHeader header(std::uint32_t message) const;
    // MESSAGES.DAT as read; the views of header() point into it.
    std::span<const unsigned char> messagesDat() const { return bytes_; }
    QwkText text(std::uint32_t message) const;
    bool isPersonal(std::uint32_t message) const { return personal_[message]; }

    const PacketCounts& counts() const { return counts_; }
    // HELLO, NEWS and GOODBYE as CONTROL.DAT names them, then the bulletins
    // by name; only those present.
    std::span<const PacketText> texts() const { return texts_; }

    // Used by the opening: the NDX files and the texts.
    void takeConferenceIndex(std::size_t conference, std::span<const unsigned char> ndx);
    void takePersonalIndex(std::span<const unsigned char> ndx);
    void addText(PacketText text) { texts_.push_back(std::move(text)); }
    PacketCounts& counts() { return counts_; }

private:
    QwkControl control_;
    FileBytes bytes_;
    QwkScan scan_;
    std::vector<PacketConference> conferences_;
    std::vector<bool> personal_;
    PacketCounts counts_;
    std::vector<PacketText> texts_;
};

struct PacketOpen {
    PacketResult result;
    std::unique_ptr<QwkPacket> packet; // set when result is ok
};

// Opens the packet unpacked in `workDir`.
[[nodiscard]] PacketOpen openPacket(const std::string& workDir, const PacketLimits& limits = {});

} // namespace olv::qwk
