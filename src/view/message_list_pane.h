// The message list: a container above the message view listing the loaded
// file's messages (marks, Reference, From, To, Subject, Date, and the
// Conference while every conference is listed), in the conference on show
// or in every conference, all of them or the new, personal or bookmarked
// ones, flat or in threads by subject. Hidden, it takes no room and the view
// fills the client as it always does. The rows are asked of the records as
// they are shown; the list keeps none of them.
// The list's state (shown, options, marks source, what it was filled from)
// is the container's window data, made by createMessageList and freed by
// destroyMessageList; without a list each query answers as for a hidden,
// empty one.
#pragma once

#include "engine/list/message_list.h"
#include "platform/pm.h"

namespace olv {

struct MessageListOptions {
    ListScope scope = ListScope::conferenceOnShow;
    ListFilter filter = ListFilter::all;
    bool threaded = false;
};

// Makes the hidden, empty list in the client; after createView.
void createMessageList(HWND client);
void destroyMessageList();
HWND messageListControl();

bool messageListShown();
// Shows or hides the list, lays the client out anew (client_layout) and
// gives the list or the message view the focus.
void showMessageList(bool show);

// The height the list takes of a client that high; 0 while it is hidden.
LONG messageListHeight(LONG clientHeight);

const MessageListOptions& messageListOptions();
void setMessageListOptions(const MessageListOptions& options);

// Where the marks come from: the loaded marks, unless another source is set
// (an empty one sets the loaded marks again).
void setMessageListMarks(MarksProvider marksOf);
// The marks changed: the marks cells are asked again.
void refreshMessageListMarks();

// Fills the list from the loaded file (empties it when none is loaded) and
// selects the message on show.
void fillMessageList();
// The message on show changed: selects it, filling the list anew first when
// it lists another conference than the one now on show.
void followCurrentMessage();

// While a text is written the list takes no input.
void enableMessageList(bool enable);

} // namespace olv
