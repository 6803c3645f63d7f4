// Our own files at their largest: loading a personal word list of 10,000,
// 20,000 and 40,000 words against a plain read of the same file split into
// lines (the ratio stays flat when the load is linear), and appending one
// message to a 512 MiB kept file against appending it to an empty one (the
// ratio stays near 1 when the append does not read the old file).
#include "bench_files.h"
#include "engine/keep/kept_file.h"
#include "spelling/personal_words.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using olv::bench::secondsSince;

std::string wordList(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes += "word" + std::to_string(i * 7919) + "\n";
    }
    return bytes;
}

std::size_t plainLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(std::move(line));
    }
    return lines.size();
}

void BM_PersonalWordsLoadToPlainRead(benchmark::State& state) {
    const olv::bench::ScratchDirectory scratch("words");
    const std::string path =
        scratch.writeFile("OLVTWORD.TXT", wordList(static_cast<int>(state.range(0))));
    double loadSeconds = 0;
    double readSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const olv::spelling::PersonalWords words(scratch.path().string(), "OLVTWORD.TXT");
        benchmark::DoNotOptimize(words.words().size());
        loadSeconds += secondsSince(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plainLines(path));
        readSeconds += secondsSince(start);
    }
    state.counters["ratio"] = loadSeconds / readSeconds;
    state.counters["load_ms"] = 1000 * loadSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PersonalWordsLoadToPlainRead)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);

void BM_KeptAppendToLargeFile(benchmark::State& state) {
    const olv::bench::ScratchDirectory scratch("kept");
    const std::string large = (scratch.path() / "large.txt").string();
    const std::string small = (scratch.path() / "small.txt").string();
    const std::string message(2000, 'm');
    double largeSeconds = 0;
    double smallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // 512 MiB that take no room: a sparse file ending with a line end.
        std::filesystem::remove(large);
        std::filesystem::remove(small);
        const int fd = ::open(large.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::pwrite(fd, "\n", 1, (off_t{512} << 20) - 1);
        ::close(fd);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            olv::writeKeptFile(large, message, olv::KeptEncoding::utf8, olv::ExistingFile::append));
        largeSeconds += secondsSince(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            olv::writeKeptFile(small, message, olv::KeptEncoding::utf8, olv::ExistingFile::append));
        smallSeconds += secondsSince(start);
    }
    state.counters["ratio"] = largeSeconds / smallSeconds;
    state.counters["large_ms"] = 1000 * largeSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeptAppendToLargeFile)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
