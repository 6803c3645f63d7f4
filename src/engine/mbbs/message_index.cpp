#include "engine/mbbs/message_index.h"

#include "common/byte_order.h"
#include "common/field_text.h"
#include "common/join_path.h"
#include "common/stdio_file.h"
#include "engine/mbbs/message_records.h"
#include "engine/mbbs/text_search.h"

#include <cerrno>
#include <limits>
#include <new>
#include <optional>
#include <span>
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

void removeIndexFiles(IndexedMessages& indexed, std::uint16_t count) {
    for (std::size_t i = 0; i < count && i < conferenceSlots; ++i) {
        std::string& name = indexed.indexFileNames[i];
        if (!name.empty()) {
            std::remove(name.c_str());
        }
        name.clear();
    }
}

namespace {

constexpr int noConference = -1;

// One conference's index file, created when the conference begins and open
// for the whole pass. Its entries are kept in the pass's result, for the
// loader, and go to the file in one write when the pass ends.
struct IndexFile {
    StdioFile stream;
};

class IndexPass {
public:
    IndexPass(MessageFile& file, const std::string& path, IndexedMessages& indexed,
              IndexFiles files)
        : file_(file), path_(path), names_(indexed.indexFileNames), entries_(indexed.entries),
          createFiles_(files == IndexFiles::byThePass) {
        files_.reserve(conferenceSlots); // one per conference as it begins
    }

    // Takes the chunk's messages, as if its pieces were read here one by
    // one, and its prepared records into `prepared`.
    void takeChunk(ChunkScan& chunk, std::array<PreparedRecords, conferenceSlots>& prepared);
    bool finish();
    std::uint16_t conferenceCount() const { return count_; }
    int error() const { return error_; }

private:
    std::size_t addRun(char letter, std::span<const std::int64_t> positions);
    void writeEntries(IndexFile& index, const std::vector<std::int32_t>& entries);
    void closeIndexFiles();
    void switchTo(char letter);
    int findConference(char letter) const;
    int beginConference(char letter);
    void nameConference(int conference, char letter);
    bool openIndexFile(int conference);
    void fail();

    MessageFile& file_;
    const std::string& path_;
    std::array<std::string, conferenceSlots>& names_;
    std::array<std::vector<std::int32_t>, conferenceSlots>& entries_;
    bool createFiles_;
    std::vector<IndexFile> files_; // index i for conference i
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

// The whole file in one write of 4-byte little-endian entries.
void IndexPass::writeEntries(IndexFile& index, const std::vector<std::int32_t>& entries) {
    if (entries.empty()) {
        return;
    }
    std::vector<unsigned char> bytes(4 * entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        writeLongLE(std::span(bytes).subspan(4 * i).first<4>(),
                    static_cast<std::uint32_t>(entries[i]));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), index.stream.get()) != bytes.size()) {
        fail();
    }
}

void IndexPass::closeIndexFiles() {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        IndexFile& index = files_[i];
        if (!index.stream) {
            continue;
        }
        if (!failed_) {
            writeEntries(index, entries_[i]);
        }
        if (!closeStdioFile(index.stream)) {
            fail();
        }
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
    files_.emplace_back();
    letters_[static_cast<std::size_t>(conference)] = letter;
    names_[static_cast<std::size_t>(conference)] = indexFileName(path_, letter);
    if (createFiles_ && !openIndexFile(conference)) {
        names_[static_cast<std::size_t>(conference)].clear();
        fail();
    }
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

bool IndexPass::openIndexFile(int conference) {
    const auto slot = static_cast<std::size_t>(conference);
    StdioFile& stream = files_[slot].stream;
    stream = openStdioFile(names_[slot].c_str(), "wb");
    if (!stream) {
        return false;
    }
    std::setvbuf(stream.get(), nullptr, _IONBF, 0);
    return true;
}

bool IndexPass::finish() {
    closeIndexFiles();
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
    if (pass.finish()) {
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
    int error = 0;
    std::uint16_t written = 0;
    for (; written < count && written < conferenceSlots && error == 0; ++written) {
        const std::vector<std::int32_t>& entries = indexed.entries[written];
        std::vector<unsigned char> bytes(4 * entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            writeLongLE(std::span(bytes).subspan(4 * i).first<4>(),
                        static_cast<std::uint32_t>(entries[i]));
        }
        StdioFile file = openStdioFile(indexed.indexFileNames[written].c_str(), "wb");
        if (!file) {
            error = errno != 0 ? errno : EIO;
            break;
        }
        std::setvbuf(file.get(), nullptr, _IONBF, 0);
        const bool whole =
            bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        if (!whole || !closeStdioFile(file)) {
            error = errno != 0 ? errno : EIO;
        }
    }
    if (error != 0) {
        removeIndexFiles(indexed, written); // each one created so far
    }
    return error;
}

} // namespace olv
