// The text an external editor gives back, in UTF-8, turned into the board's
// code page (CP437) for the reply editor; and the editor's text turned into
// UTF-8 for it. Line ends are LF in the reply editor's text; CR LF and a
// lone CR from the file become LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace olv {

// The editor's text (CP437, LF line ends) as the file for the external
// editor: UTF-8, with one line end more, as a text file ends.
std::string editFileText(std::string_view cp437Text);

struct EditedText {
    std::string cp437;                // complete only when missing is empty
    std::vector<std::string> missing; // "U+2014" for each character CP437 cannot hold, once
    bool validUtf8 = true;            // false: bytes that are not UTF-8 were met
};

// The file's text back: the one line end its end gained comes off again,
// so that an unchanged text comes back as it went. A NUL counts as a
// character CP437 cannot hold, as the editor takes none.
EditedText editedText(std::string_view utf8);

} // namespace olv
