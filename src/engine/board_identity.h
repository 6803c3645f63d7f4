// The board's identity as the message file header gives it: what the reply
// file's name and header block are made from.
#pragma once

#include <string>

namespace olv {

struct BoardIdentity {
    std::string ownAddress; // from the second creation line, from its first "/"
    std::string boardName;  // between the banner's first two "*"
    std::string sysopName;  // from the blank after "Sysop"
};

} // namespace olv
