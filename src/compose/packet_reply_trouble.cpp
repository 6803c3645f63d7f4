/*
 * Turns a failed reply packet operation into the sentences a problem box shows. The status picks
 * the wording, and the result's wrongKind and error are read only for the statuses that use them.
 * Each text ends with a full stop, so callers can add a sentence of their own after it.
 */
#include "compose/packet_reply_trouble.h"

#include "common/failure_cause.h"
#include "common/own_file.h"
#include "common/trimmed_text.h"

namespace olv {

std::string packetReplyTrouble(const std::string& name, std::string_view directory,
                               const ReplyPacketResult& result) {
    // Carries its own leading space and no closing one: for C:\MAIL it gives " in C:\MAIL", and
    // the piece that follows brings its own space or punctuation.
    const std::string in = " in " + std::string(directory);
    switch (result.status) {
    case ReplyPacketStatus::heldElsewhere:
        return name + " is open in another Olvanta," + in +
               ", and only one Olvanta at a time writes to it.";
    case ReplyPacketStatus::wrongKind:
        return wrongKindText(name, result.wrongKind) + in +
               ", so Olvanta neither reads nor writes it.";
    case ReplyPacketStatus::otherBoard:
        return "The reply file " + name + in +
               " holds replies for another board. Olvanta adds nothing to it, so that no reply "
               "goes to the wrong board: upload it to that board or move it away.";
    case ReplyPacketStatus::notReadable:
        return "The reply file " + name + in +
               " is not laid out as a reply file (it may have been cut short), so Olvanta "
               "leaves it as it is.";
    case ReplyPacketStatus::changed:
        return "The reply is no longer in " + name +
               " as it was when it was listed, so nothing was changed.";
    case ReplyPacketStatus::noMessage:
        return "No message is on show to answer.";
    case ReplyPacketStatus::cannotRead:
        return "The reply file " + name + " cannot be read" + in + ": " +
               failureCause(result.error) + ".";
    case ReplyPacketStatus::failed:
        return "The reply file " + name + " cannot be opened" + in + ": " +
               failureCause(result.error) + ".";
    // Both leave the switch for the closing sentence. A result of done has no trouble to tell, so
    // callers should pass only failed results.
    case ReplyPacketStatus::notOpen:
    case ReplyPacketStatus::done:
        break;
    }
    return "The reply file " + name + " is not open.";
}

// Used where both board names are known, unlike the otherBoard text above, which names neither.
std::string otherBoardTrouble(const std::string& name, std::string_view directory,
                              std::string_view theirs, std::string_view ours) {
    // Copied into strings because both are joined in more than once, and a string_view does not
    // join to a string with +.
    const std::string dir(directory);
    const std::string board(theirs);
    return "The reply file " + name + " in " + dir + " holds replies for the board " + board +
           ", but the open message file is from " + std::string(trimmed(ours, " ")) +
           ". Olvanta adds nothing to it, so that no reply goes to the wrong board: upload it to " +
           board + " or move it out of " + dir +
           ", or give this configuration its own Zip/Pow In/Out Directory.";
}

} // namespace olv
