// One board as the Boards window lists it: where its configuration keeps it,
// the newest packet waiting, its new and personal mail from its marks file
// and the replies still waiting for upload. Made from what is on disk only,
// without taking any lock and without writing anything.
#pragma once

#include <cstdint>
#include <string>

namespace olv {

enum class BoardFormat { board, qwk };

// The directories one configuration names.
struct BoardPlace {
    std::string configFile; // the configuration's file name
    std::string mainDir;    // the marks files are kept here
    std::string workDir;    // packets are unpacked here
    std::string zipDir;     // packets wait and replies are written here
};

struct BoardSummary {
    BoardFormat format = BoardFormat::board;
    std::string name;            // as the board names itself, else the configuration's name
    std::string key;             // what its marks file is named after; empty when unknown
    std::string configFile;      // the configuration it was found through
    std::string packetDir;       // where its packets wait
    std::string newestPacket;    // its name; empty when no packet waits
    std::int64_t packetTime = 0; // seconds since the epoch
    // The newest packet came after the marks were last saved: it was not read yet.
    bool packetUnread = false;
    std::uint32_t newMessages = 0;      // not read, in the last capture read
    std::uint32_t personalMessages = 0; // of those, the ones written to the user
    std::uint32_t unsentReplies = 0;
    std::string replyPacket; // where its replies wait for upload; empty when unknown
};

} // namespace olv
