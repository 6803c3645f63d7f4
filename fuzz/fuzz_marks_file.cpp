// libFuzzer target: the marks file's loader on arbitrary bytes. A decoded
// image encodes to the very same bytes; the same bytes as a board's marks
// file are taken up by openMarks for a small loaded file, whose save must
// decode again, and a refused file is moved aside, never replaced in place.
// Nothing is written outside the scratch directory.
#include "common/field_text.h"
#include "engine/marks/loaded_marks.h"
#include "engine/marks/marks_file.h"
#include "engine/mbbs/mbbs_packet.h"
#include "fuzz_scratch_dir.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using ScratchDir = olv::fuzz::ScratchDir;

const ScratchDir& scratch() {
    static const ScratchDir dir("marks");
    return dir;
}

// Two conferences of a few messages, some sharing a reference.
void fillPacket(olv::MbbsPacket& p) {
    olv::MessageFile& f = p.file();
    f.conferenceCount = 2;
    for (std::size_t c = 0; c < 2; ++c) {
        olv::setFieldText(f.conferenceNames[c], c == 0 ? "A - General" : "B - Other");
        f.messageCounts[c] = 3;
        for (std::size_t m = 0; m < 3; ++m) {
            olv::MessageRecord record{};
            olv::setFieldText(record.reference, std::to_string(m % 2));
            olv::setFieldText(record.to, "/123 (NIGHT OWL)");
            f.messageTables[c].push_back(record);
        }
    }
    p.conferencesChanged();
}

const olv::MbbsPacket& loadedPacket() {
    static olv::MbbsPacket packet;
    static const bool filled = (fillPacket(packet), true);
    static_cast<void>(filled);
    return packet;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void checkRoundTrip(const std::uint8_t* data, std::size_t size) {
    olv::MarksImage image;
    if (olv::decodeMarks({data, size}, image) != olv::MarksDecode::decoded) {
        return;
    }
    const std::vector<unsigned char> again = olv::encodeMarks(image);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) {
        std::abort();
    }
}

void checkOpenAndSave(const ScratchDir& dir, const std::uint8_t* data, std::size_t size) {
    dir.clear();
    const std::string path = dir.path + "/" + olv::marksFileName("S1");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    static olv::LoadedMarks marks;
    const olv::MarksOpening opened =
        olv::openMarks(marks, dir.path, "S1", loadedPacket(), "/123 (X)");
    if (opened.load == olv::MarksLoad::damaged && !opened.movedTo.empty() && fs::exists(path)) {
        std::abort(); // a damaged file is moved away before anything is written
    }
    olv::setMarks(marks, 1, 2, olv::markRead | olv::markBookmarked, true);
    const bool writable = opened.writable;
    const olv::WriteResult saved = olv::saveMarks(marks);
    olv::closeMarks(marks);
    if (!writable || !saved) {
        return;
    }
    const std::string written = fileBytes(path);
    olv::MarksImage image;
    if (olv::decodeMarks({reinterpret_cast<const unsigned char*>(written.data()), written.size()},
                         image) != olv::MarksDecode::decoded) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkRoundTrip(data, size);
    const ScratchDir& dir = scratch();
    if (!dir.path.empty()) {
        checkOpenAndSave(dir, data, size);
    }
    return 0;
}
