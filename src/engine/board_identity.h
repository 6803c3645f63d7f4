// The board's identity as the message file header gives it: what the reply
// file's name and header block are made from.
#pragma once

#include "common/letter_case.h"
#include "common/trimmed_text.h"

#include <string>
#include <string_view>

namespace olv {

struct BoardIdentity {
    std::string ownAddress; // from the second creation line, from its first "/"
    std::string boardName;  // between the banner's first two "*"
    std::string sysopName;  // from the blank after "Sysop"
};

// A board name as the user reads it: without the blanks around it.
inline std::string_view plainBoardName(std::string_view name) {
    return trimmed(name, " ");
}

// Whether two board names name one board: the blanks around them and the
// letter case do not count.
inline bool sameBoardName(std::string_view a, std::string_view b) {
    return equalIgnoringCase(plainBoardName(a), plainBoardName(b));
}

} // namespace olv
