#include "engine/piece_reader.h"

#include <algorithm>
#include <cstring>

namespace olv {

namespace {

// Large blocks keep the system calls few; the buffer is also the window in
// which seeks cost nothing.
constexpr std::size_t blockSize = 128 * 1024;

bool endsLine(std::string_view piece) {
    return !piece.empty() && piece.back() == '\n';
}

} // namespace

bool PieceReader::open(const std::string& path, PieceMode mode) {
    close();
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_)
        return false;
    std::setvbuf(file_.get(), nullptr, _IONBF, 0); // the reader buffers itself
    mode_ = mode;
    buffer_.resize(blockSize);
    return true;
}

void PieceReader::close() {
    file_.reset();
    begin_ = end_ = 0;
    bufferOffset_ = 0;
    fileEnded_ = false;
}

bool PieceReader::readPiece(std::string_view& piece) {
    if (!file_)
        return false;
    piece = mode_ == PieceMode::raw ? takeRaw() : takeTranslated();
    return !piece.empty();
}

bool PieceReader::seek(std::int64_t offset) {
    if (!file_ || offset < 0)
        return false;
    if (offset >= bufferOffset_ && offset <= bufferOffset_ + static_cast<std::int64_t>(end_)) {
        begin_ = static_cast<std::size_t>(offset - bufferOffset_);
        return true;
    }
    if (std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) != 0)
        return false;
    bufferOffset_ = offset;
    begin_ = end_ = 0;
    fileEnded_ = false;
    return true;
}

// Makes at least `wanted` unread bytes available unless the file ends first.
void PieceReader::fill(std::size_t wanted) {
    if (end_ - begin_ >= wanted || fileEnded_)
        return;
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    bufferOffset_ += static_cast<std::int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
    while (end_ < wanted) {
        const std::size_t got =
            std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_.get());
        if (got == 0) {
            fileEnded_ = true;
            return;
        }
        end_ += got;
    }
}

std::string_view PieceReader::takeRaw() {
    fill(pieceLimit);
    const char* start = buffer_.data() + begin_;
    const std::size_t span = std::min(end_ - begin_, pieceLimit);
    const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', span));
    const std::size_t length = lineFeed ? static_cast<std::size_t>(lineFeed - start) + 1 : span;
    begin_ += length;
    return {start, length};
}

// CR LF becomes LF; a CR not followed by LF is an ordinary character. Up to
// pieceLimit + 1 bytes are looked at, since 78 characters and CR LF make one
// translated piece of 79.
std::string_view PieceReader::takeTranslated() {
    fill(pieceLimit + 1);
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const std::size_t span = std::min(available, pieceLimit + 1);
    const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', span));
    if (lineFeed) {
        const auto at = static_cast<std::size_t>(lineFeed - start);
        if (at > 0 && start[at - 1] == '\r') {
            std::memcpy(translated_.data(), start, at - 1);
            translated_[at - 1] = '\n';
            begin_ += at + 1;
            return {translated_.data(), at};
        }
        if (at < pieceLimit) {
            begin_ += at + 1;
            return {start, at + 1};
        }
    }
    const std::size_t length = std::min(available, pieceLimit);
    begin_ += length;
    return {start, length};
}

std::string readWholeLine(PieceReader& reader, std::string_view first, std::size_t keep) {
    std::string line(first.substr(0, keep));
    std::string_view piece = first;
    while (!endsLine(piece) && piece.size() == pieceLimit && reader.readPiece(piece)) {
        if (line.size() < keep)
            line.append(piece.substr(0, keep - line.size()));
    }
    return line;
}

} // namespace olv
