// Opening an unpacked packet: CONTROL.DAT and MESSAGES.DAT must be there as
// plain files within their caps; the NDX files and the texts are taken when
// they are, and passed over (counted) when they are not.
#include "common/directory_search.h"
#include "common/join_path.h"
#include "common/letter_case.h"
#include "engine/qwk/qwk_file_read.h"
#include "engine/qwk/qwk_packet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

namespace olv::qwk {
namespace {

// The path of `name` in the directory, whatever its letter case. Only an
// entry of the directory itself is found: a name from the packet that holds
// a separator or ".." matches no entry and so can never reach another path.
std::optional<std::string> entryPath(const std::string& dir, std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    const std::optional<std::string> found =
        findEntryIgnoringCase(dir, name, EntryFilter::regularFile);
    if (!found) {
        return std::nullopt;
    }
    return joinPath(dir, *found);
}

PacketResult failure(PacketStatus status, std::string file, int error = 0) {
    return {status, std::move(file), error, ControlStatus::ok};
}

PacketResult readFailure(const FileRead& read, std::string name) {
    switch (read.status) {
    case FileReadStatus::wrongKind:
        return failure(PacketStatus::wrongKind, std::move(name));
    case FileReadStatus::tooLarge:
        return failure(PacketStatus::tooLarge, std::move(name), read.error);
    default:
        return failure(PacketStatus::unreadable, std::move(name), read.error);
    }
}

// A required file read whole, or why not.
std::optional<PacketResult> readRequired(const std::string& dir, std::string_view name,
                                         std::uint64_t cap, PacketStatus whenMissing,
                                         FileRead& read, FileReadMode mode = FileReadMode::copy) {
    const std::optional<std::string> path = entryPath(dir, name);
    if (!path) {
        // A FIFO or a directory of that name is no file the search finds;
        // say what it is rather than that nothing is there.
        if (findEntryIgnoringCase(dir, name, EntryFilter::anyEntry)) {
            return failure(PacketStatus::wrongKind, std::string(name));
        }
        return failure(whenMissing, std::string(name), ENOENT);
    }
    read = readCappedFile(*path, cap, mode);
    if (read.status != FileReadStatus::ok) {
        return readFailure(read, std::filesystem::path(*path).filename().string());
    }
    return std::nullopt;
}

std::string indexName(std::uint16_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "%03u.NDX", static_cast<unsigned>(number));
    return name;
}

void takeIndexes(const std::string& dir, const PacketLimits& limits, QwkPacket& packet) {
    const auto take = [&](std::string_view name) -> std::optional<FileBytes> {
        const std::optional<std::string> path = entryPath(dir, name);
        if (!path) {
            return std::nullopt; // an index may be missing
        }
        FileRead read = readCappedFile(*path, limits.indexBytes);
        if (read.status != FileReadStatus::ok) {
            ++packet.counts().unreadIndexFiles;
            return std::nullopt;
        }
        return std::move(read.bytes);
    };
    for (std::size_t c = 0; c < packet.conferences().size(); ++c) {
        if (const auto ndx = take(indexName(packet.conferences()[c].number))) {
            packet.takeConferenceIndex(c, *ndx);
        }
    }
    if (const auto ndx = take("PERSONAL.NDX")) {
        packet.takePersonalIndex(*ndx);
    }
}

void takeText(const std::string& dir, std::string_view name, const PacketLimits& limits,
              QwkPacket& packet) {
    const std::optional<std::string> path = entryPath(dir, name);
    if (!path) {
        return;
    }
    FileRead read = readCappedFile(*path, limits.textBytes);
    if (read.status != FileReadStatus::ok) {
        ++packet.counts().unreadTexts;
        return;
    }
    packet.addText(
        {std::filesystem::path(*path).filename().string(),
         std::string(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size())});
}

// The names of the BLT-* files, sorted, at most `limit` of them.
std::vector<std::string> bulletinNames(const std::string& dir, std::size_t limit,
                                       std::size_t& passedOver) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && equalIgnoringCase(std::string_view(name).substr(0, 4), "BLT-")) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    if (names.size() > limit) {
        passedOver += names.size() - limit;
        names.resize(limit);
    }
    return names;
}

void takeTexts(const std::string& dir, const PacketLimits& limits, QwkPacket& packet) {
    const QwkControl& control = packet.control();
    for (const std::string* name : {&control.helloFile, &control.newsFile, &control.goodbyeFile}) {
        takeText(dir, *name, limits, packet);
    }
    for (const std::string& name :
         bulletinNames(dir, limits.bulletinCount, packet.counts().unreadTexts)) {
        takeText(dir, name, limits, packet);
    }
}

} // namespace

PacketOpen openPacket(const std::string& workDir, const PacketLimits& limits) {
    PacketOpen open;
    FileRead control;
    if (auto failed = readRequired(workDir, "CONTROL.DAT", limits.controlBytes,
                                   PacketStatus::noControl, control)) {
        open.result = std::move(*failed);
        return open;
    }
    ControlRead read =
        readControl({reinterpret_cast<const char*>(control.bytes.data()), control.bytes.size()});
    if (read.status != ControlStatus::ok) {
        open.result = failure(PacketStatus::badControl, "CONTROL.DAT");
        open.result.control = read.status;
        return open;
    }
    FileRead messages;
    if (auto failed = readRequired(workDir, "MESSAGES.DAT", limits.messagesBytes,
                                   PacketStatus::noMessages, messages, FileReadMode::map)) {
        open.result = std::move(*failed);
        return open;
    }
    open.packet = std::make_unique<QwkPacket>(std::move(read.control), std::move(messages.bytes));
    open.packet->counts().droppedConferences = read.droppedConferences;
    takeIndexes(workDir, limits, *open.packet);
    takeTexts(workDir, limits, *open.packet);
    return open;
}

} // namespace olv::qwk
