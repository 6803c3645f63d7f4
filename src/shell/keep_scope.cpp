#include "shell/keep_scope.h"

#include "common/field_text.h"
#include "compose/editing_state.h"
#include "compose/problem_box.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/mbbs/message_text.h"
#include "engine/message_marks.h"
#include "engine/published_packet.h"
#include "engine/session.h"
#include "engine/utf8_text.h"

#include <algorithm>
#include <array>

namespace olv {
namespace {

constexpr std::array<PCSZ, 3> scopeTexts = {
    "The message on show", "Every message of this conference", "The bookmarked messages"};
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
    bookmarkTest() = bookmarked ? std::move(bookmarked) : MessagePredicate(markedBookmarked);
}

bool readingMessages() {
    return viewMode(editingState()) == ViewMode::reading && currentMessageFile() != nullptr &&
           messageOnShow(*currentMessageFile()) != nullptr;
}

ScopeChoice::ScopeChoice() : items_(scopeTexts.begin(), scopeTexts.end()) {
    if (!bookmarkTest()) {
        items_.pop_back();
    }
    choice_ = DLGCHOICE{"~Messages:", items_, 0};
}

KeepScope ScopeChoice::scope() const {
    return scopes[std::min<std::size_t>(choice_.selected, items_.size() - 1)];
}

namespace {

// A packet of another format reads its fields and texts itself.
KeptMessage keptOf(PacketReader& packet, std::size_t c, std::size_t m) {
    const MessageFields fields = packet.fields(c, m);
    std::string text = packet.readText(c, m).value_or(std::string());
    std::erase(text, '\r');
    return {std::string(conferenceLabel(packet, c)),
            std::string(fields.subject),
            std::string(fields.from),
            std::string(fields.to),
            std::string(fields.reference),
            std::string(fields.date),
            std::move(text)};
}

std::vector<KeptMessage> packetMessagesOf(PacketReader& packet, const MessageFile& file,
                                          KeepScope scope) {
    std::vector<KeptMessage> kept;
    const std::size_t shown = file.currentConference;
    for (std::size_t c = 0;
         c < std::min<std::size_t>(file.conferenceCount, packet.conferenceCount()); ++c) {
        for (std::size_t m = 0; m < file.messageCounts[c]; ++m) {
            const bool wanted =
                scope == KeepScope::bookmarked
                    ? bookmarkTest() && bookmarkTest()(static_cast<int>(c), static_cast<int>(m))
                    : c == shown && (scope == KeepScope::conference || m == file.currentMessage);
            if (wanted) {
                kept.push_back(keptOf(packet, c, m));
            }
        }
    }
    return kept;
}

} // namespace

std::vector<KeptMessage> messagesOf(KeepScope scope) {
    const MessageFile* file = currentMessageFile();
    if (file == nullptr) {
        return {};
    }
    if (currentPacket() == nullptr) {
        PacketReader* packet = publishedPacket();
        return packet ? packetMessagesOf(*packet, *file, scope) : std::vector<KeptMessage>{};
    }
    return collectMessages(*file, messageTextPath(*currentPacket()), scope, bookmarkTest());
}

std::string proposedFileName() {
    const MessageFile* file = currentMessageFile();
    const MessageRecord* record = file ? messageOnShow(*file) : nullptr;
    std::string name = record ? std::string(fieldText(record->subject)) : std::string();
    for (char& c : name) {
        if (c == '/' || static_cast<unsigned char>(c) < ' ') {
            c = '_';
        }
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) {
        name.pop_back();
    }
    return name.empty() || name.front() == '.' ? "message" : utf8FromCp437(name);
}

void tellNoMessages(HWND owner) {
    tellProblem(owner, "No message is bookmarked, so there is nothing to keep.");
}

} // namespace olv
