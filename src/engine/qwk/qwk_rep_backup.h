// Starting a .REP anew keeps the replies it held: BBSID.REP becomes the
// newest backup, BBSID.BAK, and the older backups move one generation on
// (.BAK to .BK1 ... .BK8 to .BK9, the oldest going). A .REP without a reply
// of this board is replaced without a backup, so it never pushes out one
// that has replies. The .REP is locked while it is moved, so a second copy
// of the program holding it is told and nothing moves.
#pragma once

#include <string>
#include <string_view>

namespace olv::qwk {

inline constexpr int repBackupGenerations = 10;

// The backup of generation `generation` (0 the newest) of the .REP named
// `repName` in `directory`.
[[nodiscard]] std::string repBackupPath(const std::string& directory, std::string_view repName,
                                        int generation = 0);

enum class RepAsideStatus {
    done,          // nothing was there, or it was moved aside or removed
    heldElsewhere, // another copy of the program holds it
    failed,        // the system refused; `error` says why
};

struct [[nodiscard]] RepAside {
    RepAsideStatus status = RepAsideStatus::done;
    int error = 0;
    bool backedUp = false; // the .REP is now the newest backup
};

// Moves `directory`'s BBSID.REP (in any letter case) out of the way. What
// is no plain file is left where it is, for the open to report.
RepAside setRepAside(const std::string& directory, std::string_view bbsId);

} // namespace olv::qwk
