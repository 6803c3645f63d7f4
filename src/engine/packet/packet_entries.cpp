/*
 * Joins each directory entry to its local header under one shared index, so that a data offset
 * leads to both and to the handled mark.
 */
#include "engine/packet/packet_entries.h"

namespace olv {

PacketEntries::PacketEntries(int fd, const PacketDirectory& directory)
    : directory_(directory), handled_(directory.entries.size(), false) {
    locals_.reserve(directory.entries.size());
    for (std::size_t i = 0; i < directory.entries.size(); ++i) {
        // A missing header is stored too, as an empty optional, so that locals_ keeps the
        // directory's numbering.
        locals_.push_back(readLocalHeader(fd, directory.entries[i].headerAt));
        if (locals_.back()) {
            byDataAt_.try_emplace(locals_.back()->dataAt, i);
        }
    }
}

std::optional<FoundEntry> PacketEntries::takeAt(std::uint64_t dataAt) {
    const auto found = byDataAt_.find(dataAt);
    if (found == byDataAt_.end()) {
        return std::nullopt;
    }
    handled_[found->second] = true;
    // Only entries with a header are in the map, so the optional holds one here.
    return FoundEntry{directory_.entries[found->second], *locals_[found->second]};
}

std::vector<const CentralEntry*> PacketEntries::filesNotHandled() const {
    std::vector<const CentralEntry*> missing;
    for (std::size_t i = 0; i < handled_.size(); ++i) {
        if (!handled_[i] && directory_.entries[i].kind == EntryKind::file) {
            // Points into the caller's directory, which must outlive the list.
            missing.push_back(&directory_.entries[i]);
        }
    }
    return missing;
}

} // namespace olv
