/*
 * Settles which messages a keep command handles and what name its file is offered. ScopeChoice
 * turns a dialog's selection into a scope, and messagesOf collects that scope from the loaded
 * packet. One bookmark test is shared by all collecting, and setBookmarkTest exchanges it for
 * later calls.
 */
#include "shell/keep_scope.h"

#include "compose/editing_state.h"
#include "compose/problem_box.h"
#include "engine/message_marks.h"
#include "engine/published_packet.h"
#include "engine/reading_position.h"
#include "engine/session.h"
#include "engine/utf8_text.h"

#include <algorithm>
#include <array>

namespace olv {
namespace {

constexpr std::array<PCSZ, 3> scopeTexts = {
    "The message on show", "Every message of this conference", "The bookmarked messages"};
// Must keep the order of scopeTexts, since the selected index is used here directly.
constexpr std::array<KeepScope, 3> scopes = {KeepScope::messageOnShow, KeepScope::conference,
                                             KeepScope::bookmarked};

bool markedBookmarked(int conference, int message) {
    return (marksOf(publishedMarks(), conference, message) & markBookmarked) != 0;
}

MessagePredicate& bookmarkTest() {
    static MessagePredicate test = markedBookmarked;
    return test;
}

} // namespace

void setBookmarkTest(MessagePredicate bookmarked) {
    // An empty predicate brings back the lookup in the published marks.
    bookmarkTest() = bookmarked ? std::move(bookmarked) : MessagePredicate(markedBookmarked);
}

bool readingMessages() {
    const PacketReader* packet = loadedPacket();
    return viewMode(editingState()) == ViewMode::reading && packet != nullptr &&
           messageIsOnShow(*packet);
}

ScopeChoice::ScopeChoice() : items_(scopeTexts.begin(), scopeTexts.end()) {
    if (!bookmarkTest()) {
        items_.pop_back();
    }
    choice_ = DLGCHOICE{"~Messages:", items_, 0};
}

KeepScope ScopeChoice::scope() const {
    // A selection past the last item counts as the last one.
    return scopes[std::min<std::size_t>(choice_.selected, items_.size() - 1)];
}

std::vector<KeptMessage> messagesOf(KeepScope scope) {
    PacketReader* packet = loadedPacket();
    return packet ? collectMessages(*packet, scope, bookmarkTest()) : std::vector<KeptMessage>{};
}

std::string proposedFileName() {
    const PacketReader* packet = loadedPacket();
    std::string name;
    if (packet != nullptr && messageIsOnShow(*packet)) {
        const ReadingPosition at = packet->onShow();
        name = std::string(packet->field(at.conference, at.message, MessageField::subject));
    }
    for (char& c : name) {
        // Where char is signed, CP437 bytes from 0x80 up would be negative and count as control
        // characters without the cast.
        if (c == '/' || static_cast<unsigned char>(c) < ' ') {
            c = '_';
        }
    }
    // With the loop above, the subject "Re: a/b. " becomes "Re: a_b".
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) {
        name.pop_back();
    }
    // A subject of dots alone is empty by now, and a leading dot would hide the file. The
    // conversion to UTF-8 comes last because the steps above work on single CP437 bytes.
    return name.empty() || name.front() == '.' ? "message" : utf8FromCp437(name);
}

void tellNoMessages(HWND owner) {
    tellProblem(owner, "No message is bookmarked, so there is nothing to keep.");
}

} // namespace olv
