// What the button handlers use of the application state; the shell fills it
// for every press and for the close of a message file.
#pragma once

#include "engine/reply_packet.h"

#include <functional>
#include <string_view>

namespace olv {

struct ConfigRecord;

struct ComposeContext {
    ConfigRecord* config = nullptr;
    // The board's identity from the loaded file's header: the reply file is
    // named after the own address and, when Save has to create it, headed
    // with all three.
    std::string_view ownAddress;
    std::string_view boardName;
    std::string_view sysopName;
    // A choice the user turns on: each conference chooser line ends with the
    // conference's new and total counts.
    bool newCountsInChooser = false;
    // Opens the session's reply packet for a save when the open sequence
    // could not, appending to what it holds; unset when nothing can (the
    // board's reply file without a configuration).
    std::function<ReplyPacketResult()> openReplies;
};

} // namespace olv
