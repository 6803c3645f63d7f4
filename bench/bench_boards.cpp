// Filling the Boards window for 20 boards of the board format, each with a
// packet waiting, a reply file, a capture of 65,535 messages and a marks
// file of 65,535 entries, set against one plain read of the same marks
// files and capture summaries: what the counts cannot do without.
#include "bench_files.h"
#include "engine/boards/board_list.h"
#include "engine/boards/capture_summary.h"
#include "engine/marks/marks_file.h"
#include "engine/marks/message_identity.h"
#include "engine/mbbs/reply_blocks.h"
#include "engine/message_marks.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int boardCount = 20;
// The check in the benchmark rests on this being odd: 65535 / 2 gives 32767, which is exactly the
// number of even keys from 1 to 65535.
constexpr olv::MessageKey messagesPerBoard = 65535;

using olv::bench::secondsSince;

std::string headerOf(int board) {
    std::string text = olv::bench::boardHeader(1);
    // The 10 is the length of "PSERNUM: 1", so the whole number is replaced and board 3 reads
    // "PSERNUM: 1003". The text has to stand in the header, since replace throws when find returns
    // npos.
    text.replace(text.find("PSERNUM: 1"), 10, "PSERNUM: " + std::to_string(1000 + board));
    return text;
}

std::string replyFile(int replies) {
    // The name, board and sysop repeat those that boardHeader writes into the capture; the 123 is
    // also in the names of the packet and the reply file.
    const olv::BoardIdentity identity{"/123 (NIGHT OWL)", "Bench Board", "Bench Sysop"};
    std::string text = olv::replyHeaderBlock(identity, std::nullopt);
    for (int r = 0; r < replies; ++r) {
        text += olv::newMessageBlock({"Hello", "/-1 ALL", 'A'}, {}, "A reply");
    }
    return text;
}

// Every board's directories and files, and the files the counts read.
class BoardsBench {
public:
    BoardsBench() {
        // All boards share this one directory for their marks and summaries, and only the key in
        // the file names keeps them apart.
        const fs::path root = scratch_.path();
        for (int b = 0; b < boardCount; ++b) {
            const fs::path base = root / ("board" + std::to_string(b));
            fs::create_directories(base / "WORKDIRS");
            fs::create_directories(base / "OUTBOUND");
            places_.push_back({"B" + std::to_string(b) + ".CFG", root.string(),
                               (base / "WORKDIRS").string(), (base / "OUTBOUND").string()});
            write(base / "WORKDIRS" / "BENCH.MSG", headerOf(b));
            write(base / "OUTBOUND" / "u123@A.ZIP", "packet");
            write(base / "OUTBOUND" / "ID123.POW", replyFile(5));
            // The number has to be the one headerOf writes for the same board, 1000 + b, so that
            // the key belongs to that capture.
            writeMail(root.string(), olv::boardKey(std::to_string(1000 + b), ""));
        }
    }

    const std::vector<olv::BoardPlace>& places() const { return places_; }
    const std::vector<std::string>& countedFiles() const { return counted_; }

private:
    static void write(const fs::path& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before anything reads the file.
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    // Every message of the capture in the summary, one in eight personal,
    // every other one marked read.
    void writeMail(const std::string& directory, const std::string& key) {
        olv::CaptureSummary summary;
        olv::MarksImage marks;
        marks.capture = 1;
        for (olv::MessageKey k = 1; k <= messagesPerBoard; ++k) {
            // Multiplying by 7919 spreads the keys apart while keeping them distinct and
            // ascending; the largest is 518,971,665.
            summary.messages.push_back(k * 7919);
            if (k % 8 == 0) {
                summary.personal.push_back(k * 7919);
            }
            // Odd k are read and even k only bookmarked, which leaves 32,767 messages that still
            // count as new.
            marks.entries.push_back(
                {k * 7919, 1,
                 static_cast<std::uint8_t>(k % 2 ? olv::markRead : olv::markBookmarked)});
        }
        (void)olv::writeCaptureSummary(directory, key, summary);
        const std::vector<unsigned char> bytes = olv::encodeMarks(marks);
        const std::string marksPath = directory + "/" + olv::marksFileName(key);
        std::ofstream(marksPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        counted_.push_back(marksPath);
        counted_.push_back(directory + "/" + olv::captureSummaryName(key));
    }

    // Owns the directory that all the paths below point into, and removes it when the bench object
    // goes.
    olv::bench::ScratchDirectory scratch_{"boards"};
    std::vector<olv::BoardPlace> places_;
    std::vector<std::string> counted_;
};

double plainReadAll(const std::vector<std::string>& files) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t total = 0;
    for (const std::string& file : files) {
        total += olv::bench::plainRead(file);
    }
    // Keeps the compiler from dropping the reads because their sum is otherwise unused.
    benchmark::DoNotOptimize(total);
    return secondsSince(start);
}

void BM_FillAgainstPlainRead(benchmark::State& state) {
    const BoardsBench bench;
    plainReadAll(bench.countedFiles()); // into the page cache
    double fillSeconds = 0, readSeconds = 0;
    for (auto _ : state) {
        // The baseline is read again in every iteration, just before the fill, so both sums cover
        // the same rounds and the ratio needs no division by n.
        readSeconds += plainReadAll(bench.countedFiles());
        const auto start = std::chrono::steady_clock::now();
        const std::vector<olv::BoardSummary> boards = olv::listBoards(bench.places());
        const double seconds = secondsSince(start);
        fillSeconds += seconds;
        state.SetIterationTime(seconds);
        // Checked after the clock has stopped, so it adds nothing to the figures. The size comes
        // first, so boards[0] is touched only when all 20 boards are there.
        if (boards.size() != boardCount || boards[0].newMessages != messagesPerBoard / 2 ||
            boards[0].unsentReplies != 5) {
            state.SkipWithError("the boards were not counted as written");
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fill_ms"] = 1e3 * fillSeconds / n;
    state.counters["plain_read_ms"] = 1e3 * readSeconds / n;
    state.counters["fill_to_read_ratio"] = fillSeconds / readSeconds;
}
// Manual time makes the reported time that of listBoards alone, without the plain reads that share
// the loop.
BENCHMARK(BM_FillAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
