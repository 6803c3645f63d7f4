// The conversion of an edited text for the reply file: TAB to four blanks,
// a CR after a line end's control character dropped (CR CR LF becomes CR LF),
// NUL ending the text, and a line that equals the dash line ending a block
// written with one dash fewer, so no text can end its block early or forge
// another.
#pragma once

#include <string>
#include <string_view>

namespace olv {

// Covers exactly the bytes given and reads nothing beyond them. The result
// is kept whole, however long the expanded TABs make it.
std::string convertReplyText(std::string_view text);

// The text converted, its CR LF and the line of 77 dashes that ends every
// block of the reply file, appended to `block`.
void appendTextAndSeparator(std::string& block, std::string_view text);

} // namespace olv
