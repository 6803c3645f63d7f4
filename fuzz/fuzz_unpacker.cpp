// libFuzzer target: the unpacker on arbitrary packet bytes, in a scratch
// directory that holds the packet and the work directory. Afterwards
// nothing but those two may be in the scratch directory, only regular files
// named after the packet's entries in the work directory (so no temporary
// file is left), and the result must agree with its message. The limits are
// small, so the limit checks run often and the runs stay fast.
#include "common/letter_case.h"
#include "engine/unpacker.h"
#include "fuzz_scratch_dir.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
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

std::string lowered(std::string name) {
    std::ranges::transform(name, name.begin(), olv::foldCase);
    return name;
}

struct ReaderFree {
    void operator()(archive* reader) const { archive_read_free(reader); }
};

// The base names of the packet's entries as the ZIP reader gives them,
// lowered, since a file may take the letter case of one already there.
std::set<std::string> entryNames(const std::string& packet) {
    std::set<std::string> names;
    std::unique_ptr<archive, ReaderFree> reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_filename(reader.get(), packet.c_str(), 64 * 1024) != ARCHIVE_OK) {
        return names;
    }
    archive_entry* entry = nullptr;
    while (archive_read_next_header(reader.get(), &entry) >= ARCHIVE_WARN) {
        const char* path = archive_entry_pathname(entry);
        path = path != nullptr ? path : archive_entry_pathname_utf8(entry);
        if (path != nullptr) {
            const std::string whole(path);
            const std::size_t cut = whole.find_last_of("/\\");
            names.insert(lowered(cut == std::string::npos ? whole : whole.substr(cut + 1)));
        }
    }
    return names;
}

bool hasControlCharacter(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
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
    const std::vector<std::string> args = {"pkunzip", "-o", packet.string(), work.string()};
    const olv::UnpackResult result = olv::runUnpackCommand(args, limits);

    std::set<std::string> scratchNames;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch())) {
        scratchNames.insert(entry.path().filename().string());
    }
    check(scratchNames == std::set<std::string>{"PACKET.ZIP", "work"});
    const std::set<std::string> names = entryNames(packet.string());
    std::size_t filesLeft = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
        check(entry.symlink_status().type() == fs::file_type::regular);
        check(names.contains(lowered(entry.path().filename().string())));
        ++filesLeft;
    }
    checkResult(result, filesLeft);
    return 0;
}
