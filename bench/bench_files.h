// What the benchmarks open: captured message files made to measure (a board
// header, the public list of the conferences, messages of lines of 64
// characters) in a scratch directory of the process's own.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace olv::bench {

struct MessageFileShape {
    int conferences = 26; // the most the format allows
    int messagesPerConference = 256;
    int linesPerText = 14;    // about 900 bytes a text
    bool alternating = false; // message m of every conference, then m + 1 ...
    // Lines of words drawn at random, as mail reads and compresses, instead
    // of lines of one letter.
    bool randomWords = false;
};

// Words of one to four syllables, drawn so that a few are common and most
// are rare, as in mail; the same seed gives the same words on any machine.
class RandomWords {
public:
    explicit RandomWords(std::uint32_t seed = 1) : random_(seed) {
        static constexpr const char* syllables[] = {
            "ta", "re",   "mon", "ka", "li",  "ber", "so", "nu",  "vel", "di", "ar", "pe", "sti",
            "go", "ran",  "me",  "lo", "tu",  "ei",  "ha", "qui", "dor", "fa", "ne", "bo", "wix",
            "ul", "chen", "y",   "o",  "zem", "pra", "it", "gu",  "sal", "ob", "er", "an", "is"};
        constexpr std::size_t count = sizeof syllables / sizeof *syllables;
        std::mt19937 letters(seed + 1);
        for (std::size_t w = 0; w < 30000; ++w) {
            std::string word;
            for (std::size_t s = 0, n = 1 + letters() % 4; s < n; ++s) {
                word += syllables[letters() % count];
            }
            words_.push_back(word);
        }
    }

    // A word; word i of the vocabulary comes about 1/(i+1) as often as the first.
    const std::string& word() {
        const double u = std::uniform_real_distribution<double>(0, 1)(random_);
        const auto i = static_cast<std::size_t>(std::exp(u * std::log(double(words_.size())))) - 1;
        return words_[std::min(i, words_.size() - 1)];
    }

    // Words and blanks up to `width` characters.
    std::string line(std::size_t width) {
        std::string text;
        for (;;) {
            const std::string& next = word();
            if (text.size() + next.size() + 1 > width) {
                return text;
            }
            text += (text.empty() ? "" : " ") + next;
        }
    }

private:
    std::mt19937 random_;
    std::vector<std::string> words_;
};

inline std::string boardHeader(int conferences) {
    std::string text = "MBBS Message Capture Version 4.02\r\n" + std::string(60, '*') +
                       "\r\n*\r\n*   Bench Board   *\r\nPSERNUM: 1\r\nSysop: Bench Sysop\r\n"
                       "Created 1\r\nCreated for /123 (NIGHT OWL)\r\nPUBLIC\r\n";
    for (int c = 0; c < conferences; ++c) {
        text += std::string(1, static_cast<char>('A' + c)) + " - Conference " + std::to_string(c) +
                "\r\n";
    }
    return text + "\r\n\r\n";
}

inline void appendMessage(std::string& text, int conference, int message, int lines,
                          RandomWords* words = nullptr) {
    text += "CONF: " + std::string(1, static_cast<char>('A' + conference)) + "\r\n";
    text += "Subject: Message " + std::to_string(message) + " of conference " +
            std::to_string(conference) +
            "\r\nFrom: /57 (ODA BRENNAN)\r\nTo: /-1 (ALL)\r\nDate: 12/20/26 18:04\r\nRef: Msg# " +
            std::to_string(conference * 1000 + message) + "\r\n";
    const std::string line = std::string(62, 'x') + "\r\n";
    for (int l = 0; l < lines; ++l) {
        text += words ? words->line(62) + "\r\n" : line;
    }
    text += std::string(77, '-') + "\r\n";
}

inline std::string messageFile(const MessageFileShape& shape) {
    std::string text = boardHeader(shape.conferences);
    const int total = shape.conferences * shape.messagesPerConference;
    RandomWords words;
    for (int i = 0; i < total; ++i) {
        const int c = shape.alternating ? i % shape.conferences : i / shape.messagesPerConference;
        const int m = shape.alternating ? i / shape.conferences : i % shape.messagesPerConference;
        appendMessage(text, c, m, shape.linesPerText, shape.randomWords ? &words : nullptr);
    }
    return text;
}

// A directory of this process's own under the temporary directory, removed
// with everything in it when the object goes.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("olv-bench-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::string writeFile(const std::string& name, const std::string& bytes) const {
        const std::string file = (path_ / name).string();
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    }

private:
    std::filesystem::path path_;
};

// Blocks of 128 KB into a buffer aligned to a cache line, the kernel's fast
// copy, so the baseline is the best a plain read does.
inline std::size_t plainRead(const std::string& path) {
    constexpr std::size_t blockSize = 128 * 1024;
    static std::vector<char> storage(blockSize + 64);
    void* start = storage.data();
    std::size_t space = storage.size();
    char* block = static_cast<char*>(std::align(64, blockSize, start, space));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::size_t total = 0;
    for (std::size_t got; (got = std::fread(block, 1, blockSize, file)) > 0;) {
        total += got + static_cast<unsigned char>(block[0]);
    }
    std::fclose(file);
    return total;
}

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline every engine benchmark sets its figures against: the median
// of several plain reads of the file, after one that brings it into the
// page cache, so that each program measures it the same way.
inline double plainReadSeconds(const std::string& path, int reads = 9) {
    plainRead(path);
    std::vector<double> seconds;
    for (int i = 0; i < reads; ++i) {
        const auto start = std::chrono::steady_clock::now();
        volatile std::size_t sink = plainRead(path);
        static_cast<void>(sink);
        seconds.push_back(secondsSince(start));
    }
    std::nth_element(seconds.begin(), seconds.begin() + reads / 2, seconds.end());
    return seconds[static_cast<std::size_t>(reads / 2)];
}

// The largest number of messages a conference can hold, each of one line:
// the file the memory and the open of many messages are measured on.
inline constexpr MessageFileShape tinyMessages{.messagesPerConference = 65535, .linesPerText = 1};

} // namespace olv::bench
