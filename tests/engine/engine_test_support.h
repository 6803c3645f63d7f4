// Shared helpers of the engine tests: a scratch directory per test, whole-file
// reads and writes, the fixtures, and a reset of the engine's module state.
#pragma once

#include "config/config_record.h"
#include "engine/engine_state.h"
#include "engine/message_records.h"
#include "engine/message_text.h"
#include "engine/reply_file.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>

namespace olv::test {

namespace fs = std::filesystem;

class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> serial{0};
        path_ = fs::temp_directory_path() /
                ("olv-engine-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // The names of the files now in the directory.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(path_))
            found.insert(entry.path().filename().string());
        return found;
    }

private:
    fs::path path_;
};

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
    state.currentMessageFile = nullptr;
}

// Lines joined with CR LF, each line ended.
inline std::string crlf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace olv::test
