/*
 * Turns messages written by the user into replies in a board's .REP, and lets them be read back,
 * edited and removed by position. An append first settles conference, recipient and subject, then
 * makes sure that the .REP still stands at its path, and only then hands the reply to RepFile.
 * readBack keeps a copy of each reply's bytes, and remove and replaceText compare with that copy,
 * so they need a readBack before them. Nothing is added or changed until open has succeeded.
 * RepFile's results reach the caller through resultOf, which folds them into fewer statuses.
 */
#include "engine/qwk/qwk_replies.h"

#include "common/directory_search.h"
#include "common/join_path.h"
#include "common/letter_case.h"
#include "common/own_file.h"
#include "engine/qwk/qwk_rep_backup.h"
#include "engine/qwk/qwk_text.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>

namespace olv::qwk {
namespace {

ReplyPacketResult resultWith(ReplyPacketStatus status, int error = 0) {
    ReplyPacketResult result;
    result.status = status;
    result.error = error;
    return result;
}

// A prefix in any case is kept, so answers to answers do not pile them up: "RE: Hi" stays as it
// is, "Hi" becomes "Re: Hi".
std::string replySubject(std::string_view subject) {
    if (subject.size() >= 3 && equalIgnoringCase(subject.substr(0, 3), "Re:")) {
        return std::string(subject);
    }
    return "Re: " + std::string(subject);
}

// Today's date and time as the header carries them, "MM-DD-YY" and "HH:MM".
void stampNow(QwkReply& reply) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Eight and five characters plus the NUL fit with room to spare.
    char date[16];
    char time[16];
    std::strftime(date, sizeof date, "%m-%d-%y", &local);
    std::strftime(time, sizeof time, "%H:%M", &local);
    reply.date = date;
    reply.time = time;
}

ConferenceKey keyOf(std::uint16_t number) {
    return {number, std::to_string(number)};
}

} // namespace

std::string replyTextOf(std::string_view edited) {
    // Without a NUL, find gives npos and substr keeps the whole text.
    edited = edited.substr(0, edited.find('\0'));
    std::string text;
    text.reserve(edited.size());
    for (const char c : edited) {
        // Four blanks whatever the column, not up to the next tab stop: "a\tb\r\r\n" becomes "a
        // b\n".
        if (c == '\t') {
            text += "    ";
        } else if (c != '\r') {
            text += c;
        }
    }
    return text;
}

ReplyPacketResult QwkReplies::open(const std::string& directory, RepMode mode) {
    // Stays false until the end, so that after an early return the other calls answer notOpen. The
    // copies in readBack_ go as well, because their positions belong to the .REP opened before.
    open_ = false;
    directory_ = directory;
    backupPath_.clear();
    readBack_.clear();
    const std::string& bbsId = reader_.packet().bbsId();
    // The old .REP is dealt with before rep_ looks at the path. When it cannot be set aside,
    // nothing is opened and its replies are not mixed with new ones.
    if (mode == RepMode::startAnew) {
        const RepAside aside = setRepAside(directory, bbsId);
        if (aside.status == RepAsideStatus::heldElsewhere) {
            return resultWith(ReplyPacketStatus::heldElsewhere, aside.error);
        }
        if (aside.status == RepAsideStatus::failed) {
            return resultWith(ReplyPacketStatus::failed, aside.error);
        }
        if (aside.backedUp) {
            backupPath_ = repBackupPath(directory, bbsId + ".REP");
        }
    }
    const ReplyPacketResult opened = resultOf(rep_.open(directory, bbsId));
    if (opened && !rep_.belongsToBoard()) {
        rep_ = RepFile(); // let go, lock and all: another board's replies are never added to
        return resultWith(ReplyPacketStatus::otherBoard);
    }
    open_ = opened.ok();
    return opened;
}

// The name RepFile settled on comes first; while it has no path, the name is made from the BBSID.
std::string QwkReplies::fileName() const {
    if (!rep_.path().empty()) {
        return std::filesystem::path(rep_.path()).filename().string();
    }
    return reader_.packet().bbsId() + ".REP";
}

ReplyPacketResult QwkReplies::replyTo(const OutgoingMessage& message, QwkReply& reply) const {
    // Both values are positions in the reader's lists. The conference is tested first, so
    // messageCount is not asked about one that is out of range.
    if (message.conference >= reader_.conferenceCount() ||
        message.message >= reader_.messageCount(message.conference)) {
        return resultWith(ReplyPacketStatus::failed, EINVAL);
    }
    if (reader_.isBulletins(message.conference)) {
        return resultWith(ReplyPacketStatus::failed, EPERM); // a bulletin takes no reply
    }
    const MessageFields original = reader_.fields(message.conference, message.message);
    // From here on the board's own conference number counts, not the position in the packet's
    // list.
    reply.conference = reader_.packet().conferences()[message.conference].number;
    reply.reference = decimalValue(original.reference).value_or(0);
    // An empty recipient or subject means that the original's is taken; a subject the user filled
    // in is not given a "Re: ".
    reply.to = message.to.empty() ? std::string(original.from) : message.to;
    reply.subject = message.subject.empty() ? replySubject(original.subject) : message.subject;
    return {};
}

ReplyPacketResult QwkReplies::newMessage(const OutgoingMessage& message, QwkReply& reply) const {
    const std::vector<ConferenceInfo> writable = reader_.writableConferences();
    // The whole key has to match, not the number alone, and only conferences the reader lists as
    // writable are accepted. The reply's reference keeps its default of 0, which marks a new
    // message.
    if (std::ranges::none_of(
            writable, [&](const ConferenceInfo& c) { return c.key == message.newConference; })) {
        return resultWith(ReplyPacketStatus::failed, EINVAL); // not one of the packet's
    }
    reply.conference = message.newConference.number;
    reply.to = message.to.empty() ? "ALL" : message.to;
    reply.subject = message.subject;
    return {};
}

ReplyPacketResult QwkReplies::append(const OutgoingMessage& message) {
    if (!open_) {
        return resultWith(ReplyPacketStatus::notOpen);
    }
    QwkReply reply;
    // Addressing comes before followPath, so a message that is refused here does not set a .REP
    // aside or open a new one.
    const ReplyPacketResult addressed =
        message.reply ? replyTo(message, reply) : newMessage(message, reply);
    if (!addressed) {
        return addressed;
    }
    reply.isPrivate = message.privateMark;
    reply.from = reader_.packet().userName();
    reply.text = replyTextOf(message.text);
    stampNow(reply);
    // What stands at the path now is not the file opened earlier, so it is set aside rather than
    // added to. If reopening fails, open_ stays false and later calls answer notOpen.
    const ReplyPacketResult followed = followPath(RepMode::startAnew);
    if (!followed) {
        return followed;
    }
    ReplyPacketResult appended = resultOf(rep_.append(reply));
    // resultOf builds a fresh result, so the mark of a reopened .REP has to be carried over.
    appended.restarted = followed.restarted;
    return appended;
}

ReplyPacketResult QwkReplies::followPath(RepMode mode) {
    if (rep_.isAtItsPath()) {
        return {};
    }
    // A copy, because open assigns directory_ while its parameter is still in use.
    const std::string directory = directory_;
    ReplyPacketResult reopened = open(directory, mode);
    // Set even when the open failed, as the earlier .REP was given up either way.
    reopened.restarted = true;
    return reopened;
}

ReplyPacketResult QwkReplies::readBack(std::vector<WrittenMessage>& messages) {
    messages.clear();
    // Emptied before any return, so after a failed readBack no position passes
    // unchangedSinceReadBack.
    readBack_.clear();
    if (!open_) {
        return resultWith(ReplyPacketStatus::notOpen);
    }
    // Unlike append, this keeps the replies found in a file that has taken the old one's place.
    const ReplyPacketResult followed = followPath(RepMode::append);
    if (!followed) {
        return followed;
    }
    // messages[i], readBack_[i] and rep_.replies()[i] are the same reply. The index later given to
    // remove or replaceText is this position.
    for (std::size_t i = 0; i < rep_.replies().size(); ++i) {
        const QwkReply& reply = rep_.replies()[i];
        // A reference of 0 stands for none and is shown as an empty string.
        messages.push_back({reply.subject, reply.to, keyOf(reply.conference),
                            reply.reference == 0 ? std::string() : std::to_string(reply.reference),
                            reply.isPrivate, false, reply.text});
        const std::span<const unsigned char> bytes = rep_.replyBytes(i);
        readBack_.emplace_back(bytes.begin(), bytes.end());
    }
    return followed;
}

bool QwkReplies::unchangedSinceReadBack(std::size_t index) const {
    // readBack_ keeps its length through a remove, so the index is tested against both lists. The
    // path is tested too, since rep_ would still hold the old replies after its file was replaced.
    if (index >= readBack_.size() || index >= rep_.replies().size() || !rep_.isAtItsPath()) {
        return false;
    }
    // Comparing the raw records covers the header fields as well as the text.
    return std::ranges::equal(rep_.replyBytes(index), readBack_[index]);
}

ReplyPacketResult QwkReplies::remove(std::size_t index) {
    if (!open_) {
        return resultWith(ReplyPacketStatus::notOpen);
    }
    if (!unchangedSinceReadBack(index)) {
        return resultWith(ReplyPacketStatus::changed);
    }
    // Positions of the last readBack after this one now name other replies;
    // their bytes differ, so a change through them is refused as changed.
    return resultOf(rep_.remove(index));
}

ReplyPacketResult QwkReplies::replaceText(std::size_t index, std::string_view text) {
    if (!open_) {
        return resultWith(ReplyPacketStatus::notOpen);
    }
    if (!unchangedSinceReadBack(index)) {
        return resultWith(ReplyPacketStatus::changed);
    }
    const ReplyPacketResult replaced = resultOf(rep_.replaceText(index, replyTextOf(text)));
    // The kept copy is renewed, so the same reply can be edited again without a readBack in
    // between. After a failure it stays as it was.
    if (replaced) {
        const std::span<const unsigned char> bytes = rep_.replyBytes(index);
        readBack_[index].assign(bytes.begin(), bytes.end());
    }
    return replaced;
}

ReplyPacketResult QwkReplies::resultOf(const RepResult& result) const {
    switch (result.status) {
    case RepStatus::ok:
        return {};
    case RepStatus::notOpen:
        return resultWith(ReplyPacketStatus::notOpen);
    case RepStatus::locked:
        return resultWith(ReplyPacketStatus::heldElsewhere, result.error);
    case RepStatus::otherBoard:
        return resultWith(ReplyPacketStatus::otherBoard);
    case RepStatus::wrongKind: {
        ReplyPacketResult wrong = resultWith(ReplyPacketStatus::wrongKind, result.error);
        const std::string name = reader_.packet().bbsId() + ".REP";
        // The result also says what stands in the .REP's place. Without a path in rep_, the place
        // is worked out here, in the spelling found in the directory or else as BBSID.REP.
        wrong.wrongKind = wrongKindAt(
            rep_.path().empty()
                ? joinPath(directory_, findEntryIgnoringCase(directory_, name).value_or(name))
                : rep_.path());
        return wrong;
    }
    // To the caller, a position that no longer exists is the same as a reply that changed.
    case RepStatus::noSuchReply:
        return resultWith(ReplyPacketStatus::changed);
    // EFBIG fills in where no error came along, so the failure has a cause to show.
    case RepStatus::tooLarge:
        return resultWith(ReplyPacketStatus::failed, result.error != 0 ? result.error : EFBIG);
    case RepStatus::unreadable:
    case RepStatus::writeFailed:
        return resultWith(ReplyPacketStatus::failed, result.error);
    // These leave no .REP that can be read as this board's replies, and they share notReadable.
    case RepStatus::badBbsId:
    case RepStatus::notZip:
    case RepStatus::refusedEntry:
    case RepStatus::noMessageFile:
    case RepStatus::damagedEnd:
        break;
    }
    return resultWith(ReplyPacketStatus::notReadable);
}

} // namespace olv::qwk
