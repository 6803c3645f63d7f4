// Shared helpers of the engine tests: whole-file reads and writes, the
// fixtures, and a reset of the engine's module state.
#pragma once

#include "engine/mbbs/engine_state.h"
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

// What the close sequence does between two files, so every test starts
// from an empty engine.
inline void resetEngine() {
    closeMessageText();
    closeReplyFile();
    EngineState& state = engine();
    releaseMessageRecords(state.messageFile);
    state.messageFile = MessageFile{};
}

} // namespace olv::test
