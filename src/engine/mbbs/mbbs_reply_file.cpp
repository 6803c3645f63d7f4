/*
 * Carries out the reply packet's operations on the board's reply file by turning messages into
 * blocks and blocks back into messages. openForSaving comes first: it picks the path and mode and
 * opens the stream that append writes through. readBack lists the blocks and remembers a reference
 * to each, and remove and replaceText take their index from that list. Results of the lower
 * writers are translated into ReplyPacketResult on the way out, so callers outside the board's
 * format see one set of statuses.
 */
#include "engine/mbbs/mbbs_reply_file.h"

#include "common/directory_search.h"
#include "common/field_text.h"
#include "engine/mbbs/loaded_message_file.h"
#include "engine/mbbs/mbbs_packet.h"
#include "engine/mbbs/reply_file.h"
#include "engine/mbbs/reply_file_reader.h"
#include "engine/mbbs/reply_file_review.h"

#include <functional>
#include <string_view>
#include <unordered_map>

namespace olv {

ReplyPacketResult packetResultOf(const ReplyResult& result) {
    ReplyPacketResult packet;
    packet.error = result.error;
    packet.wrongKind = result.wrongKind;
    packet.restarted = result.restarted;
    switch (result.status) {
    case ReplyStatus::done:
        packet.status = ReplyPacketStatus::done;
        break;
    case ReplyStatus::notOpen:
        packet.status = ReplyPacketStatus::notOpen;
        break;
    case ReplyStatus::noMessage:
        packet.status = ReplyPacketStatus::noMessage;
        break;
    case ReplyStatus::heldElsewhere:
        packet.status = ReplyPacketStatus::heldElsewhere;
        break;
    case ReplyStatus::otherBoard:
        packet.status = ReplyPacketStatus::otherBoard;
        break;
    case ReplyStatus::failed:
        // A plain failure is split in two here: a nonzero wrongKind gives a status of its own, and
        // its value has already been copied above.
        packet.status =
            result.wrongKind != 0 ? ReplyPacketStatus::wrongKind : ReplyPacketStatus::failed;
        break;
    }
    return packet;
}

namespace {

ReplyPacketResult resultOf(const ReplyResult& result) {
    return packetResultOf(result);
}

ReplyPacketResult resultOf(const ReplyRewriteResult& result, bool open) {
    switch (result.status) {
    case ReplyRewrite::written:
        return {};
    case ReplyRewrite::cannotRead:
        // The rewriter does not tell an unreadable file from one that was never opened, so the
        // caller passes `open` to choose between them. The error goes along in both cases.
        return {open ? ReplyPacketStatus::cannotRead : ReplyPacketStatus::notOpen, result.error};
    case ReplyRewrite::notReplyLayout:
        return {ReplyPacketStatus::notReadable};
    case ReplyRewrite::blockChanged:
        return {ReplyPacketStatus::changed};
    case ReplyRewrite::failed:
        break;
    }
    return {ReplyPacketStatus::failed, result.error};
}

// Looked up by a record's field without making a string of it.
struct ReferenceHash {
    using is_transparent = void;
    // Stored strings and looked-up views both hash as string_view, so equal text gives equal
    // hashes. find accepts a view because this hash and std::equal_to<> are both transparent;
    // dropping either would require a string for each record.
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

using AnsweredConferences =
    std::unordered_map<std::string, ConferenceKey, ReferenceHash, std::equal_to<>>;

// The conference of each message the blocks answer, by its reference: the
// first whose records hold it. One pass over the records, however many
// blocks; a reference the packet does not hold, or an empty one, names none.
AnsweredConferences answeredConferences(const MessageFile& file,
                                        const std::vector<ReplyBlock>& blocks) {
    AnsweredConferences answered;
    std::size_t wanted = 0;
    for (const ReplyBlock& block : blocks) {
        // `wanted` counts distinct references, since try_emplace reports false for a repeat.
        // Blocks answering R1, R1 and R2 give 2. A new message answers nothing and is left out.
        if (!block.reference.empty() && !isNewMessageReference(block.reference) &&
            answered.try_emplace(block.reference).second) {
            ++wanted;
        }
    }
    // Both loops stop once `wanted` is 0, so the remaining tables are not scanned after the last
    // reference is found.
    for (std::size_t c = 0; wanted > 0 && c < file.conferenceCount && c < conferenceSlots; ++c) {
        const MessageTable& records = file.messageTables[c];
        for (std::size_t m = 0; wanted > 0 && m < records.size(); ++m) {
            const auto found = answered.find(records.fieldText(m, RecordField::reference));
            // An empty tag means not found yet, and conferenceKeyOf gives a tag of one character.
            // A second record with the same reference therefore neither replaces the first
            // conference nor lowers `wanted` twice.
            if (found != answered.end() && found->second.tag.empty()) {
                found->second = conferenceKeyOf(file.conferenceNames[c][0]);
                --wanted;
            }
        }
    }
    return answered;
}

ConferenceKey conferenceOf(const ReplyBlock& block, const AnsweredConferences& answered) {
    // A new message's reference begins with its conference letter, so no lookup is needed. An
    // answer whose message is not in the packet gets an empty key.
    if (isNewMessageReference(block.reference)) {
        return conferenceKeyOf(block.reference[0]);
    }
    const auto found = answered.find(block.reference);
    return found != answered.end() ? found->second : ConferenceKey{};
}

} // namespace

// Named after the own address, as the boxes have always named it, whatever
// the letter case it was found in.
std::string MbbsReplyFile::fileName() const {
    return replyFileName(packet_.identity().ownAddress);
}

bool MbbsReplyFile::isOpen() const {
    return replyFileIsOpen(*this);
}

ReplyPacketResult MbbsReplyFile::append(const OutgoingMessage& message) {
    const BlockFlags flags{message.receipt, message.privateMark};
    if (!message.reply) {
        // Without a conference tag the letter is NUL, as there is no first character to take.
        const char letter = message.newConference.tag.empty() ? '\0' : message.newConference.tag[0];
        return resultOf(
            writeBlock(*this, newMessageBlock({message.subject, message.toIdentifier, letter},
                                              flags, message.text)));
    }
    const MessageFile& file = packet_.file();
    // An answer is built from the answered record, so that record must still be loaded. The
    // conference is tested before its table is indexed, and nothing is written on failure.
    if (message.conference >= file.conferenceCount || message.conference >= conferenceSlots ||
        message.message >= file.messageTables[message.conference].size()) {
        return {ReplyPacketStatus::noMessage};
    }
    const MessageRecord answered = file.messageTables[message.conference][message.message];
    return resultOf(writeBlock(*this, replyBlock(answered, flags, message.text)));
}

ReplyPacketResult MbbsReplyFile::readBack(std::vector<WrittenMessage>& messages) {
    // Everything from the previous read is dropped before the file is touched. If this read fails,
    // remove and replaceText then find no block to act on, rather than one from an outdated list.
    messages.clear();
    readBlocks_.clear();
    namedBoard_.clear();
    ReplyFileImage image;
    switch (readOpenReplyFile(*this, image)) {
    case ReplyRead::read:
        break;
    case ReplyRead::cannotOpen:
        // The read gives the same result for a closed file and for one that would not open, so
        // isOpen() decides which is reported.
        return {isOpen() ? ReplyPacketStatus::failed : ReplyPacketStatus::notOpen};
    case ReplyRead::notReplyLayout:
        return {ReplyPacketStatus::notReadable};
    }
    namedBoard_ = plainBoardName(replyHeaderBoard(image.bytes).value_or(""));
    const auto answered = answeredConferences(packet_.file(), image.blocks);
    messages.reserve(image.blocks.size());
    for (std::size_t i = 0; i < image.blocks.size(); ++i) {
        const ReplyBlock& block = image.blocks[i];
        const bool fresh = isNewMessageReference(block.reference);
        // A new message is handed out with an empty reference, because its own names a conference
        // and not a message.
        messages.push_back({block.subject, block.to, conferenceOf(block, answered),
                            fresh ? std::string{} : block.reference, block.privateMark,
                            block.receipt, std::string(blockText(image, block))});
        // Pushed in step with `messages`, so index i means the same block in both. remove and
        // replaceText depend on that.
        readBlocks_.push_back(blockRef(image, i));
    }
    return {};
}

std::optional<std::size_t> MbbsReplyFile::messageCount() {
    ReplyFileImage image;
    // A file that cannot be read gives no count, which differs from a count of 0 for a file
    // without blocks.
    if (readOpenReplyFile(*this, image) != ReplyRead::read) {
        return std::nullopt;
    }
    return image.blocks.size();
}

ReplyPacketResult MbbsReplyFile::remove(std::size_t index) {
    // The index belongs to the last readBack. One beyond that list, including any index before the
    // first readBack, is reported as changed and the file is left alone.
    if (index >= readBlocks_.size()) {
        return {ReplyPacketStatus::changed};
    }
    return resultOf(deleteOpenReplyBlock(*this, readBlocks_[index]), isOpen());
}

ReplyPacketResult MbbsReplyFile::replaceText(std::size_t index, std::string_view text) {
    if (index >= readBlocks_.size()) {
        return {ReplyPacketStatus::changed};
    }
    return resultOf(replaceOpenReplyBlockText(*this, readBlocks_[index], text), isOpen());
}

ReplyPacketResult openForSaving(MbbsReplyFile& reply, const std::string& directory) {
    const std::string path = replyFilePath(directory, reply.packet().identity().ownAddress);
    if (path.empty()) {
        return {ReplyPacketStatus::notOpen};
    }
    // The lookup ignores letter case, so a file stored under another case is appended to and not
    // created a second time.
    const ReplyMode mode = replyFileExists(path) ? ReplyMode::append : ReplyMode::create;
    ReplyPacketResult opened =
        packetResultOf(openReplyFile(reply, path, reply.packet().identity(), mode));
    // The header is read once more to learn the name. If that read yields nothing the status stays
    // otherBoard and the name is empty.
    if (opened.status == ReplyPacketStatus::otherBoard) {
        opened.otherBoard =
            otherBoardAt(path, reply.packet().identity().boardName).value_or(std::string());
    }
    return opened;
}

std::optional<std::string> otherBoardAt(const std::string& path, std::string_view board) {
    const std::optional<std::string> named =
        readReplyFileBoard(resolveFilePath(path).value_or(path));
    // A file whose header cannot be read gives nothing, just as one naming the same board does, so
    // an empty result does not prove a match.
    if (!named || sameBoardName(*named, board)) {
        return std::nullopt;
    }
    return std::string(plainBoardName(*named));
}

} // namespace olv
