// The draft of a reply or new message being written: kept in a small file
// beside the configuration, so that a program ended by a signal loses no
// text, and offered back when the same message file is open again.
#pragma once

#include "common/write_result.h"

#include <optional>
#include <string>
#include <string_view>

namespace olv {

struct ReplyDraft {
    // The message file's name, without its directory; for another format's
    // packet, the key its board's marks go by.
    std::string messageFile;
    std::string board; // the board's name as the file's header gives it
    bool newMessage = false;
    std::string reference; // a reply: the answered message's reference
    std::string subject;   // a reply: the answered message's; a new message: its own
    std::string to;        // a reply: the answered message's sender; a new message: its addressee
    std::string conference = "A"; // a new message's conference, by its key's tag
    // A reply: the tag of the answered message's conference, for a packet
    // whose message numbers repeat from one conference to the next; empty
    // where the reference alone names the message (the board's).
    std::string answeredIn;
    bool privateMark = false; // a new message's mark, or a reply begun with Reply Privately
    bool receipt = false;
    bool tagInserted = false;
    std::string text; // the editor's text, CP437, lines ended by LF
};

// Where the configuration `configFile` keeps its draft: the same name with
// ".DRF".
std::string draftPath(std::string_view configFile);

std::string draftBytes(const ReplyDraft& draft);

// Nothing when the bytes are not a draft.
std::optional<ReplyDraft> parseDraft(std::string_view bytes);

// Replaces the draft file whole, through a temporary file.
WriteResult saveDraft(const std::string& path, const ReplyDraft& draft);

// The draft at `path`; nothing when there is none, or when it is not a
// regular file (it is opened without blocking) or not a draft.
std::optional<ReplyDraft> loadDraft(const std::string& path);

// Removes the draft file; only a regular file is removed.
void removeDraft(const std::string& path);

} // namespace olv
