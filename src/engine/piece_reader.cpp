#include "engine/piece_reader.h"

#include <algorithm>
#include <cstring>

namespace olv {

namespace {

// Large blocks keep the system calls few; the buffer is also the window in
// which seeks cost nothing.
constexpr std::size_t blockSize = 128 * 1024;
// The kernel copies into the buffer much faster when the destination has
// the same alignment within a cache line as the file position it reads.
constexpr std::size_t lineAlignment = 64;

std::size_t alignmentOf(std::int64_t offset) {
    return static_cast<std::size_t>(offset) % lineAlignment;
}

bool endsLine(std::string_view piece) {
    return !piece.empty() && piece.back() == '\n';
}

// Where the raw piece holding position `at` starts: lines split into pieces
// of pieceLimit from their start, and the window starts at a piece boundary.
std::size_t pieceStartBefore(std::string_view window, std::size_t at) {
    const std::size_t lineFeed = window.substr(0, at).rfind('\n');
    const std::size_t lineStart = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    return lineStart + (at - lineStart) / pieceLimit * pieceLimit;
}

} // namespace

bool PieceReader::open(const std::string& path, PieceMode mode) {
    close();
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_)
        return false;
    std::setvbuf(file_.get(), nullptr, _IONBF, 0); // the reader buffers itself
    mode_ = mode;
    storage_.resize(blockSize + 2 * lineAlignment);
    void* start = storage_.data();
    std::size_t space = storage_.size();
    buffer_ =
        static_cast<char*>(std::align(lineAlignment, blockSize + lineAlignment, start, space));
    data_ = buffer_;
    return true;
}

PieceReader PieceReader::window(std::string_view bytes, std::int64_t offset, bool endsFile,
                                PieceMode mode) {
    PieceReader reader;
    reader.mode_ = mode;
    reader.data_ = bytes.data();
    reader.end_ = bytes.size();
    reader.bufferOffset_ = offset;
    reader.fileEnded_ = endsFile;
    reader.windowed_ = true;
    return reader;
}

void PieceReader::close() {
    file_.reset();
    windowed_ = short_ = false;
    valid_ = begin_ = end_ = 0;
    bufferOffset_ = 0;
    fileEnded_ = false;
}

bool PieceReader::readPiece(std::string_view& piece) {
    if (!file_ && !windowed_)
        return false;
    piece = mode_ == PieceMode::raw ? takeRaw() : takeTranslated();
    return !piece.empty();
}

bool PieceReader::findPiece(std::string_view what, std::string_view& piece) {
    if (mode_ != PieceMode::raw || what.empty() || what.size() > pieceLimit ||
        what.find('\n') != std::string_view::npos)
        return findPieceOneByOne(what, piece);
    while (file_) {
        fill(pieceLimit + 1);
        const std::string_view window(data_ + begin_, end_ - begin_);
        if (window.empty())
            return false;
        const std::size_t hit = window.find(what);
        if (hit == std::string_view::npos) {
            skipWithoutMatch(window);
            continue;
        }
        const std::size_t start = pieceStartBefore(window, hit);
        const std::size_t length = pieceLengthAt(window, start);
        if (length == 0) { // the piece runs past the buffer: read on from its start
            begin_ += start;
            continue;
        }
        begin_ += start + length;
        if (hit + what.size() <= start + length) {
            piece = window.substr(start, length);
            return true;
        }
        // The match straddles two pieces, so neither contains it.
    }
    return false;
}

bool PieceReader::findPieceOneByOne(std::string_view what, std::string_view& piece) {
    while (readPiece(piece)) {
        if (piece.find(what) != std::string_view::npos)
            return true;
    }
    return false;
}

// No piece of the window holds the text: go on from the last line start in
// it, or past the whole pieces of a line that does not end in it.
void PieceReader::skipWithoutMatch(std::string_view window) {
    const std::size_t lineFeed = window.rfind('\n');
    if (lineFeed != std::string_view::npos) {
        begin_ += lineFeed + 1;
        return;
    }
    // Less than a whole piece stays for the next fill, unless the file ended.
    const std::size_t whole = window.size() / pieceLimit * pieceLimit;
    begin_ += whole == 0 && fileEnded_ ? window.size() : whole;
}

// The length of the raw piece that starts at `start`, 0 when the buffer does
// not yet show where it ends.
std::size_t PieceReader::pieceLengthAt(std::string_view window, std::size_t start) const {
    const std::string_view rest = window.substr(start);
    const std::size_t lineFeed = rest.substr(0, pieceLimit).find('\n');
    if (lineFeed != std::string_view::npos)
        return lineFeed + 1;
    if (rest.size() >= pieceLimit)
        return pieceLimit;
    return fileEnded_ ? rest.size() : 0;
}

bool PieceReader::seek(std::int64_t offset) {
    if ((!file_ && !windowed_) || offset < 0)
        return false;
    const std::int64_t first = bufferOffset_ + static_cast<std::int64_t>(valid_);
    if (offset >= first && offset <= bufferOffset_ + static_cast<std::int64_t>(end_)) {
        begin_ = static_cast<std::size_t>(offset - bufferOffset_);
        return true;
    }
    if (windowed_) {
        short_ = true;
        return false;
    }
    if (std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) != 0)
        return false;
    valid_ = begin_ = end_ = alignmentOf(offset);
    bufferOffset_ = offset - static_cast<std::int64_t>(begin_);
    fileEnded_ = false;
    return true;
}

void PieceReader::refill(std::size_t wanted) {
    if (!file_) {
        short_ = windowed_;
        return;
    }
    // The unread bytes move to the front, placed so that the next read lands
    // with the alignment of its file position.
    const std::size_t kept = end_ - begin_;
    const std::int64_t readPosition = bufferOffset_ + static_cast<std::int64_t>(end_);
    const std::size_t start =
        (alignmentOf(readPosition) + lineAlignment - kept % lineAlignment) % lineAlignment;
    std::memmove(buffer_ + start, buffer_ + begin_, kept);
    bufferOffset_ += static_cast<std::int64_t>(begin_) - static_cast<std::int64_t>(start);
    valid_ = begin_ = start;
    end_ = start + kept;
    const std::size_t capacity = blockSize + lineAlignment;
    while (end_ - begin_ < wanted) {
        const std::size_t got = std::fread(buffer_ + end_, 1, capacity - end_, file_.get());
        if (got == 0) {
            fileEnded_ = true;
            return;
        }
        end_ += got;
    }
}

std::string_view PieceReader::takeRaw() {
    fill(pieceLimit);
    const char* start = data_ + begin_;
    const std::size_t span = std::min(end_ - begin_, pieceLimit);
    const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', span));
    const std::size_t length = lineFeed ? static_cast<std::size_t>(lineFeed - start) + 1 : span;
    begin_ += length;
    return {start, length};
}

// CR LF becomes LF; a CR not followed by LF is an ordinary character. Up to
// pieceLimit + 1 bytes are looked at, since 78 characters and CR LF make one
// translated piece of 79. The text is the piece without its LF.
std::string_view PieceReader::takeTranslatedText(LineEnd& end) {
    fill(pieceLimit + 1);
    const char* start = data_ + begin_;
    const std::size_t available = end_ - begin_;
    const std::size_t span = std::min(available, pieceLimit + 1);
    const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', span));
    if (lineFeed) {
        const auto at = static_cast<std::size_t>(lineFeed - start);
        if (at > 0 && start[at - 1] == '\r') {
            end = LineEnd::crLineFeed;
            begin_ += at + 1;
            return {start, at - 1};
        }
        if (at < pieceLimit) {
            end = LineEnd::lineFeed;
            begin_ += at + 1;
            return {start, at};
        }
    }
    end = LineEnd::none;
    const std::size_t length = std::min(available, pieceLimit);
    begin_ += length;
    return {start, length};
}

std::string_view PieceReader::takeTranslated() {
    LineEnd end = LineEnd::none;
    const std::string_view text = takeTranslatedText(end);
    if (end == LineEnd::none)
        return text;
    if (end == LineEnd::lineFeed) // the LF follows the text in the buffer
        return {text.data(), text.size() + 1};
    std::memcpy(translated_.data(), text.data(), text.size());
    translated_[text.size()] = '\n';
    return {translated_.data(), text.size() + 1};
}

bool PieceReader::readPieceText(std::string_view& text, bool& endsLine) {
    if ((!file_ && !windowed_) || mode_ != PieceMode::translated)
        return false;
    LineEnd end = LineEnd::none;
    text = takeTranslatedText(end);
    endsLine = end != LineEnd::none;
    return !text.empty() || endsLine;
}

void readWholeLine(PieceReader& reader, std::string_view first, std::size_t keep,
                   std::string& line) {
    line.assign(first.substr(0, keep));
    std::string_view piece = first;
    while (!endsLine(piece) && piece.size() == pieceLimit && reader.readPiece(piece)) {
        if (line.size() < keep)
            line.append(piece.substr(0, keep - line.size()));
    }
}

std::string readWholeLine(PieceReader& reader, std::string_view first, std::size_t keep) {
    std::string line;
    readWholeLine(reader, first, keep, line);
    return line;
}

} // namespace olv
