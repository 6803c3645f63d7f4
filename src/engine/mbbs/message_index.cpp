#include "engine/mbbs/message_index.h"

#include "common/byte_order.h"
#include "common/field_text.h"
#include "common/join_path.h"
#include "common/unique_fd.h"
#include "engine/mbbs/message_records.h"
#include "engine/mbbs/text_search.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace olv {

std::string indexFileName(const std::string& path, char letter) {
    // Cut in the file name only: a "." in a directory name must not move the
    // index file into another directory.
    const std::size_t separator = path.rfind(pathSeparator);
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = path.find('.', nameStart);
    std::string name = path.substr(0, dot);
    name += ".IX";
    name += letter;
    return name;
}

bool isPlainNameLetter(char letter) {
    const auto code = static_cast<unsigned char>(letter);
    return code >= 0x20 && code != 0x7f && letter != ' ' && letter != '.' && letter != '/' &&
           letter != '\\';
}

namespace {

// Runs `task` for each of the first `count` conferences, shared between this
// thread and one more, each with conferences of its own: the file system
// takes creates and deletes in one directory one at a time, but the rest of
// their work overlaps. All on this thread when no other can be had.
template <class Task>
void onTwoThreads(std::size_t count, const Task& task) {
    constexpr std::size_t leastShared = 4;
    std::jthread other;
    if (count >= leastShared) {
        try {
            other = std::jthread([&task, count] {
                for (std::size_t i = 1; i < count; i += 2) {
                    task(i);
                }
            });
        } catch (const std::system_error&) {
        }
    }
    const std::size_t step = other.joinable() ? 2 : 1;
    for (std::size_t i = 0; i < count; i += step) {
        task(i);
    }
}

// The index file made anew with its entries, as 4-byte little-endian
// positions, in one write: 0, or the system's error.
int writeIndexFile(const std::string& name, const std::vector<std::int32_t>& entries) {
    std::vector<unsigned char> bytes;
    try {
        bytes.resize(4 * entries.size());
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        writeLongLE(std::span(bytes).subspan(4 * i).first<4>(),
                    static_cast<std::uint32_t>(entries[i]));
    }
    UniqueFd file(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.valid()) {
        return errno != 0 ? errno : EIO;
    }
    // One call writes it all; a short write goes on, so that a full disk is
    // told as such.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : EIO; // no progress: retrying would never end
        }
        done += static_cast<std::size_t>(written);
    }
    return file.close() ? 0 : (errno != 0 ? errno : EIO);
}

} // namespace

void removeIndexFiles(IndexedMessages& indexed, std::uint16_t count) {
    onTwoThreads(std::min<std::size_t>(count, conferenceSlots), [&indexed](std::size_t i) {
        std::string& name = indexed.indexFileNames[i];
        if (!name.empty()) {
            ::unlink(name.c_str());
        }
        name.clear();
    });
}

namespace {

constexpr int noConference = -1;

class IndexPass {
public:
    IndexPass(MessageFile& file, const std::string& path, IndexedMessages& indexed,
              IndexFiles files)
        : file_(file), path_(path), names_(indexed.indexFileNames), entries_(indexed.entries),
          createFiles_(files == IndexFiles::byThePass) {}

    // Takes the chunk's messages, as if its pieces were read here one by
    // one, and its prepared records into `prepared`.
    void takeChunk(ChunkScan& chunk, std::array<PreparedRecords, conferenceSlots>& prepared);
    bool finish(IndexedMessages& indexed);
    std::uint16_t conferenceCount() const { return count_; }
    int error() const { return error_; }

private:
    std::size_t addRun(char letter, std::span<const std::int64_t> positions);
    void switchTo(char letter);
    int findConference(char letter) const;
    int beginConference(char letter);
    void nameConference(int conference, char letter);
    void fail();

    MessageFile& file_;
    const std::string& path_;
    std::array<std::string, conferenceSlots>& names_;
    std::array<std::vector<std::int32_t>, conferenceSlots>& entries_;
    bool createFiles_;
    std::array<char, conferenceSlots> letters_{};
    std::uint16_t count_ = 0;
    std::optional<char> currentLetter_;
    int current_ = noConference; // conference of the current message
    std::size_t publicSearch_ = 0;
    bool failed_ = false;
    int error_ = 0; // errno of the first failed write
};

void IndexPass::fail() {
    if (!failed_) {
        error_ = errno != 0 ? errno : EIO;
    }
    failed_ = true;
}

// A run of messages of one letter: how many of them, from the first on,
// are indexed, as messages of the current conference. A conference past the
// 26 slots has none, and one holds at most 65,535.
std::size_t IndexPass::addRun(char letter, std::span<const std::int64_t> positions) {
    if (letter != currentLetter_) {
        switchTo(letter);
    }
    if (current_ == noConference || failed_) {
        return 0;
    }
    const auto conference = static_cast<std::size_t>(current_);
    std::uint16_t& messages = file_.messageCounts[conference];
    const std::size_t count = std::min<std::size_t>(
        positions.size(), std::numeric_limits<std::uint16_t>::max() - messages);
    std::vector<std::int32_t>& entries = entries_[conference];
    try {
        for (const std::int64_t position : positions.first(count)) {
            // As the loader would read the entry back: 4 bytes, signed.
            entries.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(position)));
        }
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        fail();
        return 0;
    }
    messages = static_cast<std::uint16_t>(messages + count);
    return count;
}

// The first `count` of a chunk's prepared records of a letter follow those
// of the conference taken before.
void appendPrepared(PreparedRecords& to, PreparedRecords&& from, std::size_t count) {
    if (to.abandoned) {
        return;
    }
    if (!from.abandoned) {
        try {
            const auto base = static_cast<std::uint32_t>(to.records.size());
            for (const std::uint32_t unread : from.unread) {
                if (unread >= count) {
                    break;
                }
                to.unread.push_back(base + unread);
            }
            to.records.append(std::move(from.records), count);
            return;
        } catch (const std::bad_alloc&) {
        }
    }
    to = PreparedRecords{};
    to.abandoned = true;
}

// The runs are taken in file order; a letter's indexed messages are always
// its first ones, so its first records are the ones taken.
void IndexPass::takeChunk(ChunkScan& chunk,
                          std::array<PreparedRecords, conferenceSlots>& prepared) {
    if (!chunk.scanned || chunk.outOfMemory) {
        errno = chunk.outOfMemory ? ENOMEM : EIO;
        fail();
        return;
    }
    const std::size_t letters = chunk.letters.size();
    std::vector<std::size_t> taken(letters, 0), indexed(letters, 0);
    std::vector<int> conferenceOf(letters, noConference);
    for (const auto& [slot, count] : chunk.runs) {
        LetterMessages& messages = chunk.letters[slot];
        const std::size_t got =
            addRun(messages.letter, std::span(messages.positions).subspan(taken[slot], count));
        if (got > 0) {
            conferenceOf[slot] = current_;
        }
        indexed[slot] += got;
        taken[slot] += count;
    }
    for (std::size_t slot = 0; slot < letters; ++slot) {
        if (indexed[slot] > 0) {
            appendPrepared(prepared[static_cast<std::size_t>(conferenceOf[slot])],
                           std::move(chunk.letters[slot].prepared), indexed[slot]);
        }
        chunk.letters[slot] = LetterMessages{}; // released as soon as taken
    }
}

// A conference that comes back after another one's messages continues in
// its index file, which is still open.
void IndexPass::switchTo(char letter) {
    currentLetter_ = letter;
    current_ = findConference(letter);
    if (current_ == noConference && count_ < conferenceSlots) {
        current_ = beginConference(letter);
    }
}

int IndexPass::findConference(char letter) const {
    for (std::uint16_t i = 0; i < count_; ++i) {
        if (letters_[i] == letter) {
            return i;
        }
    }
    return noConference;
}

int IndexPass::beginConference(char letter) {
    const int conference = count_++;
    letters_[static_cast<std::size_t>(conference)] = letter;
    names_[static_cast<std::size_t>(conference)] = indexFileName(path_, letter);
    nameConference(conference, letter);
    return conference;
}

// The public list is searched forward from the previous conference's entry
// and never goes back; a letter not found there is named by itself, so its
// messages stay readable.
void IndexPass::nameConference(int conference, char letter) {
    ConferenceName& name = file_.conferenceNames[static_cast<std::size_t>(conference)];
    const auto code = static_cast<std::int16_t>(static_cast<signed char>(letter));
    for (std::size_t j = publicSearch_; j < file_.publicCount && j < conferenceSlots; ++j) {
        if (file_.publicLetters[j] == code) {
            publicSearch_ = j;
            name = file_.publicNames[j];
            return;
        }
    }
    setFieldText(name, std::string_view(&letter, 1));
}

// Every index file is created and written in one call when the pass has
// found all its entries.
bool IndexPass::finish(IndexedMessages& indexed) {
    if (createFiles_ && !failed_) {
        if (const int error = writeIndexFiles(indexed, count_); error != 0) {
            errno = error;
            fail();
        }
    }
    return !failed_;
}

} // namespace

std::uint16_t indexMessages(MessageFile& file, PieceReader& stream, const std::string& path,
                            IndexedMessages& indexed, IndexFiles files, const ChunkPlan& plan) {
    indexed = IndexedMessages{};
    IndexPass pass(file, path, indexed, files);
    std::vector<ChunkScan> chunks = planChunks(path, stream.tell(), plan);
    scanChunks(stream, path, chunks);
    for (ChunkScan& chunk : chunks) {
        pass.takeChunk(chunk, indexed.prepared);
    }
    if (pass.finish(indexed)) {
        indexed.entriesHeld = true;
        return pass.conferenceCount();
    }
    if (files == IndexFiles::byThePass) {
        removeIndexFiles(indexed, pass.conferenceCount());
    }
    indexed = IndexedMessages{};
    indexed.writeError = pass.error();
    for (std::size_t i = 0; i < conferenceSlots; ++i) {
        file.messageCounts[i] = 0;
    }
    return 0;
}

int writeIndexFiles(IndexedMessages& indexed, std::uint16_t count) {
    std::array<int, conferenceSlots> errors{};
    const std::size_t files = std::min<std::size_t>(count, conferenceSlots);
    onTwoThreads(files, [&indexed, &errors](std::size_t i) {
        errors[i] = writeIndexFile(indexed.indexFileNames[i], indexed.entries[i]);
    });
    const auto failed = std::find_if(errors.begin(), errors.begin() + static_cast<long>(files),
                                     [](int error) { return error != 0; });
    if (failed == errors.begin() + static_cast<long>(files)) {
        return 0;
    }
    for (std::size_t i = 0; i < files; ++i) {
        if (errors[i] != 0) {
            indexed.indexFileNames[i].clear(); // not created: nothing of that name is removed
        }
    }
    removeIndexFiles(indexed, count);
    return *failed;
}

} // namespace olv
