// The marks of one capture: each loaded message's marks, its key (in
// packet order, sorted into ascending order, the order the marks file is
// written in, only when a marks file's entries are merged with them), the
// stored marks of messages not in this capture, the lock on the board's
// marks file, and who is told of changes.
#include "engine/marks/loaded_marks.h"

#include "common/field_text.h"
#include "common/file_lock.h"
#include "common/fnv_hash.h"
#include "common/join_path.h"
#include "common/own_file.h"
#include "common/replace_file.h"
#include "common/unique_fd.h"
#include "engine/marks/key_sort.h"
#include "engine/marks/marks_file.h"
#include "engine/message_position.h"

#include <algorithm>
#include <array>
#include <bit>
#include <fcntl.h>
#include <memory>
#include <set>
#include <unordered_set>

namespace olv {
namespace {

// A loaded message: its key and where it stands (conference << 16 | message).
struct KeyedMessage {
    MessageKey key;
    std::uint32_t position;
};

} // namespace

// The marks of the loaded capture, and who is told of their changes; the
// latter outlive every close.
struct MarksState {
    std::vector<std::vector<std::uint8_t>> marks; // of each conference
    std::vector<std::uint32_t> readCounts;
    int conferences = 0;
    std::vector<KeyedMessage> byKey;
    bool sortedByKey = false;
    std::vector<StoredMark> others; // stored marks of messages not in this capture
    std::uint16_t capture = 0;
    std::uint64_t fingerprint = 0;
    std::string directory;
    std::string name;
    std::string path;
    UniqueFd lockFile;
    std::unique_ptr<FileLock> lock;
    bool writable = false;
    bool open = false;
};

// Who is told of changes; they outlive every close.
struct MarksWatchers {
    std::uint64_t changeCount = 0;
    std::vector<std::pair<MarksHookId, std::function<void()>>> changedHooks;
    MarksHookId lastHook = 0;
};

LoadedMarks::LoadedMarks()
    : state_(std::make_unique<MarksState>()), watchers_(std::make_unique<MarksWatchers>()) {}

LoadedMarks::~LoadedMarks() = default;

namespace {

void noteChange(LoadedMarks& loaded) {
    MarksWatchers& m = loaded.watchers();
    ++m.changeCount;
    for (const auto& [id, hook] : m.changedHooks) {
        hook();
    }
}

std::uint8_t& marksAt(MarksState& state, MessagePosition position) {
    return state.marks[conferenceAt(position)][messageAt(position)];
}

// Keys and the personal mark of every message of the packet, and the
// capture's fingerprint from its keys in packet order.
void keyMessages(MarksState& state, const PacketReader& packet, std::string_view ownNumber) {
    const std::size_t conferences = packet.conferenceCount();
    state.conferences = static_cast<int>(conferences);
    state.marks.assign(conferences, {});
    state.readCounts.assign(conferences, 0);
    std::size_t total = 0;
    for (std::size_t c = 0; c < conferences; ++c) {
        total += packet.messageCount(c);
    }
    state.byKey.reserve(total);
    std::uint64_t fingerprint = 0;
    for (std::size_t c = 0; c < conferences; ++c) {
        const std::size_t count = packet.messageCount(c);
        state.marks[c].assign(count, 0);
        for (std::size_t m = 0; m < count; ++m) {
            const MessageKey key = packet.markKey(c, m);
            state.byKey.push_back({key, messagePosition(static_cast<std::uint16_t>(c),
                                                        static_cast<std::uint16_t>(m))});
            fingerprint = (fingerprint ^ key) * fnvPrime + 1;
            // A packet that names its user without an address number says
            // itself which messages are written to the user.
            const bool personal = ownNumber.empty()
                                      ? (packet.flags(c, m) & messageToUser) != 0
                                      : addressNumber(packet.fields(c, m).to) == ownNumber;
            if (personal) {
                state.marks[c][m] = markPersonal;
            }
        }
    }
    state.fingerprint = fingerprint;
}

bool keyBefore(const KeyedMessage& a, const KeyedMessage& b) {
    return a.key < b.key;
}

// Keys that are no hashes (a QWK packet's conference and number) mostly
// come in order already: one look finds that, where their top bits would
// put them all in one bucket.
void sortByKey(std::vector<KeyedMessage>& messages) {
    if (std::is_sorted(messages.begin(), messages.end(), keyBefore)) {
        return;
    }
    sortByMessageKey(messages, [](const KeyedMessage& m) { return m.key; });
}

bool stillKept(const StoredMark& mark, std::uint16_t capture) {
    return static_cast<std::uint16_t>(capture - mark.lastSeen) < keptCaptures;
}

// Both lists in ascending key order: a stored mark is given to every loaded
// message of its key, the others are kept while their captures are.
void applyStored(MarksState& state, const MarksImage& image) {
    state.capture = image.fingerprint == state.fingerprint
                        ? image.capture
                        : static_cast<std::uint16_t>(image.capture + 1);
    if (!state.sortedByKey) {
        sortByKey(state.byKey);
        state.sortedByKey = true;
    }
    auto message = state.byKey.begin();
    for (const StoredMark& mark : image.entries) {
        while (message != state.byKey.end() && message->key < mark.key) {
            ++message;
        }
        bool seen = false;
        for (auto same = message; same != state.byKey.end() && same->key == mark.key; ++same) {
            marksAt(state, same->position) |= mark.marks;
            seen = true;
        }
        if (!seen && stillKept(mark, state.capture)) {
            state.others.push_back(mark);
        }
    }
}

void countRead(MarksState& state) {
    for (int c = 0; c < state.conferences; ++c) {
        const auto& marks = state.marks[static_cast<std::size_t>(c)];
        state.readCounts[static_cast<std::size_t>(c)] = static_cast<std::uint32_t>(
            std::count_if(marks.begin(), marks.end(), [](std::uint8_t m) { return m & markRead; }));
    }
}

// The lock beside the marks file stays where it is while the marks file
// itself is replaced by every save.
bool lockMarks(MarksState& state, MarksOpening& opening) {
    const std::string lockPath = state.path + ".lock";
    OwnFile lockFile = openOwnFile(lockPath, O_RDWR | O_CREAT, false);
    if (lockFile.wrongKind()) {
        opening.wrongKind = wrongKindText(lockPath, lockFile.type);
        return false;
    }
    if (!lockFile.open()) {
        opening.lockError = lockFile.error;
        return false;
    }
    state.lockFile = std::move(lockFile.fd);
    state.lock = std::make_unique<FileLock>(state.lockFile.get());
    if (state.lock->held()) {
        removeStaleTemporaries(state.directory, state.name); // of a save that was killed
    }
    return state.lock->held();
}

void loadStored(MarksState& state, MarksOpening& opening) {
    std::vector<unsigned char> bytes;
    mode_t wrongKind = 0;
    const MarksRead read = readMarksFile(state.path, bytes, opening.error, wrongKind);
    if (read == MarksRead::wrongKind) {
        opening.load = MarksLoad::wrongKind;
        opening.wrongKind = wrongKindText(state.path, wrongKind);
        return;
    }
    if (read == MarksRead::absent) {
        opening.load = MarksLoad::fresh;
        state.capture = 1;
        return;
    }
    if (read == MarksRead::failed) {
        opening.load = MarksLoad::unreadable;
        return;
    }
    MarksImage image;
    const MarksDecode decoded =
        read == MarksRead::tooLarge ? MarksDecode::damaged : decodeMarks(bytes, image);
    if (decoded == MarksDecode::decoded) {
        opening.load = MarksLoad::loaded;
        applyStored(state, image);
        return;
    }
    opening.load =
        decoded == MarksDecode::newerVersion ? MarksLoad::newerVersion : MarksLoad::damaged;
    if (decoded == MarksDecode::damaged && opening.writable) {
        opening.movedTo = moveMarksFileAside(state.path);
        state.capture = 1;
    }
}

// The loaded messages in ascending key order, as the marks file is written:
// all of them when they were sorted at the open, else only those with marks
// (a message without any adds nothing to the marks of its key), sorted now.
const std::vector<KeyedMessage>& messagesInKeyOrder(MarksState& state,
                                                    std::vector<KeyedMessage>& marked) {
    if (state.sortedByKey) {
        return state.byKey;
    }
    for (const KeyedMessage& message : state.byKey) {
        if (marksAt(state, message.position) != 0) {
            marked.push_back(message);
        }
    }
    sortByKey(marked);
    return marked;
}

} // namespace

std::uint8_t marksOf(const LoadedMarks& loaded, int conference, int message) {
    const MarksState& state = loaded.state();
    if (conference < 0 || conference >= state.conferences || message < 0) {
        return 0;
    }
    const auto& marks = state.marks[static_cast<std::size_t>(conference)];
    return static_cast<std::size_t>(message) < marks.size()
               ? marks[static_cast<std::size_t>(message)]
               : 0;
}

std::uint64_t marksChangeCount(const LoadedMarks& loaded) {
    return loaded.watchers().changeCount;
}

MarksHookId addMarksChangedHook(LoadedMarks& loaded, std::function<void()> hook) {
    MarksWatchers& m = loaded.watchers();
    m.changedHooks.emplace_back(++m.lastHook, std::move(hook));
    return m.lastHook;
}

void removeMarksChangedHook(LoadedMarks& loaded, MarksHookId id) {
    std::erase_if(loaded.watchers().changedHooks,
                  [id](const auto& entry) { return entry.first == id; });
}

MarksOpening openMarks(LoadedMarks& loaded, const std::string& directory, std::string_view boardKey,
                       const PacketReader& packet, std::string_view ownAddress) {
    closeMarks(loaded);
    MarksState& state = loaded.state();
    state.directory = directory;
    state.name = marksFileName(boardKey);
    state.path = joinPath(directory, state.name);
    keyMessages(state, packet, addressNumber(ownAddress));

    MarksOpening opening;
    opening.path = state.path;
    opening.writable = lockMarks(state, opening);
    opening.heldElsewhere = !opening.writable && state.lockFile.valid();
    loadStored(state, opening);
    // A file this copy cannot read back must not be overwritten by it.
    if (opening.load == MarksLoad::unreadable || opening.load == MarksLoad::newerVersion ||
        opening.load == MarksLoad::wrongKind ||
        (opening.load == MarksLoad::damaged && opening.movedTo.empty())) {
        opening.writable = false;
    }
    state.writable = opening.writable;
    state.open = true;
    countRead(state);
    noteChange(loaded);
    return opening;
}

WriteResult saveMarks(LoadedMarks& loaded) {
    MarksState& state = loaded.state();
    if (!state.open || !state.writable) {
        return {};
    }
    std::vector<KeyedMessage> marked;
    const std::vector<KeyedMessage>& messages = messagesInKeyOrder(state, marked);
    MarksEncoder encoder(state.capture, state.fingerprint, messages.size() + state.others.size());
    auto other = state.others.begin();
    for (auto message = messages.begin(); message != messages.end();) {
        StoredMark mark{message->key, state.capture, 0};
        for (; message != messages.end() && message->key == mark.key; ++message) {
            mark.marks |= marksAt(state, message->position);
        }
        for (; other != state.others.end() && other->key < mark.key; ++other) {
            encoder.add(*other);
        }
        if ((mark.marks & (markRead | markAnswered | markBookmarked)) != 0) {
            encoder.add(mark);
        }
    }
    for (; other != state.others.end(); ++other) {
        encoder.add(*other);
    }
    return replaceFile(state.path, state.directory, state.name, encoder.finish());
}

void closeMarks(LoadedMarks& loaded) {
    MarksState& state = loaded.state();
    const bool wasOpen = state.open;
    state.lock.reset();
    state = MarksState{};
    if (wasOpen) {
        noteChange(loaded);
    }
}

bool marksOpen(const LoadedMarks& loaded) {
    return loaded.state().open;
}

std::vector<MessageKey> loadedKeys(const LoadedMarks& loaded, std::uint8_t bits) {
    const MarksState& state = loaded.state();
    std::vector<MessageKey> keys;
    keys.reserve(bits == 0 ? state.byKey.size() : 0);
    for (const KeyedMessage& message : state.byKey) {
        if (bits == 0 || (state.marks[conferenceAt(message.position)][messageAt(message.position)] &
                          bits) != 0) {
            keys.push_back(message.key);
        }
    }
    return keys;
}

void setMarks(LoadedMarks& loaded, int conference, int message, std::uint8_t bits, bool on) {
    MarksState& state = loaded.state();
    if (conference < 0 || conference >= state.conferences || message < 0) {
        return;
    }
    const auto c = static_cast<std::size_t>(conference);
    auto& marks = state.marks[c];
    if (static_cast<std::size_t>(message) >= marks.size()) {
        return;
    }
    std::uint8_t& mark = marks[static_cast<std::size_t>(message)];
    const std::uint8_t changed =
        on ? static_cast<std::uint8_t>(mark | bits) : static_cast<std::uint8_t>(mark & ~bits);
    if (changed == mark) {
        return;
    }
    if ((changed ^ mark) & markRead) {
        state.readCounts[c] += (changed & markRead) ? 1 : static_cast<std::uint32_t>(-1);
    }
    mark = changed;
    noteChange(loaded);
}

void markConferenceRead(LoadedMarks& loaded, int conference) {
    MarksState& state = loaded.state();
    if (conference < 0 || conference >= state.conferences) {
        return;
    }
    const auto c = static_cast<std::size_t>(conference);
    for (std::uint8_t& mark : state.marks[c]) {
        mark |= markRead;
    }
    state.readCounts[c] = static_cast<std::uint32_t>(state.marks[c].size());
    noteChange(loaded);
}

void markAnsweredReferences(LoadedMarks& loaded, const PacketReader& packet,
                            const std::vector<AnsweredMessage>& answered) {
    MarksState& state = loaded.state();
    // References answered anywhere, and those answered in one conference.
    std::unordered_set<std::string_view> anywhere;
    std::set<std::pair<ConferenceKey, std::string_view>> inConference;
    for (const AnsweredMessage& message : answered) {
        if (message.conference == ConferenceKey{}) {
            anywhere.insert(message.reference);
        } else {
            inConference.emplace(message.conference, message.reference);
        }
    }
    if (anywhere.empty() && inConference.empty()) {
        return;
    }
    bool changed = false;
    const std::size_t conferences = std::min<std::size_t>(
        static_cast<std::size_t>(state.conferences), packet.conferenceCount());
    for (std::size_t c = 0; c < conferences; ++c) {
        const ConferenceKey& key = packet.conference(c).key;
        const std::size_t count = std::min(state.marks[c].size(), packet.messageCount(c));
        for (std::size_t m = 0; m < count; ++m) {
            const std::string_view reference = plainReference(packet.fields(c, m).reference);
            if (!reference.empty() &&
                (anywhere.contains(reference) ||
                 (!inConference.empty() && inConference.contains({key, reference})))) {
                changed = changed || (state.marks[c][m] & markAnswered) == 0;
                state.marks[c][m] |= markAnswered;
            }
        }
    }
    if (changed) {
        noteChange(loaded);
    }
}

std::uint32_t markedMessageCount(const LoadedMarks& loaded, int conference) {
    const MarksState& state = loaded.state();
    return conference >= 0 && conference < state.conferences
               ? static_cast<std::uint32_t>(
                     state.marks[static_cast<std::size_t>(conference)].size())
               : 0;
}

std::uint32_t newMessageCount(const LoadedMarks& loaded, int conference) {
    const MarksState& state = loaded.state();
    return conference >= 0 && conference < state.conferences
               ? markedMessageCount(loaded, conference) -
                     state.readCounts[static_cast<std::size_t>(conference)]
               : 0;
}

int markedConferenceCount(const LoadedMarks& loaded) {
    return loaded.state().conferences;
}

} // namespace olv
