// The benchmark files the engine's benchmarks share: the largest message
// file the format allows (26 conferences of 256 messages of about 1 KB),
// written into a directory of the process's own, and the plain read every
// ratio is measured against.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace olv::bench {

namespace fs = std::filesystem;

inline constexpr int conferences = 26;
inline constexpr int messagesPerConference = 256;

// Grouped: conference by conference. Alternating: message m of every
// conference, then message m + 1 of every conference. A `lastLine` is added
// to the text of the last message of the file.
inline std::string largestMessageFile(bool alternating, const std::string& lastLine = {}) {
    std::string text = "MBBS Message Capture Version 4.02\r\n" + std::string(60, '*') +
                       "\r\n*\r\n*   Bench Board   *\r\nPSERNUM: 1\r\nSysop: Bench Sysop\r\n"
                       "Created 1\r\nCreated for /123 (NIGHT OWL)\r\nPUBLIC\r\n";
    for (int c = 0; c < conferences; ++c)
        text += std::string(1, static_cast<char>('A' + c)) + " - Conference " + std::to_string(c) +
                "\r\n";
    text += "\r\n\r\n";
    const std::string line = std::string(62, 'x') + "\r\n";
    const int messages = conferences * messagesPerConference;
    for (int i = 0; i < messages; ++i) {
        const int c = alternating ? i % conferences : i / messagesPerConference;
        const int m = alternating ? i / conferences : i % messagesPerConference;
        text += "CONF: " + std::string(1, static_cast<char>('A' + c)) + "\r\n";
        text += "Subject: Message " + std::to_string(m) + " of conference " + std::to_string(c) +
                "\r\nFrom: /57 (ODA BRENNAN)\r\nTo: /-1 (ALL)\r\n"
                "Date: 12/20/26 18:04\r\nRef: Msg# " +
                std::to_string(c * 1000 + m) + "\r\n";
        for (int l = 0; l < 14; ++l)
            text += line;
        if (i + 1 == messages && !lastLine.empty())
            text += lastLine + "\r\n";
        text += std::string(77, '-') + "\r\n";
    }
    return text;
}

// A directory of this process's own, removed at exit.
class BenchDirectory {
public:
    explicit BenchDirectory(const std::string& name)
        : path_(fs::temp_directory_path() / ("olv-" + name + "-" + std::to_string(getpid()))) {
        fs::create_directories(path_);
    }
    ~BenchDirectory() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    const fs::path& path() const { return path_; }
    std::string writeFile(const std::string& name, const std::string& text) const {
        const std::string file = (path_ / name).string();
        std::ofstream(file, std::ios::binary).write(text.data(), std::streamsize(text.size()));
        return file;
    }

private:
    fs::path path_;
};

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Blocks of 128 KB into a buffer aligned to a cache line, the kernel's fast
// copy, so the baseline is the best a plain read does.
inline std::size_t plainRead(const std::string& path) {
    constexpr std::size_t blockSize = 128 * 1024;
    static std::vector<char> storage(blockSize + 64);
    void* start = storage.data();
    std::size_t space = storage.size();
    char* block = static_cast<char*>(std::align(64, blockSize, start, space));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::size_t total = 0;
    for (std::size_t got; (got = std::fread(block, 1, blockSize, file)) > 0;)
        total += got + static_cast<unsigned char>(block[0]);
    std::fclose(file);
    return total;
}

} // namespace olv::bench
