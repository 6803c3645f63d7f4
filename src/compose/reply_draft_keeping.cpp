#include "compose/reply_draft_keeping.h"

#include "common/field_text.h"
#include "common/letter_case.h"
#include "compose/edit_mode.h"
#include "compose/editing_state.h"
#include "compose/editor_text.h"
#include "compose/origination_dialog.h"
#include "compose/writing_commands.h"
#include "config/config_record.h"
#include "engine/board_identity.h"
#include "engine/published_packet.h"
#include "engine/reading_position.h"
#include "engine/reply_draft.h"
#include "resources/box_titles.h"
#include "view/message_view.h"
#include "view/view_text.h"

#include <algorithm>
#include <optional>

namespace olv {
namespace {

// Set once a signal is ending the program.
bool draftsHeld = false;

std::string pathOf(const ComposeContext& context) {
    return context.config ? draftPath(fieldText(context.config->fileName)) : std::string{};
}

// What a draft names the capture by: the board's message file by its name;
// a packet of another format by its board key (the board and the user),
// which every later packet of that board shares.
std::string openFileName() {
    const PacketReader* packet = publishedPacket();
    return packet ? packet->captureName() : std::string{};
}

// The key of conference c; none for a position the packet does not hold.
ConferenceKey conferenceKeyAt(const PacketReader& packet, std::size_t c) {
    return c < packet.conferenceCount() ? packet.conference(c).key : ConferenceKey{};
}

// A packet whose messages are addressed by name (QWK).
bool addresseesByName() {
    const PacketReader* packet = publishedPacket();
    return packet != nullptr && packet->addresseesByName();
}

std::string editorTextNow() {
    const HWND editor = editorView();
    std::string text(static_cast<std::size_t>(WinQueryWindowTextLength(editor)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        WinQueryWindowText(editor, static_cast<LONG>(text.size()), text.data())));
    return text;
}

std::optional<ReplyDraft> draftNow(const ComposeContext& context) {
    const EditingState& state = editingState();
    if (!isWriting(state) || state.editingReviewed != 0 || publishedPacket() == nullptr) {
        return std::nullopt;
    }
    ReplyDraft draft;
    draft.messageFile = openFileName();
    draft.board = context.boardName;
    draft.newMessage = state.originating != 0;
    draft.tagInserted = state.tagInserted != 0;
    draft.text = editorTextNow();
    if (draft.newMessage) {
        const NewMessage& fields = state.newMessage;
        draft.subject = fields.subject;
        draft.to = addresseeOf(fields, addresseesByName());
        draft.conference = fields.conference.tag;
        draft.privateMark = fields.privateMark;
        draft.receipt = fields.receipt;
        return draft;
    }
    const PacketReader* packet = loadedPacket();
    if (packet == nullptr || !messageIsOnShow(*packet)) {
        return std::nullopt;
    }
    const ReadingPosition at = packet->onShow();
    const MessageFields answered = packet->fields(at.conference, at.message);
    draft.reference = answered.reference;
    draft.subject = answered.subject;
    draft.to = answered.from;
    draft.privateMark = state.replyingPrivately != 0; // taken up private again
    if (packet->referencesRepeat()) {
        draft.answeredIn = conferenceKeyAt(*packet, at.conference).tag;
    }
    return draft;
}

// The conference and position of the message whose reference is `reference`,
// in the conference tagged `conference` when one is given; only among the
// messages the reading position can reach.
std::optional<ReadingPosition> findReference(const PacketReader& packet, std::string_view reference,
                                             std::string_view conference) {
    const std::size_t conferences = shownConferenceCount(packet);
    for (std::size_t c = 0; c < conferences; ++c) {
        if (!conference.empty() && packet.conference(c).key.tag != conference) {
            continue;
        }
        const std::size_t messages = shownMessageCount(packet, c);
        for (std::size_t m = 0; m < messages; ++m) {
            if (packet.field(c, m, MessageField::reference) == reference) {
                return ReadingPosition{c, m};
            }
        }
    }
    return std::nullopt;
}

// The conference a new message of another format's packet was written in,
// while the packet still takes messages there.
std::optional<ConferenceKey> writableConference(const PacketReader& packet, std::string_view tag) {
    for (const ConferenceInfo& conference : packet.writableConferences()) {
        if (conference.key.tag == tag) {
            return conference.key;
        }
    }
    return std::nullopt;
}

bool belongsHere(const ReplyDraft& draft, const ComposeContext& context,
                 const PacketReader& packet) {
    if (!equalIgnoringCase(draft.messageFile, openFileName()) ||
        !sameBoardName(draft.board, context.boardName)) {
        return false;
    }
    if (draft.newMessage) {
        return !packet.addresseesByName() || writableConference(packet, draft.conference);
    }
    return findReference(packet, draft.reference, draft.answeredIn).has_value();
}

bool askToContinue(HWND client, const ReplyDraft& draft) {
    const std::string what = draft.newMessage ? "A new message" : "A reply";
    const std::string text = what + " you were writing to " + draft.to + " on \"" +
                             std::string(plainBoardName(draft.subject)) +
                             "\" was kept. Continue it?";
    return WinMessageBox(HWND_DESKTOP, client, text.c_str(), titles::version, 0,
                         MB_YESNO | MB_ICONQUESTION) == MBID_YES;
}

// The edit as it was: the answered message on show, or the new message's
// fields, then the text.
void takeUp(HWND client, const ReplyDraft& draft, PacketReader& packet) {
    if (draft.newMessage) {
        // Cut as the origination dialog cuts what is typed.
        NewMessage& fields = editingState().newMessage;
        fields.subject = draft.subject.substr(0, newSubjectLimit);
        fields.conference = writableConference(packet, draft.conference)
                                .value_or(ConferenceKey{0, draft.conference});
        if (packet.addresseesByName()) {
            fields.toName = draft.to;
            fields.toIdentifier.clear();
        } else {
            fields.toName.clear(); // the board's draft keeps the identifier alone
            fields.toIdentifier = draft.to.substr(0, addresseeIdentifierLimit);
        }
        fields.privateMark = draft.privateMark;
        fields.receipt = draft.receipt;
        enterEditor(client);
        editingState().originating = 1;
        invalidateHeader(client);
    } else {
        packet.show(*findReference(packet, draft.reference, draft.answeredIn));
        showCurrentMessage(client);
        if (draft.privateMark) {
            startPrivateReply(client);
        } else {
            startReply(client);
        }
        if (editingState().replying == 0) {
            return;
        }
    }
    appendAtEnd(editorView(), draft.text);
    editingState().tagInserted = draft.tagInserted ? 1 : 0;
}

} // namespace

void draftTextChanged(HWND client) {
    if (isWriting(editingState())) {
        WinStartTimer(0, client, draftTimer, draftSettleMilliseconds);
    }
}

bool draftTimerFired(HWND client, ULONG timerId, const ComposeContext& context) {
    if (timerId != draftTimer) {
        return false;
    }
    WinStopTimer(0, client, draftTimer);
    static_cast<void>(keepDraft(context)); // a failure is tried again at the next change
    return true;
}

// An empty text has nothing to keep: an earlier draft of it goes.
bool keepDraft(const ComposeContext& context) {
    const std::optional<ReplyDraft> draft = draftNow(context);
    const std::string path = pathOf(context);
    if (!draft || path.empty()) {
        return true;
    }
    if (draft->text.empty()) {
        if (!draftsHeld) {
            removeDraft(path);
        }
        return true;
    }
    return saveDraft(path, *draft).ok();
}

void dropDraft(HWND client, const ComposeContext& context) {
    WinStopTimer(0, client, draftTimer);
    if (!draftsHeld && !pathOf(context).empty()) {
        removeDraft(pathOf(context));
    }
}

void holdDrafts(bool held) {
    draftsHeld = held;
}

void offerDraft(HWND client, const ComposeContext& context) {
    const std::string path = pathOf(context);
    PacketReader* packet = loadedPacket();
    if (packet == nullptr || path.empty() || isWriting(editingState())) {
        return;
    }
    const std::optional<ReplyDraft> draft = loadDraft(path);
    if (!draft || !belongsHere(*draft, context, *packet)) {
        return;
    }
    if (!askToContinue(client, *draft)) {
        removeDraft(path);
        return;
    }
    takeUp(client, *draft, *packet);
}

} // namespace olv
