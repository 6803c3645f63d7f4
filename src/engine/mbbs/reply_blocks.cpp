/*
 * Builds the reply file's text in memory as CR LF keyword lines. Replies and new messages both go
 * through messageBlock, so their lines keep one order; they differ only in where subject,
 * addressee and reference come from. The header block takes the board's names from the identity
 * and splits its own address into user name and user id. The last functions recognise a new
 * message's reference and take its conference from it.
 */
#include "engine/mbbs/reply_blocks.h"

#include "common/field_text.h"
#include "engine/mbbs/mbbs_packet.h"
#include "engine/mbbs/reply_text.h"

#include <algorithm>

namespace olv {
namespace {

constexpr std::string_view lineEnd = "\r\n";

// Nothing is put between keyword and value, so each keyword brings its own colon and blanks.
void appendKeywordLine(std::string& block, std::string_view keyword, std::string_view value) {
    block.append(keyword).append(value).append(lineEnd);
}

// Between the first "(" and the next ")"; empty without "(".
std::string_view userNameOf(std::string_view address) {
    const std::size_t open = address.find('(');
    if (open == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = address.substr(open + 1);
    // Without a ")" the find gives npos, and the whole rest is the name.
    return rest.substr(0, rest.find(')'));
}

// Up to the blank in front of the first "("; the whole address without "(".
std::string_view userIdOf(std::string_view address) {
    const std::size_t open = address.find('(');
    if (open == std::string_view::npos) {
        return address;
    }
    // One character before the "(" is dropped unseen: "A/12 (Bob)" has it at 5 and gives "A/12".
    // At 0, open - 1 would wrap round and return the whole address.
    return address.substr(0, open == 0 ? 0 : open - 1);
}

// Leading blanks and then a leading "(R)" are skipped.
std::string_view replySubject(std::string_view subject) {
    // An empty or all-blank subject finds npos; the min turns that into the size, since substr
    // throws past the end.
    subject = subject.substr(std::min(subject.find_first_not_of(' '), subject.size()));
    // One mark goes and the blank after it stays: " (R) Hi" becomes " Hi".
    return subject.starts_with("(R)") ? subject.substr(3) : subject;
}

std::string_view firstWord(std::string_view text) {
    return text.substr(0, text.find(' '));
}

std::string_view yesNo(bool flag) {
    return flag ? "Y" : "N";
}

// Keyword lines 1 to 5, then the text and the line of dashes.
std::string messageBlock(std::string_view subject, std::string_view to, BlockFlags flags,
                         std::string_view reference, std::string_view text) {
    std::string block;
    appendKeywordLine(block, "SUBJ: ", subject);
    appendKeywordLine(block, "  TO: ", to);
    appendKeywordLine(block, "RECEIPT: ", yesNo(flags.receipt));
    appendKeywordLine(block, "PRIVATE: ", yesNo(flags.privateMark));
    appendKeywordLine(block, "ORIGINAL REF#: ", reference);
    appendTextAndSeparator(block, text);
    return block;
}

} // namespace

std::string replyHeaderBlock(const BoardIdentity& identity,
                             const std::optional<std::string>& extendedSerial) {
    std::string block;
    appendKeywordLine(block, "SYSOPNAME:", identity.sysopName);
    appendKeywordLine(block, "BBSNAME:", identity.boardName);
    appendKeywordLine(block, "USERNAME: ", userNameOf(identity.ownAddress));
    appendKeywordLine(block, "USERID: ", userIdOf(identity.ownAddress));
    appendKeywordLine(block, "MSGBASE: 0", "");
    // A serial that is present but empty still gets its line.
    if (extendedSerial) {
        appendKeywordLine(block, "PSERNUM: ", *extendedSerial);
    }
    appendKeywordLine(block, "- - - - - -", "");
    return block;
}

// The sender of the answered message becomes the addressee, cut at the first blank.
std::string replyBlock(const MessageRecord& answered, BlockFlags flags, std::string_view text) {
    return messageBlock(replySubject(fieldText(answered.subject)),
                        firstWord(fieldText(answered.from)), flags, fieldText(answered.reference),
                        text);
}

std::string newMessageBlock(const NewMessageFields& fields, BlockFlags flags,
                            std::string_view text) {
    // The template "X0000000000" with its first character replaced; a
    // missing letter ends the text at once, as a zero there would.
    const std::string reference =
        fields.conference == '\0' ? std::string{} : fields.conference + std::string(10, '0');
    return messageBlock(fields.subject, fields.to, flags, reference, text);
}

bool isNewMessageReference(std::string_view reference) {
    // The first character may be anything; the size test comes first, so substr(1) never meets an
    // empty text.
    return reference.size() == 11 && reference.substr(1) == "0000000000";
}

ConferenceKey newMessageConference(std::string_view reference) {
    // front() needs a non-empty text, which the check before it ensures.
    return isNewMessageReference(reference) ? conferenceKeyOf(reference.front()) : ConferenceKey{};
}

NewMessageFields originationOf(const MessageFile& file) {
    // A zero conference passes through unchanged and gives an empty reference in newMessageBlock.
    return {fieldText(file.newSubject), fieldText(file.newTo), file.newConference};
}

} // namespace olv
