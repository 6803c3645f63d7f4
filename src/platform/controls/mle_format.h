// The byte forms of a multi-line edit control's text: importing CP437 bytes
// (line ends CR LF or LF; in MLFIE_WINFMT also CR CR LF, a break word wrap
// made, which imports as nothing) and exporting the text with the line ends
// of the format, word-wrap breaks included. Pure functions, no widget.
#pragma once

#include "platform/pm.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace olv::platform {

struct ImportedText {
    QString text;
    // consumed[i]: source bytes used up to and including character i.
    std::vector<std::size_t> consumed;
};

ImportedText importBytes(std::string_view bytes, ULONG format);

struct ExportedText {
    std::string bytes;
    int end = 0; // the text position after the last character exported
};

// Exports text[start, end) in format; softBreaks holds the positions where a
// wrapped line starts (sorted). Stops before a character or line end that
// would not fit in budget bytes.
ExportedText exportText(const QString& text, int start, int end, const std::vector<int>& softBreaks,
                        ULONG format, std::size_t budget);

} // namespace olv::platform
