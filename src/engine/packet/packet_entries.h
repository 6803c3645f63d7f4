// The entries a packet's directory lists, found again by where their data
// begins: that is all the ZIP reader tells of an entry it hands out besides
// the name in the entry's own header. Each is marked once handled, so that
// an entry the reader never handed out can be told.
#pragma once

#include "engine/packet/packet_directory.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace olv {

struct FoundEntry {
    const CentralEntry& central;
    const LocalHeader& local;
};

class PacketEntries {
public:
    // Reads the local header of each entry of `directory` from the packet
    // open on `fd`. An entry whose header is missing, or shares its place
    // with an entry before it, is never found, and so is left unhandled.
    PacketEntries(int fd, const PacketDirectory& directory);

    // The entry whose data begins at `dataAt`, marked handled; nothing when
    // no entry's data begins there.
    std::optional<FoundEntry> takeAt(std::uint64_t dataAt);

    // The file entries not handled, in the directory's order.
    std::vector<const CentralEntry*> filesNotHandled() const;

private:
    const PacketDirectory& directory_;
    std::vector<std::optional<LocalHeader>> locals_;
    std::vector<bool> handled_;
    std::unordered_map<std::uint64_t, std::size_t> byDataAt_;
};

} // namespace olv
