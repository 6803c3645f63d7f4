// An unpack made ahead of the user's choice: every file of the packet is
// written, checked and kept unnamed in the work directory, so that nothing
// there changes until the files are put in place. Dropping it removes them.
#pragma once

#include "engine/packet/entry_name.h"
#include "engine/packet/partial_file.h"
#include "engine/packet/unpacker.h"

#include <compare>
#include <ctime>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace olv {

struct HeldFile {
    PartialFile file;
    EntryName name; // the entry's base name
};

// What tells that the packet is still the one that was unpacked.
struct PacketStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::time_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    static PacketStamp of(const struct stat& info) {
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
    }
    friend bool operator==(const PacketStamp&, const PacketStamp&) = default;
};

class HeldUnpack {
public:
    HeldUnpack(std::vector<std::string> args, PacketStamp stamp, std::vector<HeldFile> files)
        : args_(std::move(args)), stamp_(stamp), files_(std::move(files)) {}

    // Whether it is the unpack `args` asks for, of the packet as it is now.
    bool isOf(std::span<const std::string> args) const;

    // Puts every file in its place in the packet's order, as the unpack
    // would have, against the work directory as it is now.
    UnpackResult placeAll();

private:
    std::vector<std::string> args_;
    PacketStamp stamp_;
    std::vector<HeldFile> files_;
};

// The unpack of `args` (as runUnpackCommand takes them) held; nothing when
// it failed, was stopped, holds more files than may be kept open, or the
// work directory's file system has no unnamed files. A failure is told by
// the unpack made when the user confirms.
std::optional<HeldUnpack> unpackHeld(std::span<const std::string> args,
                                     const UnpackLimits& limits = {}, std::stop_token stop = {});

} // namespace olv
