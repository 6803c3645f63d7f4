// Opening an unpacked QWK packet of 26 conferences of 65,535 one-line
// messages (the most a conference's 16-bit logical numbers count) for
// reading: the open (CONTROL.DAT read, MESSAGES.DAT mapped and scanned, every
// NDX file checked, the reader built) against one plain read of the same
// files and against reading MESSAGES.DAT whole into memory, and the heap the
// open takes a message (MESSAGES.DAT is mapped, not copied into the heap).
// Then the marks of that packet: opened without a marks file and with one
// (every tenth message read), each with the keys the capture summary takes,
// against the reader's open in the same run.
#include "bench_files.h"
#include "engine/marks/loaded_marks.h"
#include "engine/message_marks.h"
#include "engine/qwk/qwk_index.h"
#include "engine/qwk/qwk_packet.h"
#include "engine/qwk/qwk_reader.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int conferences = 26;
constexpr int messagesPerConference = 65535;

void putField(std::string& record, std::size_t at, std::size_t width, const std::string& text) {
    record.replace(at, width, (text + std::string(width, ' ')).substr(0, width));
}

// The packet's files, the messages grouped by conference as boards write them;
// with `longFields`, every text opens with a long To and Subject, as a board
// whose users have long names writes them.
void writePacket(const olv::bench::ScratchDirectory& dir, bool longFields) {
    std::string control = "Bench Board\r\nNowhere\r\n555-0100\r\nBench Sysop\r\n00001,BENCH\r\n"
                          "12-20-2026,18:04:00\r\nNIGHT OWL\r\n\r\n0\r\n" +
                          std::to_string(conferences * messagesPerConference) + "\r\n" +
                          std::to_string(conferences - 1) + "\r\n";
    std::string messages(128, ' ');
    messages.reserve(std::size_t{conferences} * messagesPerConference * 256 + 128);
    olv::bench::RandomWords words;
    std::uint32_t record = 1;
    for (int c = 0; c < conferences; ++c) {
        control += std::to_string(c) + "\r\nConference " + std::to_string(c) + "\r\n";
        std::string ndx;
        for (int m = 0; m < messagesPerConference; ++m) {
            std::string header(128, ' ');
            putField(header, 1, 7, std::to_string(m + 1));
            putField(header, 8, 13, "12-20-2618:04");
            putField(header, 21, 25, m % 50 == 0 ? "NIGHT OWL" : "ALL");
            putField(header, 46, 25, "ODA BRENNAN");
            putField(header, 71, 25, words.line(25));
            std::string text = words.line(79) + '\xE3';
            if (longFields) {
                text = "To: NIGHT OWL OF THE HARBOUR LIGHTS\xE3Subject: " + words.line(40) +
                       "\xE3\xE3" + text;
            }
            text.resize((text.size() + 127) / 128 * 128, ' ');
            const std::uint32_t blocks = 1 + static_cast<std::uint32_t>(text.size() / 128);
            putField(header, 116, 6, std::to_string(blocks));
            header[122] = '\xE1';
            header[123] = static_cast<char>(c);
            header[124] = 0;
            messages += header + text;
            const auto number = olv::qwk::msbinOf(record + 1);
            ndx.append(reinterpret_cast<const char*>(number.data()), 4);
            ndx += static_cast<char>(c);
            record += blocks;
        }
        char name[16];
        std::snprintf(name, sizeof name, "%03d.NDX", c);
        dir.writeFile(name, ndx);
    }
    dir.writeFile("CONTROL.DAT", control + "HELLO\r\nNEWS\r\nGOODBYE\r\n");
    dir.writeFile("MESSAGES.DAT", messages);
}

// One plain read of every file of the directory: the median of five.
double plainReadAllSeconds(const std::filesystem::path& dir) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        files.push_back(entry.path().string());
    }
    std::vector<double> seconds;
    for (int i = 0; i < 6; ++i) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& file : files) {
            volatile std::size_t sink = olv::bench::plainRead(file);
            static_cast<void>(sink);
        }
        if (i > 0) { // the first brings the files into the page cache
            seconds.push_back(olv::bench::secondsSince(start));
        }
    }
    std::nth_element(seconds.begin(), seconds.begin() + 2, seconds.end());
    return seconds[2];
}

// Reading MESSAGES.DAT whole into fresh memory, as a reader that keeps the
// bytes must: the floor under the open, beside the plain read.
double wholeReadSeconds(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
    const auto bytes = std::make_unique_for_overwrite<char[]>(size);
    const std::size_t got = file != nullptr ? std::fread(bytes.get(), 1, size, file) : 0;
    if (file != nullptr) {
        std::fclose(file);
    }
    benchmark::DoNotOptimize(got);
    return olv::bench::secondsSince(start);
}

// Small blocks and the large ones malloc maps on their own.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_QwkOpenAgainstPlainRead(benchmark::State& state) {
    const olv::bench::ScratchDirectory dir("qwk");
    writePacket(dir, state.range(0) != 0);
    const double readSeconds = plainReadAllSeconds(dir.path());
    const double messages = double(conferences) * messagesPerConference;
    const double messagesBytes = double(std::filesystem::file_size(dir.path() / "MESSAGES.DAT"));
    const double wholeSeconds = wholeReadSeconds((dir.path() / "MESSAGES.DAT").string());
    double openSeconds = 0, heapBytes = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        const auto start = std::chrono::steady_clock::now();
        const olv::qwk::ReaderOpen open = olv::qwk::openQwkReader(dir.path().string());
        const double seconds = olv::bench::secondsSince(start);
        heapBytes = double(heapInUse() - before);
        if (!open.result.ok() || open.reader->packet().messages().size() != std::size_t(messages) ||
            open.reader->packet().counts().indexEntriesPassedOver != 0) {
            state.SkipWithError("the benchmark packet did not open whole");
        }
        openSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = 1e3 * openSeconds / n;
    state.counters["plain_read_ms"] = 1e3 * readSeconds;
    state.counters["open_to_read_ratio"] = openSeconds / n / readSeconds;
    state.counters["whole_read_ms"] = 1e3 * wholeSeconds;
    state.counters["open_to_whole_read_ratio"] = openSeconds / n / wholeSeconds;
    state.counters["heap_bytes_per_message"] = heapBytes / messages;
    state.counters["file_bytes_per_message"] = messagesBytes / messages;
}
BENCHMARK(BM_QwkOpenAgainstPlainRead)
    ->ArgName("long_fields")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The marks' open and the summary's keys, the median of three.
double marksOpenSeconds(olv::LoadedMarks& marks, const std::string& directory,
                        const olv::PacketReader& packet) {
    std::vector<double> seconds;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        static_cast<void>(olv::openMarks(marks, directory, packet.boardKey(), packet,
                                         packet.identity().ownAddress));
        const std::vector<olv::MessageKey> all = olv::loadedKeys(marks);
        const std::vector<olv::MessageKey> personal = olv::loadedKeys(marks, olv::markPersonal);
        seconds.push_back(olv::bench::secondsSince(start));
        benchmark::DoNotOptimize(all.size() + personal.size());
    }
    std::nth_element(seconds.begin(), seconds.begin() + 1, seconds.end());
    return seconds[1];
}

void BM_QwkMarksOpenAgainstReaderOpen(benchmark::State& state) {
    const olv::bench::ScratchDirectory dir("qwk");
    writePacket(dir, false);
    const olv::bench::ScratchDirectory marksDir("qwk-marks");
    double readerSeconds = 0, freshSeconds = 0, storedSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const olv::qwk::ReaderOpen open = olv::qwk::openQwkReader(dir.path().string());
        readerSeconds += olv::bench::secondsSince(start);
        if (!open.result.ok()) {
            state.SkipWithError("the benchmark packet did not open");
            return;
        }
        const olv::PacketReader& packet = *open.reader;
        std::filesystem::remove_all(marksDir.path());
        std::filesystem::create_directories(marksDir.path());
        olv::LoadedMarks marks;
        const double fresh = marksOpenSeconds(marks, marksDir.path().string(), packet);
        for (std::size_t c = 0; c < packet.conferenceCount(); ++c) {
            for (std::size_t m = 0; m < packet.messageCount(c); m += 10) {
                olv::setMarks(marks, static_cast<int>(c), static_cast<int>(m), olv::markRead, true);
            }
        }
        if (!olv::saveMarks(marks).ok()) {
            state.SkipWithError("the marks file could not be written");
            return;
        }
        olv::closeMarks(marks);
        const double stored = marksOpenSeconds(marks, marksDir.path().string(), packet);
        freshSeconds += fresh;
        storedSeconds += stored;
        state.SetIterationTime(fresh + stored);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["reader_open_ms"] = 1e3 * readerSeconds / n;
    state.counters["marks_open_ms"] = 1e3 * freshSeconds / n;
    state.counters["marks_open_stored_ms"] = 1e3 * storedSeconds / n;
    state.counters["marks_open_to_reader_open_ratio"] = freshSeconds / readerSeconds;
    state.counters["marks_open_stored_to_reader_open_ratio"] = storedSeconds / readerSeconds;
}
BENCHMARK(BM_QwkMarksOpenAgainstReaderOpen)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
