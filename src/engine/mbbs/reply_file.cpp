#include "engine/mbbs/reply_file.h"

#include "common/directory_search.h"
#include "common/file_lock.h"
#include "common/file_name.h"
#include "common/join_path.h"
#include "common/own_file.h"
#include "common/replace_file.h"
#include "common/unique_fd.h"
#include "engine/mbbs/mbbs_packet.h"
#include "engine/mbbs/mbbs_reply_file.h"
#include "engine/mbbs/reply_file_reader.h"
#include "engine/mbbs/reply_text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace olv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view lineEnd = "\r\n";

ReplyResult failedWith(int error) {
    return {ReplyStatus::failed, error != 0 ? error : EIO};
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
bool reachesDisk(ReplyStream& state, std::FILE* stream, Sync sync) {
    if (std::fflush(stream) != 0) {
        return false;
    }
    if (sync == Sync::withNextBlock) {
        state.headerUnsynced = true;
        return true;
    }
    if (fsync(fileno(stream)) != 0 && errno != EINVAL) {
        return false;
    }
    if (state.headerUnsynced) {
        syncDirectory(directoryOf(state.path));
        state.headerUnsynced = false;
    }
    return true;
}

// Writes a whole block at the end of the file (it is open for appending) and
// hands it to the disk. A failed write is undone, so a retry never leaves
// the board a broken block; when even the undo fails, the file is closed,
// so nothing is written after the broken part.
ReplyResult writeWhole(ReplyStream& state, std::string_view block, Sync sync) {
    if (!state.open || !state.stream) {
        return {ReplyStatus::notOpen};
    }
    std::FILE* stream = state.stream.get();
    struct stat before {};
    if (fstat(fileno(stream), &before) != 0) {
        return failedWith(errno);
    }
    errno = 0;
    if (std::fwrite(block.data(), 1, block.size(), stream) == block.size() &&
        reachesDisk(state, stream, sync)) {
        return {};
    }
    const int error = errno;
    std::clearerr(stream);
    if (!cutBack(stream, before.st_size)) {
        state.stream.reset();
        state.open = false;
    }
    return failedWith(error);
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

// Opens the file for appending (created when missing) and locks it.
ReplyResult openLocked(const std::string& path, UniqueFd& fd) {
    OwnFile file = openOwnFile(path, O_WRONLY | O_APPEND | O_CREAT);
    if (!file.open()) {
        ReplyResult result = failedWith(file.error);
        result.wrongKind = file.type;
        return result;
    }
    fd = std::move(file.fd);
    const int locked = lockWhileOpen(fd.get());
    if (locked == EWOULDBLOCK) {
        fd = UniqueFd();
        return {ReplyStatus::heldElsewhere};
    }
    return locked == 0 ? ReplyResult{} : failedWith(locked);
}

// A reply file in the layout with its header and no block: nothing in it
// that a backup would keep.
bool holdsNoReplies(const std::string& path) {
    ReplyFileImage image;
    return readReplyFile(path, image) == ReplyRead::read && image.blocks.empty();
}

// Moves every backup one generation older, the oldest going; 0, or the
// errno of the first move that failed (then no newer backup is moved over
// it).
int ageBackups(const std::string& path) {
    for (int generation = replyBackupGenerations - 1; generation > 0; --generation) {
        const std::string newer = replyBackupPath(path, generation - 1);
        if (::rename(newer.c_str(), replyBackupPath(path, generation).c_str()) != 0 &&
            errno != ENOENT) {
            return errno;
        }
    }
    return 0;
}

// Starting anew keeps what the file held as its newest backup; the locked
// file is moved aside, and a fresh one takes its name. A file with only its
// header is emptied where it is instead.
ReplyResult startAnew(const std::string& path, UniqueFd& fd, bool& backedUp) {
    struct stat status {};
    if (fstat(fd.get(), &status) != 0) {
        return failedWith(errno);
    }
    if (status.st_size == 0) {
        return {};
    }
    if (holdsNoReplies(path)) {
        return ftruncate(fd.get(), 0) == 0 ? ReplyResult{} : failedWith(errno);
    }
    if (const int error = ageBackups(path); error != 0) {
        return failedWith(error);
    }
    if (::rename(path.c_str(), replyBackupPath(path).c_str()) != 0) {
        return failedWith(errno);
    }
    backedUp = true;
    return openLocked(path, fd);
}

// Opens the stream, locked, at the end of the file (a new one for create)
// and marks the reply file open; nothing is written.
ReplyResult openReplyStream(ReplyStream& state, const std::string& path, ReplyMode mode,
                            bool& backedUp) {
    state.stream.reset();
    state.open = false;
    state.headerUnsynced = false;
    state.path = path;
    UniqueFd fd;
    ReplyResult opened = openLocked(path, fd);
    if (opened && mode == ReplyMode::create) {
        opened = startAnew(path, fd, backedUp);
    }
    if (!opened) {
        return opened;
    }
    state.stream = StdioFile(fdopen(fd.get(), "ab"));
    if (!state.stream) {
        return failedWith(errno);
    }
    fd.release();
    std::setvbuf(state.stream.get(), nullptr, _IONBF, 0); // blocks are written whole
    state.open = true;
    return {};
}

bool isEmptyFile(std::FILE* stream) {
    struct stat status {};
    return fstat(fileno(stream), &status) == 0 && status.st_size == 0;
}

// Whether the open file is still the one its path names: the same device
// and inode, and not deleted.
bool stillAtItsPath(std::FILE* stream, const std::string& path) {
    struct stat open {};
    struct stat named {};
    return fstat(fileno(stream), &open) == 0 && open.st_nlink > 0 &&
           ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// The open file went from its path: it is let go, untouched, and a new
// reply file is started at the path with the same header.
ReplyResult startAgainAtPath(MbbsReplyFile& reply) {
    ReplyStream& state = reply.stream();
    const std::string path = state.path;
    const BoardIdentity identity = state.identity;
    state.stream.reset();
    state.open = false;
    return openReplyFile(reply, path, identity, ReplyMode::create);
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

std::string replyBackupPath(const std::string& path, int generation) {
    const std::size_t nameStart = path.rfind(pathSeparator) + 1; // 0 without a separator
    const std::size_t dot = path.rfind('.');
    const std::size_t stemEnd = dot != std::string::npos && dot > nameStart ? dot : path.size();
    const std::string extension = generation == 0 ? ".BAK" : ".BK" + std::to_string(generation);
    return path.substr(0, stemEnd) + extension;
}

ReplyResult openReplyFile(MbbsReplyFile& reply, const std::string& path,
                          const BoardIdentity& identity, ReplyMode mode) {
    ReplyStream& state = reply.stream();
    const CaptureLayout& layout = reply.packet().layout();
    bool backedUp = false;
    const std::string found = resolveFilePath(path).value_or(path);
    if (mode == ReplyMode::append) {
        const std::optional<std::string> board = readReplyFileBoard(found);
        if (board && !sameBoardName(*board, identity.boardName)) {
            return {ReplyStatus::otherBoard};
        }
    }
    if (const ReplyResult opened = openReplyStream(state, found, mode, backedUp); !opened) {
        return opened;
    }
    state.identity = identity;
    // An empty file found for appending would give the board blocks without
    // a header, which it cannot read: it gets the header first.
    if (!isEmptyFile(state.stream.get())) {
        return {};
    }
    const std::optional<std::string> serial =
        layout.extended ? std::optional(layout.serial.value_or(std::string{})) : std::nullopt;
    const ReplyResult written =
        writeWhole(state, replyHeaderBlock(identity, serial), Sync::withNextBlock);
    if (!written) {
        state.stream.reset();
        state.open = false;
        removeHeaderless(found);
        if (backedUp) {
            ::rename(replyBackupPath(found).c_str(), found.c_str()); // the old file stands again
        }
    }
    return written;
}

ReplyResult reopenReplyFile(MbbsReplyFile& reply, const std::string& path) {
    ReplyStream& state = reply.stream();
    const bool headerUnsynced = state.headerUnsynced;
    bool backedUp = false;
    const ReplyResult opened = openReplyStream(state, path, ReplyMode::append, backedUp);
    state.headerUnsynced = opened && headerUnsynced;
    return opened;
}

bool replyFileIsOpen(const MbbsReplyFile& reply) {
    const ReplyStream& state = reply.stream();
    return state.open && state.stream;
}

ReplyResult writeBlock(MbbsReplyFile& reply, std::string_view block) {
    const ReplyStream& state = reply.stream();
    bool restarted = false;
    if (replyFileIsOpen(reply) && !stillAtItsPath(state.stream.get(), state.path)) {
        if (ReplyResult started = startAgainAtPath(reply); !started) {
            started.restarted = true;
            return started;
        }
        restarted = true;
    }
    ReplyResult written = writeWhole(reply.stream(), block, Sync::now);
    written.restarted = restarted;
    return written;
}

ReplyResult writeKeywordLine(MbbsReplyFile& reply, std::string_view keyword,
                             std::string_view value) {
    std::string line;
    line.append(keyword).append(value).append(lineEnd);
    return writeBlock(reply, line);
}

ReplyResult writeReplyText(MbbsReplyFile& reply, std::string_view text) {
    std::string block = convertReplyText(text);
    block.append(lineEnd);
    return writeBlock(reply, block);
}

ReplyResult writeReply(MbbsReplyFile& reply, std::string_view text) {
    const MessageFile& file = reply.packet().file();
    const MessageRecord* record = messageOnShow(file);
    if (!record) {
        return {ReplyStatus::noMessage};
    }
    return writeBlock(reply,
                      replyBlock(*record, {file.receiptFlag != 0, file.privateFlag != 0}, text));
}

ReplyResult writeNewMessage(MbbsReplyFile& reply, std::string_view text) {
    const MessageFile& file = reply.packet().file();
    return writeBlock(reply, newMessageBlock(originationOf(file),
                                             {file.receiptFlag != 0, file.privateFlag != 0}, text));
}

void closeReplyFile(MbbsReplyFile& reply) {
    reply.stream() = ReplyStream{};
    reply.packet().layout() = CaptureLayout{};
}

} // namespace olv
