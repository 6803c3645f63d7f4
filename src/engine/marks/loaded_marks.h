// The marks of a loaded message file: taken from the board's marks file
// when the file is opened, changed while it is read, and saved when it is
// closed. One writer per marks file: the copy of the program that has it
// locked saves it; any other keeps its marks in memory only. A session owns
// one LoadedMarks; every function here works on the one it is given.
#pragma once

#include "common/write_result.h"
#include "engine/message_marks.h"
#include "engine/packet_reader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

struct MarksState;
struct MarksWatchers;

class LoadedMarks {
public:
    LoadedMarks();
    ~LoadedMarks();
    LoadedMarks(const LoadedMarks&) = delete;
    LoadedMarks& operator=(const LoadedMarks&) = delete;

    MarksState& state() { return *state_; }
    const MarksState& state() const { return *state_; }
    MarksWatchers& watchers() { return *watchers_; }
    const MarksWatchers& watchers() const { return *watchers_; }

private:
    std::unique_ptr<MarksState> state_;
    std::unique_ptr<MarksWatchers> watchers_;
};

enum class MarksLoad {
    fresh, // no marks file yet
    loaded,
    damaged,      // moved aside (movedTo), or left where it is when it could not be
    newerVersion, // left as it is; marks are not saved
    unreadable,   // left as it is; marks are not saved
    wrongKind,    // no plain file holds the name (wrongKind): left alone, marks not saved
};

struct MarksOpening {
    MarksLoad load = MarksLoad::fresh;
    bool heldElsewhere = false; // another copy has the marks file: not saved from here
    bool writable = false;      // the marks will be saved at the close
    std::string path;           // the marks file
    std::string movedTo;        // where a damaged file went
    int error = 0;              // errno of an unreadable file
    int lockError = 0;          // errno when no lock can be made beside the marks file
    std::string wrongKind;      // "PATH is a FIFO, not a plain file", for it or its lock
};

// Gives every message of the packet its marks from the marks file of the board
// in `directory`, the personal mark to those addressed to the own address's
// number, and starts a new capture when the packet is not the one last seen.
MarksOpening openMarks(LoadedMarks& loaded, const std::string& directory, std::string_view boardKey,
                       const PacketReader& packet, std::string_view ownAddress);

// Writes the marks file anew when this copy holds it; ok also when there
// was nothing this copy may save.
WriteResult saveMarks(LoadedMarks& loaded);

// Forgets the marks and lets the marks file go.
void closeMarks(LoadedMarks& loaded);

bool marksOpen(const LoadedMarks& loaded);

// The keys the open made of the loaded messages, in no particular order: of
// all of them, or with `bits` given, of those carrying any of those marks.
std::vector<MessageKey> loadedKeys(const LoadedMarks& loaded, std::uint8_t bits = 0);

// Sets or clears `bits` of one message; outside the loaded file nothing.
void setMarks(LoadedMarks& loaded, int conference, int message, std::uint8_t bits, bool on);

// Every message of the conference read.
void markConferenceRead(LoadedMarks& loaded, int conference);

// A message the user answered: its reference (without " (P)") in its
// conference; an empty conference when the reply names none, as the
// board's reply file does, where one reference names one message.
struct AnsweredMessage {
    ConferenceKey conference;
    std::string reference;
};

// The answered mark to every message of the packet that one of `answered`
// names: its reference (without " (P)") in its conference.
void markAnsweredReferences(LoadedMarks& loaded, const PacketReader& packet,
                            const std::vector<AnsweredMessage>& answered);

// Messages of the conference with marks, and of them those not read.
std::uint32_t markedMessageCount(const LoadedMarks& loaded, int conference);
std::uint32_t newMessageCount(const LoadedMarks& loaded, int conference);

// Indexed conferences with marks.
int markedConferenceCount(const LoadedMarks& loaded);

} // namespace olv
