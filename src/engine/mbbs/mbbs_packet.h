// The board's message file as a loaded packet: its record with every
// conference's message table, the stream its texts are read through, the
// header's layout and serial value, and the board's identity. The parse
// (parse_message_file.h) fills it and the text reads (message_text.h) use
// its stream; everything outside the board's format reads it as a
// PacketReader.
#pragma once

#include "engine/board_identity.h"
#include "engine/mbbs/message_file.h"
#include "engine/mbbs/piece_reader.h"
#include "engine/packet_reader.h"

#include <optional>
#include <string>
#include <vector>

namespace olv {

// The message text stream, open while the file is loaded.
struct MessageTextStream {
    PieceReader reader;
    bool open = false;
    std::string path; // the file it reads, while it is open
};

// What the header says of the file's layout: the reply file's header block
// carries the serial value only for the extended layout.
struct CaptureLayout {
    bool extended = false;
    std::optional<std::string> serial;
};

class MbbsPacket final : public PacketReader {
public:
    MessageFile& file() { return file_; }
    const MessageFile& file() const { return file_; }
    MessageTextStream& textStream() { return text_; }
    const MessageTextStream& textStream() const { return text_; }
    CaptureLayout& layout() { return layout_; }
    const CaptureLayout& layout() const { return layout_; }
    // Set by the parse when the header is read whole.
    void setIdentity(const BoardIdentity& identity) { identity_ = identity; }
    // Called by the parse once the record holds the new file's conferences.
    void conferencesChanged();

    const BoardIdentity& identity() const override { return identity_; }
    std::string boardKey() const override;
    // The message file's name, without its directory.
    std::string captureName() const override;
    std::size_t conferenceCount() const override;
    const ConferenceInfo& conference(std::size_t c) const override;
    std::vector<ConferenceInfo> writableConferences() const override;
    std::size_t messageCount(std::size_t c) const override;
    MessageFields fields(std::size_t c, std::size_t m) const override;
    std::string_view field(std::size_t c, std::size_t m, MessageField which) const override;
    std::uint8_t flags(std::size_t c, std::size_t m) const override;
    std::optional<std::string> readText(std::size_t c, std::size_t m) override;
    // The text as read, its CR LF already read as LF.
    std::string readKeptText(std::size_t c, std::size_t m) override {
        return readText(c, m).value_or(std::string());
    }
    MessageKey markKey(std::size_t c, std::size_t m) const override;
    // Kept in the record, where the parse resets it and the board's code
    // reads it.
    ReadingPosition onShow() const override;
    void show(std::size_t conference, std::size_t message) override;
    using PacketReader::show;
    // The sieve over the message file's bytes.
    std::optional<FindMatch> find(const FindRequest& request, FindStart start) override;

private:
    MessageFile file_;
    MessageTextStream text_;
    CaptureLayout layout_;
    BoardIdentity identity_;
    std::vector<ConferenceInfo> conferences_;
};

// A conference of this board: its letter as the tag, the letter's code as
// its number.
ConferenceKey conferenceKeyOf(char letter);

} // namespace olv
