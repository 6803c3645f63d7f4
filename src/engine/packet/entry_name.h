// The name of a packet's entry, read by the packet's own mark of its
// encoding (UTF-8, or the board's code page 437) and never by the locale:
// whether it can be a file of the work directory, and how a message shows it.
#pragma once

#include <string>
#include <string_view>

namespace olv {

enum class NameEncoding { cp437, utf8 };

struct EntryName {
    std::string bytes; // as the packet stores them; also the name on disk
    NameEncoding encoding = NameEncoding::cp437;
};

// The last component of an entry's path; DOS packets store "\" as the
// separator, so it counts as one as "/" does.
std::string_view baseName(std::string_view path);

// A base name that cannot be a file of the work directory: empty, "." or
// "..", not valid in its encoding, or holding a control character (C0, DEL,
// and in a UTF-8 name also C1 and the bidirectional overrides and isolates,
// which would turn the text around them).
bool isRefusedName(const EntryName& base);

// The name in the program's text (code page 437), as a box shows it: each
// control character and each byte that is not valid in the name's encoding
// as \xNN, and each character code page 437 has no form for as \uNNNN, so
// that no byte of a packet can move or turn the text of a box.
std::string shownName(const EntryName& name);

} // namespace olv
