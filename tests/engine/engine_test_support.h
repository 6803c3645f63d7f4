// Shared helpers of the engine tests: whole-file reads and writes, the
// fixtures, the board capture the tests work on, and its reset.
#pragma once

#include "engine/marks/loaded_marks.h"
#include "engine/mbbs/mbbs_packet.h"
#include "engine/mbbs/mbbs_reply_file.h"
#include "engine/mbbs/message_records.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/reply_file.h"
#include "support/line_text.h"
#include "support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace olv::test {

namespace fs = std::filesystem;

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string fixture(const std::string& name) {
    return readFile(std::string(OLV_FIXTURES_DIR) + "/engine/" + name);
}

// The message file and reply file the engine tests open, one for all.
struct TestCapture {
    MbbsPacket packet;
    MbbsReplyFile replies{packet};
    LoadedMarks marks;
};

inline TestCapture& capture() {
    static TestCapture shared;
    return shared;
}

inline MbbsPacket& packet() {
    return capture().packet;
}

inline MbbsReplyFile& replies() {
    return capture().replies;
}

inline LoadedMarks& marks() {
    return capture().marks;
}

// What the close sequence does between two files, so every test starts
// from an empty capture.
inline void resetEngine() {
    closeMessageText(packet());
    closeReplyFile(replies());
    releaseMessageRecords(packet().file());
    packet().file() = MessageFile{};
    packet().conferencesChanged();
}

} // namespace olv::test
