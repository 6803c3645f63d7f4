// libFuzzer target: the unpacker on arbitrary packet bytes, in a scratch
// directory that holds the packet and the work directory. Afterwards
// nothing but those two may be in the scratch directory, only regular files
// named after the packet's entries in the work directory (so no temporary
// file is left), every file entry the packet's directory lists must have
// been written unless the unpack failed and said so, and the result must
// agree with its message. An unpack held for later and then placed, into a
// second work directory, writes nothing before it is placed and then the
// same files with the same bytes; where the unpack fails, it is dropped. The limits are small, so
// the limit checks run often and the runs stay fast; no free-space margin is kept, so that what is
// tested does not hang on the room left on the scratch file system.
#include "common/letter_case.h"
#include "common/unique_fd.h"
#include "engine/packet/held_unpack.h"
#include "engine/packet/packet_directory.h"
#include "engine/packet/unpacker.h"
#include "fuzz_scratch_dir.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const fs::path& scratch() {
    static const olv::fuzz::ScratchDir directory("unpack");
    static const fs::path path = directory.path;
    return path;
}

// The last component, folded, since a file may take the letter case of one
// already there.
std::string foldedBaseName(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    std::string name(cut == std::string_view::npos ? path : path.substr(cut + 1));
    std::ranges::transform(name, name.begin(), olv::foldCase);
    return name;
}

// Every name a file could be written under: those of the directory's
// entries, and those of any local header in the bytes (a packet without a
// directory is read header by header).
std::set<std::string> possibleNames(std::string_view bytes, const olv::PacketDirectory& directory,
                                    int fd) {
    std::set<std::string> names;
    for (const olv::CentralEntry& entry : directory.entries) {
        names.insert(foldedBaseName(entry.name));
    }
    for (std::size_t at = bytes.find("PK\x03\x04"); at != std::string_view::npos;
         at = bytes.find("PK\x03\x04", at + 1)) {
        if (const auto local = olv::readLocalHeader(fd, at)) {
            names.insert(foldedBaseName(local->name));
        }
    }
    return names;
}

bool hasControlCharacter(const std::string& text) {
    return std::ranges::any_of(
        text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        std::ostringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// The held unpack of the same packet into `heldWork`.
void checkHeld(const olv::UnpackResult& direct, const fs::path& packet, const fs::path& work,
               const fs::path& heldWork, const olv::UnpackLimits& limits) {
    fs::remove_all(heldWork);
    fs::create_directory(heldWork);
    const std::vector<std::string> args = {"pkunzip", "-o", packet.string(), heldWork.string()};
    std::optional<olv::HeldUnpack> held = olv::unpackHeld(args, limits);
    check(fs::is_empty(heldWork));
    // It may also give up where the unpack would not fail: past the files it
    // may hold open.
    check(!held || direct.succeeded());
    if (held) {
        check(held->isOf(args));
        check(held->placeAll().succeeded());
        check(filesIn(heldWork) == filesIn(work));
    }
    fs::remove_all(heldWork);
}

void checkResult(const olv::UnpackResult& result, std::size_t filesLeft) {
    check(result.succeeded() == (result.exitStatus() == 0));
    check(result.succeeded() == result.cause.empty());
    check(!hasControlCharacter(result.cause));
    if (result.status == olv::UnpackStatus::noFile) {
        check(filesLeft == 0);
    }
    if (result.succeeded()) {
        check(filesLeft > 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path packet = scratch() / "PACKET.ZIP";
    const fs::path work = scratch() / "work";
    fs::remove_all(work);
    fs::create_directory(work);
    std::ofstream(packet, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    olv::UnpackLimits limits;
    limits.expansionFloor = 256 * 1024;
    limits.expansionCeiling = 4 << 20;
    limits.freeSpaceMargin = 0;
    const std::vector<std::string> args = {"pkunzip", "-o", packet.string(), work.string()};
    const olv::UnpackResult result = olv::runUnpackCommand(args, limits);

    std::set<std::string> scratchNames;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch())) {
        scratchNames.insert(entry.path().filename().string());
    }
    check(scratchNames == std::set<std::string>{"PACKET.ZIP", "work"});

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int fd = ::open(packet.c_str(), O_RDONLY | O_CLOEXEC);
    check(fd >= 0);
    const olv::PacketDirectory directory = olv::readPacketDirectory(fd, size, limits.mostEntries);
    const std::set<std::string> names = possibleNames(bytes, directory, fd);
    ::close(fd);

    std::set<std::string> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
        check(entry.symlink_status().type() == fs::file_type::regular);
        written.insert(foldedBaseName(entry.path().filename().string()));
    }
    check(std::ranges::includes(names, written));
    if (result.succeeded()) {
        for (const olv::CentralEntry& entry : directory.entries) {
            check(entry.kind != olv::EntryKind::file ||
                  written.contains(foldedBaseName(entry.name)));
        }
    }
    checkResult(result, written.size());
    checkHeld(result, packet, work, scratch() / "held", limits);
    return 0;
}
