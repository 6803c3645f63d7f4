// Reads a message file in pieces: one line per read, at most 79 characters,
// either raw (CR LF kept) or translated (CR LF read as LF). Offsets are the
// true byte offsets of the file as stored, in both modes.
#pragma once

#include "common/stdio_file.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace olv {

// A line of at most 77 characters with its CR LF is one raw piece; a line of
// at most 78 characters with its LF is one translated piece.
inline constexpr std::size_t pieceLimit = 79;

enum class PieceMode { raw, translated };

// Cuts pieces from bytes held elsewhere, which start at file offset `offset`;
// `endsFile` tells whether they reach the end of the file. It never reads the
// file: a read or seek that needs bytes past them marks it short, and what it
// returned then is not to be used. The views it returns stay valid until its
// next read, and as long as the bytes do.
class PieceCursor {
public:
    PieceCursor() = default;
    PieceCursor(std::string_view bytes, std::int64_t offset, bool endsFile, PieceMode mode)
        : data_(bytes.data()), size_(bytes.size()), offset_(offset), endsFile_(endsFile),
          mode_(mode) {}

    bool readPiece(std::string_view& piece);
    // Translated mode only: the next piece without its LF, and whether it had
    // one, read as readPiece reads it but never copied.
    bool readPieceText(std::string_view& text, bool& endsLine);
    std::int64_t tell() const { return offset_ + static_cast<std::int64_t>(position_); }
    bool seek(std::int64_t offset);
    bool wentShort() const { return short_; }

    // For the file reader, which refills the bytes under the cursor.
    std::string_view unread() const { return {data_ + position_, size_ - position_}; }
    void skip(std::size_t count) { position_ += count; }
    bool reachesEnd() const { return endsFile_; }
    PieceMode mode() const { return mode_; }
    bool holds(std::int64_t offset) const {
        return offset >= offset_ && offset <= offset_ + static_cast<std::int64_t>(size_);
    }
    void rebase(std::string_view bytes, std::int64_t offset, bool endsFile);

private:
    enum class LineEnd { none, lineFeed, crLineFeed };
    void need(std::size_t wanted) {
        if (size_ - position_ < wanted && !endsFile_) {
            short_ = true;
        }
    }
    std::string_view takeRaw();
    std::string_view takeTranslated();
    std::string_view takeTranslatedText(LineEnd& end);

    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
    std::int64_t offset_ = 0;
    bool endsFile_ = false;
    bool short_ = false;
    PieceMode mode_ = PieceMode::raw;
    std::array<char, pieceLimit> translated_{};
};

// Reads the file a block at a time and cuts its pieces with a cursor over
// the buffered bytes.
class PieceReader {
public:
    bool open(const std::string& path, PieceMode mode);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    // Reads ahead until `wanted` unread bytes are buffered or the file ends,
    // and hands out a cursor over the unread bytes. It is valid until the
    // next read, seek or close of this reader.
    PieceCursor cursorAhead(std::size_t wanted, PieceMode mode);

    // The next piece, or false at the end of the file. The view stays valid
    // until the next read, seek or close.
    bool readPiece(std::string_view& piece);
    // Translated mode only, as PieceCursor::readPieceText.
    bool readPieceText(std::string_view& text, bool& endsLine);

    // Reads pieces until one contains `what`, or returns false at the end of
    // the file. Raw pieces are found by searching the buffer and splitting
    // only the line of a match, with the same result as reading them one by
    // one. With `before`, a piece that begins at or after that offset counts
    // as the end: the search stops within a buffer of it.
    bool findPiece(std::string_view what, std::string_view& piece, std::int64_t before = noLimit);
    static constexpr std::int64_t noLimit = std::numeric_limits<std::int64_t>::max();

    std::int64_t tell() const { return cursor_.tell(); }
    // Moves inside the buffer when the target is in it, else seeks the file.
    bool seek(std::int64_t offset);

private:
    // Makes at least `wanted` unread bytes available unless the file ends
    // first; the check is inline since every piece makes it.
    void fill(std::size_t wanted) {
        if (cursor_.unread().size() < wanted && !cursor_.reachesEnd()) {
            refill(wanted);
        }
    }
    void refill(std::size_t wanted);
    std::size_t pieceFill() const {
        return cursor_.mode() == PieceMode::raw ? pieceLimit : pieceLimit + 1;
    }
    bool findPieceOneByOne(std::string_view what, std::string_view& piece, std::int64_t before);
    void skipWithoutMatch(std::string_view window);
    std::size_t pieceLengthAt(std::string_view window, std::size_t start) const;

    StdioFile file_;
    std::unique_ptr<char[]> storage_;
    char* buffer_ = nullptr; // storage_ aligned to a cache line
    PieceCursor cursor_;
};

// Completes the line that `first` begins: reads further pieces until one ends
// with LF or the file ends, keeping at most `keep` bytes of the whole line,
// into `line`, whose storage is reused.
template <class Reader>
void readWholeLine(Reader& reader, std::string_view first, std::size_t keep, std::string& line) {
    line.assign(first.substr(0, keep));
    std::string_view piece = first;
    while ((piece.empty() || piece.back() != '\n') && piece.size() == pieceLimit &&
           reader.readPiece(piece)) {
        if (line.size() < keep) {
            line.append(piece.substr(0, keep - line.size()));
        }
    }
}

template <class Reader>
std::string readWholeLine(Reader& reader, std::string_view first, std::size_t keep) {
    std::string line;
    readWholeLine(reader, first, keep, line);
    return line;
}

} // namespace olv
