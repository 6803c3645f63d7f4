// The message file engine on the largest file the format allows: 26
// conferences of 256 messages of about 1 KB. A complete open (parse, index,
// records, first text) is set against one plain sequential read of the same
// file, and loading each message's text against plainly reading its bytes.
// The same messages with their conferences alternating (A, B, ... Z, A, ...)
// are opened against the grouped file.
#include "bench_capture.h"
#include "bench_files.h"
#include "engine/board_identity.h"
#include "engine/mbbs/message_index.h"
#include "engine/mbbs/message_records.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/parse_message_file.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int conferences = olv::bench::MessageFileShape{}.conferences;
constexpr int messagesPerConference = olv::bench::MessageFileShape{}.messagesPerConference;
constexpr std::size_t textBufferSize = 12000;

// The grouped file and the same messages with their conferences alternating.
class BenchDirectory {
public:
    BenchDirectory()
        : file_(scratch_.writeFile("LARGEST.MSG", olv::bench::messageFile({}))),
          alternatingFile_(scratch_.writeFile("ALTERNATING.MSG",
                                              olv::bench::messageFile({.alternating = true}))) {}
    const std::string& file() const { return file_; }
    const std::string& alternatingFile() const { return alternatingFile_; }

private:
    olv::bench::ScratchDirectory scratch_{"engine"};
    std::string file_;
    std::string alternatingFile_;
};

const BenchDirectory& benchDirectory() {
    static const BenchDirectory directory;
    return directory;
}

const std::string& benchFile() {
    return benchDirectory().file();
}

using olv::bench::secondsSince;

using olv::bench::plainRead;

// Line by line with fgets, as a simple text reader reads.
std::size_t lineRead(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    char line[256];
    std::size_t total = 0;
    while (std::fgets(line, sizeof line, file)) {
        total += static_cast<unsigned char>(line[0]);
    }
    std::fclose(file);
    return total;
}

// The index files alone, as an open handles them: 26 files of 256 positions
// created, written in one write each and deleted, by the engine's own
// functions; the open holds their entries and does not read them back.
double indexFilesSeconds(const fs::path& dir, std::vector<char>& entries) {
    olv::IndexedMessages indexed;
    for (int c = 0; c < conferences; ++c) {
        indexed.indexFileNames[static_cast<std::size_t>(c)] =
            (dir / ("LARGEST.IX" + std::string(1, static_cast<char>('A' + c)))).string();
        indexed.entries[static_cast<std::size_t>(c)].assign(entries.size() / 4, 0x41424344);
    }
    const auto start = std::chrono::steady_clock::now();
    if (olv::writeIndexFiles(indexed, conferences) == 0) {
        olv::removeIndexFiles(indexed, conferences);
    }
    return secondsSince(start);
}

std::uint16_t completeOpen(const std::string& path, olv::BoardIdentity& board,
                           std::vector<char>& text) {
    const std::uint16_t count =
        olv::parseMessageFile(olv::bench::capture().replies, path, board).conferenceCount;
    olv::openMessageText(olv::bench::capture().packet, path, text);
    return count;
}

void release() {
    olv::closeMessageText(olv::bench::capture().packet);
    olv::releaseMessageRecords(olv::bench::capture().packet.file());
}

void BM_CompleteOpenAgainstPlainRead(benchmark::State& state) {
    const std::string& path = benchFile();
    olv::BoardIdentity board;
    std::vector<char> text(textBufferSize);
    std::vector<char> entries(4 * messagesPerConference, 'x');
    const fs::path dir = fs::path(path).parent_path();
    double openSeconds = 0, lineSeconds = 0, filesSeconds = 0;
    const double readSeconds = olv::bench::plainReadSeconds(path);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(lineRead(path));
        lineSeconds += secondsSince(start);
        start = std::chrono::steady_clock::now();
        if (completeOpen(path, board, text) != conferences) {
            state.SkipWithError("the benchmark file did not open");
        }
        openSeconds += secondsSince(start);
        state.SetIterationTime(secondsSince(start));
        release();
        filesSeconds += indexFilesSeconds(dir, entries);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["complete_open_ms"] = 1e3 * openSeconds / n;
    state.counters["plain_read_ms"] = 1e3 * readSeconds;
    state.counters["open_to_read_ratio"] = openSeconds / n / readSeconds;
    state.counters["line_read_ms"] = 1e3 * lineSeconds / n;
    state.counters["open_to_line_read_ratio"] = openSeconds / lineSeconds;
    // What the index files alone cost, and the rest of the open.
    state.counters["index_files_to_read_ratio"] = filesSeconds / n / readSeconds;
    state.counters["open_less_index_files_to_read_ratio"] =
        (openSeconds - filesSeconds) / n / readSeconds;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}
BENCHMARK(BM_CompleteOpenAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IndexFilesAgainstPlainRead(benchmark::State& state) {
    const std::string& path = benchFile();
    const fs::path dir = fs::path(path).parent_path();
    std::vector<char> entries(4 * messagesPerConference, 'x');
    double filesSeconds = 0;
    const double readSeconds = olv::bench::plainReadSeconds(path);
    for (auto _ : state) {
        const double seconds = indexFilesSeconds(dir, entries);
        filesSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["index_files_to_read_ratio"] =
        filesSeconds / static_cast<double>(state.iterations()) / readSeconds;
}
BENCHMARK(BM_IndexFilesAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

// A figure of this process's memory from /proc/self/status, in bytes.
double statusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key + ":")) {
            return 1024.0 * std::stod(line.substr(key.size() + 1));
        }
    }
    return 0;
}

// The peak resident size starts again from the present one.
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The most messages a file can hold, each of one line: the complete open
// against the plain read, and the memory the open takes per message (the
// peak resident size during the open less the size before it; the file's
// bytes are read through, not kept).
void BM_TinyMessagesOpenAndMemory(benchmark::State& state) {
    const olv::bench::ScratchDirectory scratch("tiny");
    const std::string path =
        scratch.writeFile("TINY.MSG", olv::bench::messageFile(olv::bench::tinyMessages));
    const double readSeconds = olv::bench::plainReadSeconds(path, 3);
    const double messages = double(olv::bench::tinyMessages.conferences) *
                            olv::bench::tinyMessages.messagesPerConference;
    olv::BoardIdentity board;
    std::vector<char> text(textBufferSize);
    double openSeconds = 0, heapBytes = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const double before = statusBytes("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        if (completeOpen(path, board, text) != olv::bench::tinyMessages.conferences) {
            state.SkipWithError("the benchmark file did not open");
        }
        const double seconds = secondsSince(start);
        if (heapBytes == 0) { // freed blocks stay with the process after the first open
            heapBytes = statusBytes("VmHWM") - before;
        }
        openSeconds += seconds;
        state.SetIterationTime(seconds);
        release();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["complete_open_ms"] = 1e3 * openSeconds / n;
    state.counters["plain_read_ms"] = 1e3 * readSeconds;
    state.counters["open_to_read_ratio"] = openSeconds / n / readSeconds;
    state.counters["heap_bytes_per_message"] = heapBytes / messages;
    state.counters["file_bytes_per_message"] = double(fs::file_size(path)) / messages;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}
BENCHMARK(BM_TinyMessagesOpenAndMemory)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The alternating file's complete open against the grouped file's: the order
// of the messages should cost next to nothing.
void BM_AlternatingAgainstGroupedOpen(benchmark::State& state) {
    const std::string& grouped = benchFile();
    const std::string& alternating = benchDirectory().alternatingFile();
    olv::BoardIdentity board;
    std::vector<char> text(textBufferSize);
    double groupedSeconds = 0, alternatingSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (completeOpen(grouped, board, text) != conferences) {
            state.SkipWithError("the grouped file did not open");
        }
        groupedSeconds += secondsSince(start);
        release();
        start = std::chrono::steady_clock::now();
        if (completeOpen(alternating, board, text) != conferences) {
            state.SkipWithError("the alternating file did not open");
        }
        alternatingSeconds += secondsSince(start);
        state.SetIterationTime(secondsSince(start));
        release();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["alternating_open_ms"] = 1e3 * alternatingSeconds / n;
    state.counters["grouped_open_ms"] = 1e3 * groupedSeconds / n;
    state.counters["alternating_to_grouped_ratio"] = alternatingSeconds / groupedSeconds;
}
BENCHMARK(BM_AlternatingAgainstGroupedOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each message's text through loadMessageText, against a plain seek and read
// of the same bytes.
void BM_LoadMessageTextAgainstPlainRead(benchmark::State& state) {
    const std::string& path = benchFile();
    olv::BoardIdentity board;
    std::vector<char> text(textBufferSize);
    completeOpen(path, board, text);
    olv::MessageFile& file = olv::bench::capture().packet.file();
    std::FILE* plain = std::fopen(path.c_str(), "rb");
    std::vector<char> bytes(1024);
    double loadSeconds = 0, readSeconds = 0;
    const double messages = conferences * messagesPerConference;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (std::uint16_t c = 0; c < conferences; ++c) {
            for (std::uint16_t m = 0; m < messagesPerConference; ++m) {
                file.currentConference = c;
                file.currentMessage = m;
                benchmark::DoNotOptimize(olv::loadMessageText(olv::bench::capture().packet, text));
            }
        }
        loadSeconds += secondsSince(start);
        state.SetIterationTime(secondsSince(start));
        start = std::chrono::steady_clock::now();
        for (const olv::MessageTable& records : file.messageTables) {
            for (std::size_t m = 0; m < records.size(); ++m) {
                std::fseek(plain, records.textOffset(m), SEEK_SET);
                benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), plain));
            }
        }
        readSeconds += secondsSince(start);
    }
    std::fclose(plain);
    release();
    const auto n = static_cast<double>(state.iterations());
    state.counters["load_text_us_per_message"] = 1e6 * loadSeconds / n / messages;
    state.counters["plain_read_us_per_message"] = 1e6 * readSeconds / n / messages;
    state.counters["load_to_read_ratio"] = loadSeconds / readSeconds;
}
BENCHMARK(BM_LoadMessageTextAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
