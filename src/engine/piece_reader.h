// Reads a message file in pieces: one line per read, at most 79 characters,
// either raw (CR LF kept) or translated (CR LF read as LF). Offsets are the
// true byte offsets of the file as stored, in both modes.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

// A line of at most 77 characters with its CR LF is one raw piece; a line of
// at most 78 characters with its LF is one translated piece.
inline constexpr std::size_t pieceLimit = 79;

enum class PieceMode { raw, translated };

class PieceReader {
public:
    bool open(const std::string& path, PieceMode mode);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    // A reader over bytes another reader holds, which start at file offset
    // `offset`; `endsFile` tells whether they reach the end of the file. It
    // never reads the file: a read or seek that needs bytes past the window
    // marks it short, and what it returned then is not to be used.
    static PieceReader window(std::string_view bytes, std::int64_t offset, bool endsFile,
                              PieceMode mode);
    bool wentShort() const { return short_; }

    // The unread bytes in the buffer, and whether they reach the file's end.
    std::string_view buffered() const { return {data_ + begin_, end_ - begin_}; }
    bool bufferReachesEnd() const { return fileEnded_; }
    // Reads ahead until `wanted` unread bytes are buffered or the file ends.
    void lookAhead(std::size_t wanted) { fill(wanted); }

    // The next piece, or false at the end of the file. The view stays valid
    // until the next read, seek or close.
    bool readPiece(std::string_view& piece);
    // Translated mode only: the next piece without its LF, and whether it had
    // one, read as readPiece reads it but never copied.
    bool readPieceText(std::string_view& text, bool& endsLine);

    // Reads pieces until one contains `what`, or returns false at the end of
    // the file. Raw pieces are found by searching the buffer and splitting
    // only the line of a match, with the same result as reading them one by
    // one.
    bool findPiece(std::string_view what, std::string_view& piece);

    std::int64_t tell() const { return bufferOffset_ + static_cast<std::int64_t>(begin_); }
    // Moves inside the buffer when the target is in it, else seeks the file.
    bool seek(std::int64_t offset);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    // Makes at least `wanted` unread bytes available unless the file ends
    // first; the check is inline since every piece makes it.
    void fill(std::size_t wanted) {
        if (end_ - begin_ < wanted && !fileEnded_)
            refill(wanted);
    }
    void refill(std::size_t wanted);
    std::string_view takeRaw();
    std::string_view takeTranslated();
    enum class LineEnd { none, lineFeed, crLineFeed };
    std::string_view takeTranslatedText(LineEnd& end);
    bool findPieceOneByOne(std::string_view what, std::string_view& piece);
    void skipWithoutMatch(std::string_view window);
    std::size_t pieceLengthAt(std::string_view window, std::size_t start) const;

    std::unique_ptr<std::FILE, FileCloser> file_;
    PieceMode mode_ = PieceMode::raw;
    std::vector<char> storage_;
    char* buffer_ = nullptr;     // storage_ aligned to a cache line
    const char* data_ = nullptr; // the bytes read from: buffer_, or a window
    bool windowed_ = false;
    bool short_ = false;
    std::size_t valid_ = 0; // first byte read from the file
    std::size_t begin_ = 0; // next unread byte
    std::size_t end_ = 0;   // end of the bytes read into the buffer
    std::int64_t bufferOffset_ = 0;
    bool fileEnded_ = false;
    std::array<char, pieceLimit> translated_{};
};

// Completes the line that `first` begins: reads further pieces until one ends
// with LF or the file ends, keeping at most `keep` bytes of the whole line.
std::string readWholeLine(PieceReader& reader, std::string_view first, std::size_t keep);
// The same into `line`, whose storage is reused.
void readWholeLine(PieceReader& reader, std::string_view first, std::size_t keep,
                   std::string& line);

} // namespace olv
