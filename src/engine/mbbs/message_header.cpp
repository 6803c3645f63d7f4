#include "engine/mbbs/message_header.h"

#include "common/field_text.h"
#include "engine/mbbs/text_search.h"

namespace olv {

namespace {

constexpr std::size_t keptLineLength = 256;

// Finds the first piece holding `what`, then reads the rest of that line, so a value longer than a
// piece is taken whole and its tail is not searched as a line of its own.
std::optional<std::string> findLine(PieceReader& stream, std::string_view what) {
    std::string_view piece;
    if (!stream.findPiece(what, piece)) {
        return std::nullopt;
    }
    return readWholeLine(stream, piece, keptLineLength);
}

std::string headerValue(std::string_view line, std::size_t from) {
    return std::string(toLineEnd(tailFrom(line, from)).substr(0, headerValueLimit));
}

// The text between the first and the second "*", blanks kept.
std::string boardNameOf(std::string_view line) {
    const std::size_t first = line.find('*');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = toLineEnd(line.substr(first + 1));
    return std::string(rest.substr(0, rest.find('*')).substr(0, headerValueLimit));
}

// From the first non-blank after the first blank that follows "PSERNUM:".
std::string psernumOf(std::string_view line) {
    const std::size_t blank = line.find(' ', line.find("PSERNUM:"));
    if (blank == std::string_view::npos) {
        return {};
    }
    return headerValue(line, line.find_first_not_of(' ', blank));
}

// From the first blank after "Sysop", that blank included.
std::string sysopOf(std::string_view line) {
    const std::size_t blank = line.find(' ', line.find("Sysop"));
    return blank == std::string_view::npos ? std::string{} : headerValue(line, blank);
}

// From the first "/" after "Created", the "/" included.
std::string ownAddressOf(std::string_view line) {
    const std::size_t slash = line.find('/', line.find("Created"));
    return slash == std::string_view::npos ? std::string{} : headerValue(line, slash);
}

bool isExtendedVersion(std::string_view versionPiece) {
    return contains(versionPiece, " 3.") || contains(versionPiece, " 4.");
}

// The board name line is the second piece after the banner piece.
std::optional<std::string> readBoardName(PieceReader& stream) {
    std::string_view piece;
    if (!stream.findPiece("*", piece) || !stream.readPiece(piece) || !stream.readPiece(piece)) {
        return std::nullopt;
    }
    return boardNameOf(readWholeLine(stream, piece, keptLineLength));
}

// Only the second creation line counts; it may stand anywhere after the Sysop
// line, so the caller returns to the position after the Sysop line.
std::optional<std::string> readOwnAddress(PieceReader& stream) {
    std::string_view piece;
    if (!stream.findPiece("Created", piece)) {
        return std::nullopt;
    }
    const auto line = findLine(stream, "Created");
    return line ? std::optional(ownAddressOf(*line)) : std::nullopt;
}

} // namespace

std::optional<ParsedHeader> readHeader(PieceReader& stream) {
    std::string_view version;
    if (!stream.readPiece(version)) {
        return std::nullopt;
    }
    const bool extended = isExtendedVersion(version);
    const auto boardName = readBoardName(stream);
    if (!boardName) {
        return std::nullopt;
    }
    std::optional<std::string> psernum;
    if (extended) {
        const auto line = findLine(stream, "PSERNUM:");
        if (!line) {
            return std::nullopt;
        }
        psernum = psernumOf(*line);
    }
    const auto sysopLine = findLine(stream, "Sysop");
    if (!sysopLine) {
        return std::nullopt;
    }
    const std::int64_t afterSysop = stream.tell();
    const auto ownAddress = readOwnAddress(stream);
    if (!ownAddress || !stream.seek(afterSysop)) {
        return std::nullopt;
    }

    return ParsedHeader{
        {*ownAddress, *boardName, sysopOf(*sysopLine)}, extended, std::move(psernum)};
}

namespace {

bool endsConferenceList(std::string_view piece) {
    return piece.front() == '\r' || !contains(piece, "-");
}

// An entry reads: letter, one separator, "-", name. The stored name runs
// from the letter to the line end. A "-" in the first two places names no
// letter; such a line (an underline, say) is passed over.
void addConferenceEntry(PieceReader& stream, std::string_view piece, MessageFile& file) {
    const std::size_t dash = piece.find('-');
    if (dash < 2) {
        return;
    }
    const std::string line = readWholeLine(stream, piece, keptLineLength).substr(dash - 2);
    if (file.publicCount == conferenceSlots) {
        return; // the record has 26 slots; the rest of the list is read past
    }
    const auto letter = static_cast<signed char>(line.front());
    file.publicLetters[file.publicCount] = static_cast<std::int16_t>(letter);
    setFieldText(file.publicNames[file.publicCount], toLineEnd(line));
    ++file.publicCount;
}

} // namespace

std::uint16_t readConferenceList(PieceReader& stream, MessageFile& file) {
    file.publicCount = 0;
    file.publicLetters.fill(0);
    std::string_view piece;
    if (!stream.findPiece("PUBLIC", piece) || !stream.findPiece("-", piece)) {
        return 0;
    }
    bool more = true;
    while (more && !endsConferenceList(piece)) {
        addConferenceEntry(stream, piece, file);
        more = stream.readPiece(piece);
    }
    if (more) {
        stream.readPiece(piece); // the piece after the list's end is dropped
    }
    return file.publicCount;
}

} // namespace olv
