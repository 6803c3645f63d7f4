// What a ZIP packet's central directory declares, read before anything is
// unpacked: how large its file entries say they are, and which entries a
// Unix packer marked as FIFOs (the ZIP reader hands those out as regular
// files, so only the directory tells them apart).
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace olv {

struct PacketDirectory {
    bool found = false;             // a central directory was read
    std::uint64_t declaredSize = 0; // the file entries' unpacked sizes, summed
    std::uint64_t fileEntries = 0;
    std::set<std::string> fifoNames;
};

// Reads the directory of the packet open on `fd` (a regular file of `size`
// bytes) with pread, so the descriptor's position stays where it was.
// Nothing found when there is no readable directory; a directory cut short
// gives what it declared up to the cut.
PacketDirectory readPacketDirectory(int fd, std::uint64_t size);

} // namespace olv
