// Rebuilding the main window's packet and message file lists from the
// configured directories.
#pragma once

namespace olv {

inline constexpr const char* packetPattern = "u*@?.ZI?";
inline constexpr const char* messageFilePattern = "*.MSG";
inline constexpr const char* configFilePattern = "*.cfg";

// Releases both lists; with `rebuild` scans them again, else leaves the
// counts as they were (only at shutdown).
void refreshFileLists(bool rebuild);
void refreshPacketList();
void refreshMessageFileList();

} // namespace olv
