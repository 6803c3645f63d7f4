// The bytes of the reply file's header and message blocks, built from what
// each block shows and nothing else: no file, no module state. The writer
// (reply_file.h) puts them in the file.
#pragma once

#include "engine/board_identity.h"
#include "engine/conference_key.h"
#include "engine/mbbs/message_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace olv {

// The receipt and private marks of a block.
struct BlockFlags {
    bool receipt = false;
    bool privateMark = false;
};

// What a new message's block is made of: the origination fields.
struct NewMessageFields {
    std::string_view subject;
    std::string_view to;
    char conference = '\0';
};

// The header block; the PSERNUM line only when the message file has the
// extended layout, which gives the serial value.
std::string replyHeaderBlock(const BoardIdentity& identity,
                             const std::optional<std::string>& extendedSerial);

// The block of a reply to `answered`, with the edited text converted.
std::string replyBlock(const MessageRecord& answered, BlockFlags flags, std::string_view text);

// The block of a new message; its reference is the conference letter and
// ten zeros.
std::string newMessageBlock(const NewMessageFields& fields, BlockFlags flags,
                            std::string_view text);

// A new message's reference: its conference letter and ten zeros.
bool isNewMessageReference(std::string_view reference);

// The conference a new message's reference names; none for another one.
ConferenceKey newMessageConference(std::string_view reference);

// The origination fields of the loaded file, as newMessageBlock takes them.
NewMessageFields originationOf(const MessageFile& file);

} // namespace olv
