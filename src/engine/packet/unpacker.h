// The built-in unpacker behind the unpacking command. The program forms the
// arguments of the classic command line (pkunzip -o PACKET WORKDIR) and this
// runs them on libarchive's ZIP reader: every file entry goes into WORKDIR
// under its base name, over any file already there. No shell and no other
// program ever runs, and no entry can write outside WORKDIR.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

// Why an unpack failed; the value is the command's exit status.
enum class UnpackStatus : int {
    success = 0,
    badCommand,       // not the arguments of "pkunzip -o PACKET WORKDIR"
    workDirUnusable,  // WORKDIR missing, not a directory or not writable
    packetUnreadable, // the packet could not be opened or read
    notZip,           // the packet is not a ZIP archive
    damagedEntry,     // an entry's header or data is damaged or cut short
    encryptedEntry,   // an entry needs a password
    diskFull,         // no space left while writing an entry
    writeFailed,      // any other failure writing an entry
    noFile,           // the packet yielded no file at all
    refusedName,      // a file entry's name cannot be used as a file name
    tooLarge,         // it unpacks to more than a packet may
    lowOnSpace,       // it would leave less than the margin free on the disk
    tooManyEntries,   // it holds more entries than a packet may
};

struct [[nodiscard]] UnpackResult {
    UnpackStatus status = UnpackStatus::success;
    // The cause in words for the user ("not a ZIP archive", "damaged entry
    // MAIL.MSG" ...); empty on success.
    std::string cause;

    int exitStatus() const { return static_cast<int>(status); }
    bool succeeded() const { return status == UnpackStatus::success; }
};

// How far one packet may fill the disk. A board's capture is text that
// packs three to ten times smaller and runs to a few megabytes a day; a ZIP
// bomb unpacks to a thousand times its size.
struct UnpackLimits {
    std::uint64_t expansionRatio = 100;          // times the packet's own size
    std::uint64_t expansionFloor = 16ull << 20;  // what even the smallest packet may take
    std::uint64_t expansionCeiling = 1ull << 30; // what no packet may exceed; message
                                                 // texts are found through signed 32-bit
                                                 // offsets, so no message file past 2 GiB
                                                 // could be read anyway
    std::uint64_t freeSpaceMargin = 64ull << 20; // left free for the reply file and
                                                 // the configuration
    std::size_t mostEntries = 65535;             // the most a ZIP directory counts without ZIP64
                                                 // records; a packet holds a message file and a
                                                 // few bulletins
    // A deflated entry that inflates to at most this is inflated in memory
    // and then written; a larger one is inflated straight into its file.
    std::uint64_t mostInflatedInMemory = 128ull << 20;
    // A deflated entry's packed bytes are read into memory up to this size;
    // an entry that packs larger streams through the reader, so memory stays
    // bounded whatever the packet declares.
    std::uint64_t mostPackedInMemory = 128ull << 20;
};

// {"pkunzip", "-o", PACKET, WORKDIR}, where PACKET is `zipDir`, one "/" and
// `packetName`, the separator added without looking at what `zipDir` ends
// with.
std::vector<std::string> unpackCommandArgs(std::string_view zipDir, std::string_view packetName,
                                           std::string_view workDir);

// Runs the command that `args` holds (as unpackCommandArgs forms it). Stops
// at the first failure: the file being written then is removed, files
// already extracted whole stay. A file is put in place only when it was read
// whole, with the size and checksum its entry gives, and only when its own
// header and the packet's directory name it alike; a file the directory
// lists that the packet does not hold is told. An entry replaces the file of
// its name in any letter case, and other files of that name in another case
// are removed. A packet whose directory declares more than `limits` allow is
// refused before anything is written.
UnpackResult runUnpackCommand(std::span<const std::string> args, const UnpackLimits& limits = {});

} // namespace olv
