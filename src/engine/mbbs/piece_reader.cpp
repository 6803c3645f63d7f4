#include "engine/mbbs/piece_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace olv {

namespace {

// Large blocks keep the system calls few; the buffer is also the window in
// which seeks cost nothing.
constexpr std::size_t blockSize = 128 * 1024;
// The kernel copies into the buffer much faster when the destination has
// the same alignment within a cache line as the file position it reads;
// it shows in the text loads, each of which seeks and reads a block.
constexpr std::size_t lineAlignment = 64;

std::size_t alignmentOf(std::int64_t offset) {
    return static_cast<std::size_t>(offset) % lineAlignment;
}

// Where the raw piece holding position `at` starts: lines split into pieces
// of pieceLimit from their start, and the window starts at a piece boundary.
std::size_t pieceStartBefore(std::string_view window, std::size_t at) {
    const std::size_t lineFeed = window.substr(0, at).rfind('\n');
    const std::size_t lineStart = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    return lineStart + (at - lineStart) / pieceLimit * pieceLimit;
}

} // namespace

bool PieceCursor::readPiece(std::string_view& piece) {
    piece = mode_ == PieceMode::raw ? takeRaw() : takeTranslated();
    return !piece.empty();
}

bool PieceCursor::readPieceText(std::string_view& text, bool& endsLine) {
    if (mode_ != PieceMode::translated) {
        return false;
    }
    LineEnd end = LineEnd::none;
    text = takeTranslatedText(end);
    endsLine = end != LineEnd::none;
    return !text.empty() || endsLine;
}

bool PieceCursor::seek(std::int64_t offset) {
    if (!holds(offset)) {
        short_ = true;
        return false;
    }
    position_ = static_cast<std::size_t>(offset - offset_);
    return true;
}

void PieceCursor::rebase(std::string_view bytes, std::int64_t offset, bool endsFile) {
    data_ = bytes.data();
    size_ = bytes.size();
    position_ = 0;
    offset_ = offset;
    endsFile_ = endsFile;
}

std::string_view PieceCursor::takeRaw() {
    need(pieceLimit);
    const char* start = data_ + position_;
    const std::size_t span = std::min(size_ - position_, pieceLimit);
    const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', span));
    const std::size_t length = lineFeed ? static_cast<std::size_t>(lineFeed - start) + 1 : span;
    position_ += length;
    return {start, length};
}

// CR LF becomes LF; a CR not followed by LF is an ordinary character. Up to
// pieceLimit + 1 bytes are looked at, since 78 characters and CR LF make one
// translated piece of 79. The text is the piece without its LF.
std::string_view PieceCursor::takeTranslatedText(LineEnd& end) {
    need(pieceLimit + 1);
    const char* start = data_ + position_;
    const std::size_t available = size_ - position_;
    const std::size_t span = std::min(available, pieceLimit + 1);
    const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', span));
    if (lineFeed) {
        const auto at = static_cast<std::size_t>(lineFeed - start);
        if (at > 0 && start[at - 1] == '\r') {
            end = LineEnd::crLineFeed;
            position_ += at + 1;
            return {start, at - 1};
        }
        if (at < pieceLimit) {
            end = LineEnd::lineFeed;
            position_ += at + 1;
            return {start, at};
        }
    }
    end = LineEnd::none;
    const std::size_t length = std::min(available, pieceLimit);
    position_ += length;
    return {start, length};
}

std::string_view PieceCursor::takeTranslated() {
    LineEnd end = LineEnd::none;
    const std::string_view text = takeTranslatedText(end);
    if (end == LineEnd::none) {
        return text;
    }
    if (end == LineEnd::lineFeed) { // the LF follows the text in the bytes
        return {text.data(), text.size() + 1};
    }
    std::memcpy(translated_.data(), text.data(), text.size());
    translated_[text.size()] = '\n';
    return {translated_.data(), text.size() + 1};
}

bool PieceReader::open(const std::string& path, PieceMode mode) {
    close();
    file_ = openStdioFile(path.c_str(), "rb");
    if (!file_) {
        return false;
    }
    std::setvbuf(file_.get(), nullptr, _IONBF, 0); // the reader buffers itself
    // Not zero-filled: only bytes read from the file are ever looked at.
    constexpr std::size_t storageSize = blockSize + 2 * lineAlignment;
    if (!storage_) {
        storage_ = std::make_unique_for_overwrite<char[]>(storageSize);
    }
    void* start = storage_.get();
    std::size_t space = storageSize;
    buffer_ =
        static_cast<char*>(std::align(lineAlignment, blockSize + lineAlignment, start, space));
    cursor_ = PieceCursor({buffer_, 0}, 0, false, mode);
    return true;
}

void PieceReader::close() {
    file_.reset();
    cursor_ = PieceCursor();
}

PieceCursor PieceReader::cursorAhead(std::size_t wanted, PieceMode mode) {
    if (file_) {
        fill(wanted);
    }
    return {cursor_.unread(), cursor_.tell(), cursor_.reachesEnd() || !file_, mode};
}

bool PieceReader::readPiece(std::string_view& piece) {
    if (!file_) {
        return false;
    }
    fill(pieceFill());
    return cursor_.readPiece(piece);
}

bool PieceReader::readPieceText(std::string_view& text, bool& endsLine) {
    if (!file_) {
        return false;
    }
    fill(pieceLimit + 1);
    return cursor_.readPieceText(text, endsLine);
}

bool PieceReader::findPiece(std::string_view what, std::string_view& piece, std::int64_t before) {
    if (cursor_.mode() != PieceMode::raw || what.empty() || what.size() > pieceLimit ||
        what.find('\n') != std::string_view::npos) {
        return findPieceOneByOne(what, piece, before);
    }
    while (file_ && cursor_.tell() < before) {
        fill(pieceLimit + 1);
        const std::string_view window = cursor_.unread();
        if (window.empty()) {
            return false;
        }
        const std::size_t hit = window.find(what);
        if (hit == std::string_view::npos) {
            skipWithoutMatch(window);
            continue;
        }
        const std::size_t start = pieceStartBefore(window, hit);
        const std::size_t length = pieceLengthAt(window, start);
        if (length == 0) { // the piece runs past the buffer: read on from its start
            cursor_.skip(start);
            continue;
        }
        if (cursor_.tell() + static_cast<std::int64_t>(start) >= before) {
            return false;
        }
        cursor_.skip(start + length);
        if (hit + what.size() <= start + length) {
            piece = window.substr(start, length);
            return true;
        }
        // The match straddles two pieces, so neither contains it.
    }
    return false;
}

bool PieceReader::findPieceOneByOne(std::string_view what, std::string_view& piece,
                                    std::int64_t before) {
    while (tell() < before && readPiece(piece)) {
        if (piece.find(what) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// No piece of the window holds the text: go on from the last line start in
// it, or past the whole pieces of a line that does not end in it.
void PieceReader::skipWithoutMatch(std::string_view window) {
    const std::size_t lineFeed = window.rfind('\n');
    if (lineFeed != std::string_view::npos) {
        cursor_.skip(lineFeed + 1);
        return;
    }
    // Less than a whole piece stays for the next fill, unless the file ended.
    const std::size_t whole = window.size() / pieceLimit * pieceLimit;
    cursor_.skip(whole == 0 && cursor_.reachesEnd() ? window.size() : whole);
}

// The length of the raw piece that starts at `start`, 0 when the buffer does
// not yet show where it ends.
std::size_t PieceReader::pieceLengthAt(std::string_view window, std::size_t start) const {
    const std::string_view rest = window.substr(start);
    const std::size_t lineFeed = rest.substr(0, pieceLimit).find('\n');
    if (lineFeed != std::string_view::npos) {
        return lineFeed + 1;
    }
    if (rest.size() >= pieceLimit) {
        return pieceLimit;
    }
    return cursor_.reachesEnd() ? rest.size() : 0;
}

bool PieceReader::seek(std::int64_t offset) {
    if (!file_ || offset < 0) {
        return false;
    }
    if (cursor_.holds(offset)) {
        return cursor_.seek(offset);
    }
    if (std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) != 0) {
        return false;
    }
    cursor_.rebase({buffer_, 0}, offset, false);
    return true;
}

// The unread bytes move to the front, placed so that the next read lands with
// the alignment of its file position; bytes before them are dropped.
void PieceReader::refill(std::size_t wanted) {
    const std::string_view kept = cursor_.unread();
    const std::int64_t readPosition = cursor_.tell() + static_cast<std::int64_t>(kept.size());
    const std::size_t start =
        (alignmentOf(readPosition) + lineAlignment - kept.size() % lineAlignment) % lineAlignment;
    std::memmove(buffer_ + start, kept.data(), kept.size());
    std::size_t end = start + kept.size();
    const std::size_t capacity = blockSize + lineAlignment;
    bool ended = false;
    while (end - start < wanted) {
        const std::size_t got = std::fread(buffer_ + end, 1, capacity - end, file_.get());
        if (got == 0) {
            ended = true;
            break;
        }
        end += got;
    }
    cursor_.rebase({buffer_ + start, end - start}, cursor_.tell(), ended);
}

} // namespace olv
