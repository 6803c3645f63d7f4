// The editing state: the flags that say which mode the view is in, and
// the table of what every view button does in every mode. Every button
// handler asks commandFor before it acts.
#pragma once

#include "compose/spelling_state.h"
#include "engine/conference_key.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace olv {

// What the header panel shows while a reviewed reply is edited: a new
// message has no reference and shows its conference.
struct ReviewedHeader {
    std::string subject;
    std::string to;
    std::string reference;
    ConferenceKey conference;
};

// The reviewed reply being edited: its place in the reply packet as review
// last read it back, so that Save changes that message and no other.
struct ReviewedEdit {
    std::size_t index = 0;
    ReviewedHeader header;
    std::string fileName;
};

// A new message's fields as the origination dialog or a kept draft leaves
// them: what the header shows, the save writes and the draft keeps.
struct NewMessage {
    std::string subject;
    // The addressee by identifier ("/57"), where the packet's headers carry
    // one, and by name ("ODA BRENNAN").
    std::string toIdentifier;
    std::string toName;
    ConferenceKey conference;
    bool privateMark = false;
    bool receipt = false;
};

// The new message's addressee as its packet's headers name it.
inline const std::string& addresseeOf(const NewMessage& message, bool byName) {
    return byName ? message.toName : message.toIdentifier;
}

struct EditingState {
    std::int16_t messageFileOpen = 0;
    std::int16_t replying = 0;
    std::int16_t viewingMessage = 0; // only while replying
    std::int16_t originating = 0;    // never together with replying
    std::int16_t tagInserted = 0;
    // A reply begun with Reply Privately: written with "PRIVATE: Y".
    std::int16_t replyingPrivately = 0;
    // A reviewed reply's text is in the editor, to replace its block in
    // the reply file; never together with replying or originating.
    std::int16_t editingReviewed = 0;
    std::optional<ReviewedEdit> reviewed{}; // kept from the start of that edit until it is saved
    NewMessage newMessage{};                // the message being originated
    SpellingState spelling{};               // the editor's dictionary and word lists
};

// The program's one editing state; all flags 0 at start.
EditingState& editingState();
void resetEditingState();

// `originating` is every writing mode without an answered message: a new
// message, or a reviewed reply being edited.
enum class ViewMode { noFile, reading, replying, viewingAnswered, originating };

ViewMode viewMode(const EditingState& state);

// A reply, a new message or a reviewed reply is in the editor.
bool isWriting(const EditingState& state);

enum class ButtonCommand {
    alarm, // refused in this mode: the warning beep, nothing else
    jump,  // header label buttons 0-4
    previous,
    next,
    reply,
    originate,
    saveIdentifiers,
    conference,
    viewToggle,
    tag,
    save,
    quit,
    none, // ids 5, 6 and above 12: not a command
};

ButtonCommand commandFor(std::uint16_t buttonId, ViewMode mode);

} // namespace olv
