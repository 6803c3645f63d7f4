#include "engine/reply_file.h"

#include "common/directory_search.h"
#include "common/field_text.h"
#include "common/file_name.h"
#include "common/join_path.h"
#include "common/replace_file.h"
#include "engine/engine_state.h"
#include "engine/reply_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace olv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view lineEnd = "\r\n";

// Between the first "(" and the next ")"; empty without "(".
std::string_view userNameOf(std::string_view address) {
    const std::size_t open = address.find('(');
    if (open == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = address.substr(open + 1);
    return rest.substr(0, rest.find(')'));
}

// Up to the blank in front of the first "("; the whole address without "(".
std::string_view userIdOf(std::string_view address) {
    const std::size_t open = address.find('(');
    if (open == std::string_view::npos) {
        return address;
    }
    return address.substr(0, open == 0 ? 0 : open - 1);
}

void appendKeywordLine(std::string& block, std::string_view keyword, std::string_view value) {
    block.append(keyword).append(value).append(lineEnd);
}

std::string headerBlock(const BoardIdentity& identity) {
    const EngineState& state = engine();
    std::string block;
    appendKeywordLine(block, "SYSOPNAME:", identity.sysopName);
    appendKeywordLine(block, "BBSNAME:", identity.boardName);
    appendKeywordLine(block, "USERNAME: ", userNameOf(identity.ownAddress));
    appendKeywordLine(block, "USERID: ", userIdOf(identity.ownAddress));
    appendKeywordLine(block, "MSGBASE: 0", "");
    if (state.extendedHeader) {
        appendKeywordLine(block, "PSERNUM: ", state.psernumText.value_or(std::string{}));
    }
    appendKeywordLine(block, "- - - - - -", "");
    return block;
}

// Leading blanks and then a leading "(R)" are skipped.
std::string_view replySubject(std::string_view subject) {
    subject = subject.substr(std::min(subject.find_first_not_of(' '), subject.size()));
    return subject.starts_with("(R)") ? subject.substr(3) : subject;
}

std::string_view firstWord(std::string_view text) {
    return text.substr(0, text.find(' '));
}

std::string_view yesNo(std::int16_t flag) {
    return flag != 0 ? "Y" : "N";
}

void appendFlagLines(std::string& block, const MessageFile& file) {
    appendKeywordLine(block, "RECEIPT: ", yesNo(file.receiptFlag));
    appendKeywordLine(block, "PRIVATE: ", yesNo(file.privateFlag));
}

// Cuts the stream's file back to `size` bytes through the open stream, and
// says whether it now has that size.
bool cutBack(std::FILE* stream, off_t size) {
    const int fd = fileno(stream);
    struct stat after {};
    return ftruncate(fd, size) == 0 && fstat(fd, &after) == 0 && after.st_size == size;
}

enum class Sync {
    now,           // a saved text: on the disk before the caller lets go of it
    withNextBlock, // a header: a file holding only that has nothing to lose
};

std::string directoryOf(const std::string& path) {
    const std::size_t at = path.rfind(pathSeparator);
    return at == std::string::npos ? std::string(".") : path.substr(0, at + 1);
}

// A device that cannot be synchronised counts as done once the stream is
// flushed. The first block synchronised after a new header takes the header
// with it, and the file's directory entry too.
bool reachesDisk(std::FILE* stream, Sync sync) {
    EngineState& state = engine();
    if (std::fflush(stream) != 0) {
        return false;
    }
    if (sync == Sync::withNextBlock) {
        state.replyHeaderUnsynced = true;
        return true;
    }
    if (fsync(fileno(stream)) != 0 && errno != EINVAL) {
        return false;
    }
    if (state.replyHeaderUnsynced) {
        syncDirectory(directoryOf(state.replyPath));
        state.replyHeaderUnsynced = false;
    }
    return true;
}

// Writes a whole block and hands it to the disk. A failed write is undone,
// so a retry never leaves the board a broken block; when even the undo
// fails, the file is closed, so nothing is written after the broken part.
bool writeBlock(std::string_view block, Sync sync = Sync::now) {
    EngineState& state = engine();
    if (!state.replyOpen || !state.replyStream) {
        return false;
    }
    std::FILE* stream = state.replyStream.get();
    struct stat before {};
    if (fstat(fileno(stream), &before) != 0) {
        return false;
    }
    if (std::fwrite(block.data(), 1, block.size(), stream) == block.size() &&
        reachesDisk(stream, sync)) {
        return true;
    }
    std::clearerr(stream);
    if (!cutBack(stream, before.st_size)) {
        state.replyStream.reset();
        state.replyOpen = false;
        return false;
    }
    std::fseek(stream, 0, SEEK_END);
    return false;
}

// A new reply file whose header could not be written whole goes again, so
// that no later open appends to a file without its header. Only a regular
// file is removed.
void removeHeaderless(const std::string& path) {
    std::error_code ignored;
    if (fs::is_regular_file(path, ignored)) {
        fs::remove(path, ignored);
    }
}

// Opens the stream at the end of the file (emptied first for create) and
// marks the reply file open; nothing is written.
bool openReplyStream(const std::string& path, ReplyMode mode) {
    EngineState& state = engine();
    state.replyStream.reset();
    state.replyOpen = false;
    state.replyHeaderUnsynced = false;
    state.replyPath = path;
    state.replyStream = openStdioFile(path.c_str(), mode == ReplyMode::create ? "wb" : "ab");
    if (!state.replyStream) {
        return false;
    }
    std::setvbuf(state.replyStream.get(), nullptr, _IONBF, 0); // blocks are written whole
    std::fseek(state.replyStream.get(), 0, SEEK_END);
    state.replyOpen = true;
    return true;
}

} // namespace

std::string replyFileName(std::string_view ownAddress) {
    const std::size_t slash = ownAddress.find('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = ownAddress.substr(slash + 1);
    const std::string_view number = rest.substr(0, rest.find(' '));
    // ".." is refused anywhere in the number, not only as a whole name.
    if (number.empty() || number.find("..") != std::string_view::npos) {
        return {};
    }
    std::string name = "ID" + std::string(number) + ".POW";
    return isPlainFileName(name) ? name : std::string{};
}

bool openReplyFile(const std::string& path, const BoardIdentity& identity, ReplyMode mode) {
    EngineState& state = engine();
    if (!openReplyStream(resolveFilePath(path).value_or(path), mode)) {
        return false;
    }
    // An empty file found for appending would give the board blocks without
    // a header, which it cannot read: it gets the header first.
    const bool needsHeader = mode == ReplyMode::create || std::ftell(state.replyStream.get()) == 0;
    if (needsHeader && !writeBlock(headerBlock(identity), Sync::withNextBlock)) {
        state.replyStream.reset();
        state.replyOpen = false;
        removeHeaderless(state.replyPath);
        return false;
    }
    return true;
}

bool reopenReplyFile(const std::string& path) {
    const bool headerUnsynced = engine().replyHeaderUnsynced;
    const bool opened = openReplyStream(path, ReplyMode::append);
    engine().replyHeaderUnsynced = opened && headerUnsynced;
    return opened;
}

bool replyFileIsOpen() {
    const EngineState& state = engine();
    return state.replyOpen && state.replyStream;
}

bool writeKeywordLine(std::string_view keyword, std::string_view value) {
    std::string line;
    appendKeywordLine(line, keyword, value);
    return writeBlock(line);
}

bool writeReplyText(std::string_view text) {
    std::string block = convertReplyText(text);
    block.append(lineEnd);
    return writeBlock(block);
}

bool writeReply(std::string_view text) {
    const MessageFile& file = engine().messageFile;
    const MessageRecord* record = messageOnShow(file);
    if (!record) {
        return false;
    }
    std::string block;
    appendKeywordLine(block, "SUBJ: ", replySubject(fieldText(record->subject)));
    appendKeywordLine(block, "  TO: ", firstWord(fieldText(record->from)));
    appendFlagLines(block, file);
    appendKeywordLine(block, "ORIGINAL REF#: ", fieldText(record->reference));
    appendTextAndSeparator(block, text);
    return writeBlock(block);
}

bool writeNewMessage(std::string_view text) {
    const MessageFile& file = engine().messageFile;
    std::string block;
    appendKeywordLine(block, "SUBJ: ", fieldText(file.newSubject));
    appendKeywordLine(block, "  TO: ", fieldText(file.newTo));
    appendFlagLines(block, file);
    // The template "X0000000000" with its first character replaced; a
    // missing letter ends the text at once, as a zero there would.
    const std::string reference =
        file.newConference == '\0' ? std::string{} : file.newConference + std::string(10, '0');
    appendKeywordLine(block, "ORIGINAL REF#: ", reference);
    appendTextAndSeparator(block, text);
    return writeBlock(block);
}

void closeReplyFile() {
    EngineState& state = engine();
    state.replyStream.reset();
    state.replyOpen = false;
    state.replyPath.clear();
    state.replyHeaderUnsynced = false;
    state.extendedHeader = false;
    state.psernumText.reset();
}

} // namespace olv
