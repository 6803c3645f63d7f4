// The names packets and the files around them go by, matched without regard
// to letter case as the board's file systems did, and the files of one
// directory that carry such names, newest first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

// "u*@?.ZI?": a board-format packet, as the packet chooser finds it.
bool isBoardPacketName(std::string_view name);
// "*.QWK" and "*.QW0" to "*.QW9": a QWK packet.
bool isQwkPacketName(std::string_view name);
// "*.MSG": an unpacked message file.
bool isMessageFileName(std::string_view name);

struct DatedFile {
    std::string name;
    std::int64_t modified = 0; // seconds since the epoch
};

// The visible regular files of `directory` whose name `wanted` accepts,
// newest first (equal times by name); nothing when it cannot be read.
std::vector<DatedFile> datedFiles(const std::string& directory, bool (*wanted)(std::string_view));

} // namespace olv
