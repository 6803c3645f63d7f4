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

// The character after the first blank of a "CONF:" piece.
std::optional<char> conferenceLetterOf(std::string_view piece) {
    const std::size_t blank = piece.find(' ');
    if (blank == std::string_view::npos || blank + 1 >= piece.size()) {
        return std::nullopt;
    }
    return piece[blank + 1];
}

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

    // True when the message is indexed, as a message of currentConference().
    bool addMessage(char letter, std::int64_t position);
    bool finish();
    std::uint16_t conferenceCount() const { return count_; }
    int error() const { return error_; }
    std::size_t currentConference() const { return static_cast<std::size_t>(current_); }

private:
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

bool IndexPass::addMessage(char letter, std::int64_t position) {
    if (letter != currentLetter_) {
        switchTo(letter);
    }
    if (current_ == noConference || failed_) {
        return false; // a conference past the 26 slots: its messages are skipped
    }
    const auto conference = static_cast<std::size_t>(current_);
    std::uint16_t& messages = file_.messageCounts[conference];
    if (messages == std::numeric_limits<std::uint16_t>::max()) {
        return false;
    }
    // As the loader would read the entry back: 4 bytes, signed.
    try {
        entries_[conference].push_back(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(position)));
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        fail();
        return false;
    }
    ++messages;
    return true;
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
                            IndexedMessages& indexed, IndexFiles files) {
    indexed = IndexedMessages{};
    IndexPass pass(file, path, indexed, files);
    std::string_view piece;
    RecordScratch scratch;
    while (stream.findPiece("CONF:", piece)) {
        const auto letter = conferenceLetterOf(piece);
        if (letter && isPlainNameLetter(*letter) && pass.addMessage(*letter, stream.tell())) {
            prepareRecord(stream, indexed.prepared[pass.currentConference()], scratch);
        }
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
