#include "engine/message_index.h"

#include "engine/engine_state.h"
#include "engine/field_text.h"
#include "engine/message_records.h"
#include "engine/text_search.h"
#include "common/join_path.h"

#include <limits>
#include <optional>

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

void removeIndexFiles(std::uint16_t count) {
    EngineState& state = engine();
    for (std::size_t i = 0; i < count && i < conferenceSlots; ++i) {
        if (!state.indexFileNames[i].empty())
            std::remove(state.indexFileNames[i].c_str());
        state.indexFileNames[i].clear();
    }
}

namespace {

constexpr int noConference = -1;

// The character after the first blank of a "CONF:" piece.
std::optional<char> conferenceLetterOf(std::string_view piece) {
    const std::size_t blank = piece.find(' ');
    if (blank == std::string_view::npos || blank + 1 >= piece.size())
        return std::nullopt;
    return piece[blank + 1];
}

class IndexPass {
public:
    IndexPass(MessageFile& file, const std::string& path) : file_(file), path_(path) {}

    // True when the message is indexed, as a message of currentConference().
    bool addMessage(char letter, std::int64_t position);
    bool finish();
    std::uint16_t conferenceCount() const { return count_; }
    std::size_t currentConference() const { return static_cast<std::size_t>(current_); }

private:
    void appendEntry(std::int64_t position);
    void writePending();
    void closeIndexFile();
    void switchTo(char letter);
    int findConference(char letter) const;
    int beginConference(char letter);
    void nameConference(int conference, char letter);
    bool openIndexFile(int conference, const char* mode);

    MessageFile& file_;
    const std::string& path_;
    std::array<char, conferenceSlots> letters_{};
    std::uint16_t count_ = 0;
    std::optional<char> currentLetter_;
    int current_ = noConference; // conference of the open index file
    std::size_t publicSearch_ = 0;
    StdioFile indexFile_;
    // Entries go to the open index file a block at a time, not 4 bytes per
    // call; the file is unbuffered, so each block is one write.
    std::array<unsigned char, 4096> pending_{};
    std::size_t pendingSize_ = 0;
    bool failed_ = false;
};

bool IndexPass::addMessage(char letter, std::int64_t position) {
    if (letter != currentLetter_)
        switchTo(letter);
    if (current_ == noConference || failed_)
        return false; // a conference past the 26 slots: its messages are skipped
    std::uint16_t& messages = file_.messageCounts[static_cast<std::size_t>(current_)];
    if (messages == std::numeric_limits<std::uint16_t>::max())
        return false;
    appendEntry(position);
    ++messages;
    return true;
}

void IndexPass::appendEntry(std::int64_t position) {
    if (pendingSize_ == pending_.size())
        writePending();
    const auto value = static_cast<std::uint32_t>(position);
    unsigned char* entry = pending_.data() + pendingSize_;
    entry[0] = static_cast<unsigned char>(value);
    entry[1] = static_cast<unsigned char>(value >> 8);
    entry[2] = static_cast<unsigned char>(value >> 16);
    entry[3] = static_cast<unsigned char>(value >> 24);
    pendingSize_ += 4;
}

void IndexPass::writePending() {
    if (pendingSize_ != 0 &&
        std::fwrite(pending_.data(), 1, pendingSize_, indexFile_.get()) != pendingSize_)
        failed_ = true;
    pendingSize_ = 0;
}

void IndexPass::closeIndexFile() {
    if (!indexFile_)
        return;
    writePending();
    if (std::fclose(indexFile_.release()) != 0)
        failed_ = true;
}

void IndexPass::switchTo(char letter) {
    closeIndexFile();
    currentLetter_ = letter;
    current_ = findConference(letter);
    if (current_ != noConference) {
        // A conference that comes back after another one's run continues:
        // its index file is appended to, not emptied.
        if (!openIndexFile(current_, "ab"))
            failed_ = true;
        return;
    }
    if (count_ < conferenceSlots)
        current_ = beginConference(letter);
}

int IndexPass::findConference(char letter) const {
    for (std::uint16_t i = 0; i < count_; ++i) {
        if (letters_[i] == letter)
            return i;
    }
    return noConference;
}

int IndexPass::beginConference(char letter) {
    const int conference = count_++;
    letters_[static_cast<std::size_t>(conference)] = letter;
    engine().indexFileNames[static_cast<std::size_t>(conference)] = indexFileName(path_, letter);
    if (!openIndexFile(conference, "wb")) {
        engine().indexFileNames[static_cast<std::size_t>(conference)].clear();
        failed_ = true;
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

bool IndexPass::openIndexFile(int conference, const char* mode) {
    const std::string& name = engine().indexFileNames[static_cast<std::size_t>(conference)];
    indexFile_.reset(std::fopen(name.c_str(), mode));
    if (!indexFile_)
        return false;
    std::setvbuf(indexFile_.get(), nullptr, _IONBF, 0);
    return true;
}

bool IndexPass::finish() {
    closeIndexFile();
    return !failed_;
}

} // namespace

std::uint16_t indexMessages(MessageFile& file, PieceReader& stream, const std::string& path) {
    clearPreparedRecords();
    IndexPass pass(file, path);
    std::string_view piece;
    while (stream.findPiece("CONF:", piece)) {
        const auto letter = conferenceLetterOf(piece);
        if (letter && isPlainNameLetter(*letter) && pass.addMessage(*letter, stream.tell()))
            prepareRecord(stream, pass.currentConference());
    }
    if (pass.finish())
        return pass.conferenceCount();
    removeIndexFiles(pass.conferenceCount());
    clearPreparedRecords();
    for (std::size_t i = 0; i < conferenceSlots; ++i)
        file.messageCounts[i] = 0;
    return 0;
}

} // namespace olv
