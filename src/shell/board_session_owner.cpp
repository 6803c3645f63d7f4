/*
 * Keeps one session for as long as its owner lives and passes the shell's requests on to the
 * engine. The constructor makes and publishes that session and takes from it the reply file that
 * board_ points to, so loading, text opening and replying work on the same packet. The static
 * members and the two functions at the end need no owner: they go by a path or by what is
 * published.
 */
#include "shell/board_session_owner.h"

#include "common/directory_search.h"
#include "engine/marks/message_identity.h"
#include "engine/mbbs/board_session.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/mbbs/loaded_message_file.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/parse_ahead.h"
#include "engine/mbbs/reply_file.h"
#include "engine/mbbs/reply_file_reader.h"

namespace olv {

MessageFileAhead::MessageFileAhead() : ahead_(std::make_unique<ParseAhead>()) {}

MessageFileAhead::MessageFileAhead(std::string path)
    : ahead_(std::make_unique<ParseAhead>(std::move(path))) {}

// Defaulted here because the header only declares ParseAhead, and unique_ptr needs the complete
// type to delete it.
MessageFileAhead::~MessageFileAhead() = default;

// session_ is declared before board_, so it is already made when board_ is taken from it.
BoardSessionOwner::BoardSessionOwner()
    : session_(makeBoardSession()), board_(&boardReplyFile(*session_)) {
    publishSession(session_.get());
}

ReplyPacketResult BoardSessionOwner::openRepliesIn(const std::string& directory) const {
    return openForSaving(*board_, directory);
}

// Both published pointers are withdrawn while session_ still exists, as members are destroyed only
// after this body.
BoardSessionOwner::~BoardSessionOwner() {
    setCurrentMessageFile(nullptr);
    publishSession(nullptr);
}

std::uint16_t BoardSessionOwner::loadMessageFile(const std::string& path, BoardIdentity& identity,
                                                 int* indexWriteError, MessageFileAhead* ahead) {
    // Stays empty when no parse was made ahead.
    std::optional<SeparateParse> early;
    if (ahead != nullptr) {
        early = ahead->parse().take(path);
    }
    return olv::loadMessageFile(*board_, path, identity, indexWriteError, std::move(early));
}

void BoardSessionOwner::openMessageText(const std::string& path, std::span<char> buffer) {
    olv::openMessageText(board_->packet(), path, buffer);
}

void BoardSessionOwner::releaseMessageFile() {
    // With no current message file this does nothing, so a release has to come before
    // unpublishMessageFile, not after it.
    if (currentMessageFile() != nullptr) {
        olv::releaseMessageFile(*board_);
    }
}

void BoardSessionOwner::unpublishMessageFile() {
    setCurrentMessageFile(nullptr);
}

std::string BoardSessionOwner::replyPath(std::string_view zipDir, std::string_view ownAddress) {
    return replyFilePath(zipDir, ownAddress);
}

std::string BoardSessionOwner::replyName(std::string_view ownAddress) {
    return replyFileName(ownAddress);
}

bool BoardSessionOwner::replyExists(const std::string& path) {
    return replyFileExists(path);
}

bool BoardSessionOwner::replyHeldElsewhere(const std::string& path) {
    return replyFileHeldElsewhere(path);
}

std::optional<std::string> BoardSessionOwner::otherBoardAt(const std::string& path,
                                                           std::string_view board) {
    return olv::otherBoardAt(path, board);
}

ReplyPacketResult BoardSessionOwner::openReplies(const std::string& path,
                                                 const BoardIdentity& identity, bool startAnew) {
    return packetResultOf(
        openReplyFile(*board_, path, identity, startAnew ? ReplyMode::create : ReplyMode::append));
}

std::vector<AnsweredMessage> BoardSessionOwner::answeredInReplies(std::string_view zipDir,
                                                                  std::string_view ownAddress) {
    const std::string path = replyFilePath(zipDir, ownAddress);
    ReplyFileImage image;
    // When the path cannot be resolved, the read is tried with the path as composed.
    if (path.empty() ||
        readReplyFile(resolveFilePath(path).value_or(path), image) != ReplyRead::read) {
        return {};
    }
    std::vector<AnsweredMessage> answered;
    for (const ReplyBlock& block : image.blocks) {
        // Only the reference is filled in. Two blocks that answer the same message give two
        // entries.
        answered.push_back({{}, std::string(plainReference(block.reference))});
    }
    return answered;
}

std::string boardMessageFileOnShow() {
    const MbbsPacket* packet = currentPacket();
    return packet != nullptr ? messageTextPath(*packet) : std::string{};
}

bool boardRepliesPublished() {
    return currentReplyFile() != nullptr;
}

} // namespace olv
