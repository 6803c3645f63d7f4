// Loading, saving and seeding a configuration, and releasing its lists.
#pragma once

#include "config/config_record.h"

#include <array>
#include <string_view>

namespace olv {

enum class ConfigLoad {
    loaded,        // the file existed and was read
    created,       // it did not exist and was created
    unreadable,    // it exists but could not be read
    heldElsewhere, // it was read, but another copy of the program holds it
};

// What a save did; every value but written and failed is one rule by which
// a save is refused before anything is tried.
enum class ConfigSave {
    written,                 // the file now holds the record
    refusedUnreadable,       // the file could not be read when it was loaded
    refusedName,             // the record's fileName is empty or not a plain file name
    refusedPathLength,       // mainDir and fileName do not fit a 255-character path
    refusedHeldElsewhere,    // another copy of the program holds the file
    refusedChangedElsewhere, // another copy saved the file after this one loaded it
    failed,                  // writing or replacing failed; the old file is whole
};

struct [[nodiscard]] ConfigSaveResult {
    ConfigSave outcome = ConfigSave::written;
    int error = 0; // the errno of a failure

    bool operator==(ConfigSave other) const { return outcome == other; }
};

inline constexpr std::string_view defaultConfigName = "OLVTCFG.CFG";

// The default tag lines, in list order, and the two addresses every address
// list begins with.
inline constexpr std::array<std::string_view, 3> defaultTagLines = {
    " Olvanta 1.0: MBBS OS/2 Presentation Manager offline reader and editor",
    "A day without mail is a day of rest ",
    " Brevity is the soul of a good reply ",
};
inline constexpr std::array<std::string_view, 2> defaultAddresses = {"/0 SYSOP", "/-1 ALL"};

// Fills `record` afresh (whatever it held is released first) from the file
// `name` (found whatever its letter case; a bare name is in the current
// directory). A file of the older layout is converted and saved at once. A
// missing file is created with the directories of a new configuration and
// the default lists.
//
// A file that exists but cannot be opened, locked or read, or is too short
// to hold its directories, gives ConfigLoad::unreadable: the record holds the
// defaults of a new configuration so that the program can go on, and its
// `savesRefused` is set, so no later saveConfig replaces the file that could
// not be read. The caller may tell the user.
//
// The loaded (or created) file stays open and locked in the record's hold.
// A file that another copy holds is read all the same and gives
// ConfigLoad::heldElsewhere: saves are refused while that copy holds it, and
// for good once it has saved the file.
ConfigLoad loadConfig(std::string_view name, ConfigRecord& record);

// The rule by which a save of the record is refused before anything is
// tried, or written when none applies.
ConfigSave saveRefusal(const ConfigRecord& record);

// Writes the configuration to `mainDir` joined with `fileName`, replacing a
// file of that name in any letter case. The file is written to a temporary
// file in `mainDir` and renamed over the old one, so a save that fails
// leaves the old file whole; the record then holds the new file.
ConfigSaveResult saveConfig(ConfigRecord& record);

// Puts the default lists into the record: the tag lines unless
// `addressesOnly`, then the address list. Any list replaced is released.
void seedConfigDefaults(ConfigRecord& record, bool addressesOnly);

// Releases every node of both lists; the counts stay as they were.
void freeConfigLists(ConfigRecord& record);

} // namespace olv
