// What the commands that keep messages outside the packet share: whether
// they may run, the scope choice they offer, and the messages of a scope.
#pragma once

#include "engine/keep/kept_messages.h"
#include "platform/pm.h"

#include <vector>

namespace olv {

// The bookmarks the bookmarked scope takes: the marks' bookmarks, unless a
// test is set (an empty one sets the marks' again).
void setBookmarkTest(MessagePredicate bookmarked);

// A message is being read: a file is open and nothing is being written.
// The keep commands work on the messages of the file, so they are refused
// while writing, as the reading buttons are.
bool readingMessages();

// The scope choice of the dialogs: the message on show, its conference and,
// when bookmarks are known, the bookmarked messages.
class ScopeChoice {
public:
    ScopeChoice();
    ScopeChoice(const ScopeChoice&) = delete; // the choice points into the items
    ScopeChoice& operator=(const ScopeChoice&) = delete;
    DLGCHOICE& choice() { return choice_; }
    KeepScope scope() const;

private:
    std::vector<PCSZ> items_;
    DLGCHOICE choice_{};
};

// The messages of the scope in the loaded file, their texts whole.
std::vector<KeptMessage> messagesOf(KeepScope scope);

// The start of a file name for the messages, from the message on show's
// subject, in the file system's characters.
std::string proposedFileName();

// Tells the user that the scope holds no message.
void tellNoMessages(HWND owner);

} // namespace olv
