// The marks at the largest scale a message file allows: 26 conferences of
// 65,535 messages, every one of them marked. Opening the file (parse and
// marks) with that full marks file is set against opening it with none, and
// opening it with none against one plain read of the file, and saving the
// marks against one plain write of the same number of bytes,
// synced as a save must be to survive a crash.
#include "bench_capture.h"
#include "bench_files.h"
#include "engine/board_identity.h"
#include "engine/marks/loaded_marks.h"
#include "engine/marks/message_identity.h"
#include "engine/mbbs/message_records.h"
#include "engine/mbbs/parse_message_file.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr olv::bench::MessageFileShape shape{
    .conferences = 26, .messagesPerConference = 65535, .linesPerText = 0};

using olv::bench::secondsSince;

// The capture, an empty directory for the marks, and one with the marks
// file of every message read and bookmarked.
class MarksBench {
public:
    MarksBench()
        : file_(scratch_.writeFile("HUGE.MSG", olv::bench::messageFile(shape))),
          none_((scratch_.path() / "none").string()), full_((scratch_.path() / "full").string()) {
        fs::create_directories(none_);
        fs::create_directories(full_);
        openWith(full_);
        for (int c = 0; c < shape.conferences; ++c) {
            for (int m = 0; m < shape.messagesPerConference; ++m) {
                olv::setMarks(olv::bench::capture().marks, c, m,
                              olv::markRead | olv::markBookmarked, true);
            }
        }
        saved_ = olv::saveMarks(olv::bench::capture().marks).ok();
        release();
    }

    // The parse and the marks, as an open takes them up.
    bool openWith(const std::string& marksDirectory) {
        olv::BoardIdentity board;
        const olv::ParsedMessageFile parsed =
            olv::parseMessageFile(olv::bench::capture().replies, file_, board);
        const olv::MarksOpening opened = olv::openMarks(
            olv::bench::capture().marks, marksDirectory,
            olv::boardKey(olv::bench::capture().packet.layout().serial, board.boardName),
            olv::bench::capture().packet, board.ownAddress);
        return parsed.conferenceCount == shape.conferences && opened.writable;
    }

    static void release() {
        olv::closeMarks(olv::bench::capture().marks);
        olv::releaseMessageRecords(olv::bench::capture().packet.file());
    }

    bool saved() const { return saved_; }
    const std::string& file() const { return file_; }
    const std::string& none() const { return none_; }
    const std::string& full() const { return full_; }
    std::string marksFile() const {
        for (const auto& entry : fs::directory_iterator(full_)) {
            if (entry.path().extension() == ".MRK") {
                return entry.path().string();
            }
        }
        return {};
    }

private:
    olv::bench::ScratchDirectory scratch_{"marks"};
    std::string file_;
    std::string none_;
    std::string full_;
    bool saved_ = false;
};

MarksBench& marksBench() {
    static MarksBench bench;
    return bench;
}

void BM_OpenWithFullMarksAgainstNone(benchmark::State& state) {
    MarksBench& bench = marksBench();
    double noneSeconds = 0, fullSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!bench.openWith(bench.none())) {
            state.SkipWithError("the capture did not open without marks");
        }
        noneSeconds += secondsSince(start);
        MarksBench::release();
        start = std::chrono::steady_clock::now();
        if (!bench.openWith(bench.full()) ||
            olv::newMessageCount(olv::bench::capture().marks, 25) != 0) {
            state.SkipWithError("the capture did not open with its marks");
        }
        fullSeconds += secondsSince(start);
        state.SetIterationTime(secondsSince(start));
        MarksBench::release();
    }
    const auto n = static_cast<double>(state.iterations());
    const double readSeconds = olv::bench::plainReadSeconds(bench.file(), 3);
    state.counters["plain_read_ms"] = 1e3 * readSeconds;
    state.counters["open_without_marks_to_read_ratio"] = noneSeconds / n / readSeconds;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(bench.file())) / 1e6;
    state.counters["open_without_marks_ms"] = 1e3 * noneSeconds / n;
    state.counters["open_with_marks_ms"] = 1e3 * fullSeconds / n;
    state.counters["marks_open_ratio"] = fullSeconds / noneSeconds;
}
BENCHMARK(BM_OpenWithFullMarksAgainstNone)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Creates the file anew, as the save creates its temporary file, writes
// every byte in one write and syncs it.
bool plainWrite(const std::string& path, const std::vector<char>& bytes) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

void BM_SaveAgainstPlainWrite(benchmark::State& state) {
    MarksBench& bench = marksBench();
    if (!bench.saved() || !bench.openWith(bench.full())) {
        state.SkipWithError("no marks to save");
        return;
    }
    const std::string marks = bench.marksFile();
    const std::vector<char> bytes(fs::file_size(marks), 'x');
    const std::string plain = bench.full() + "/PLAIN.BIN";
    double saveSeconds = 0, writeSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!plainWrite(plain, bytes)) {
            state.SkipWithError("the plain write failed");
        }
        writeSeconds += secondsSince(start);
        start = std::chrono::steady_clock::now();
        if (!olv::saveMarks(olv::bench::capture().marks).ok()) {
            state.SkipWithError("the save failed");
        }
        saveSeconds += secondsSince(start);
        state.SetIterationTime(secondsSince(start));
    }
    MarksBench::release();
    const auto n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = 1e3 * saveSeconds / n;
    state.counters["plain_write_ms"] = 1e3 * writeSeconds / n;
    state.counters["marks_save_to_write_ratio"] = saveSeconds / writeSeconds;
    state.counters["marks_file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_SaveAgainstPlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
