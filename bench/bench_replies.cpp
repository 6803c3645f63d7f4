// Changing a reply file of 1 MB: deleting one block (read, parse, check the
// block, write a temporary file, sync it, rename it over the file) against a
// plain copy of the same file into the same directory, synced as the
// rewrite's file is, so both leave the same bytes safely on disk. The copy
// left unsynced is reported beside it.
#include "bench_files.h"
#include "engine/mbbs/reply_file_reader.h"
#include "engine/mbbs/reply_file_rewrite.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t replyFileSize = 1 << 20;

// A header and blocks of about 1 KB each, as the writer lays them out.
std::string largeReplyFile() {
    std::string bytes = "SYSOPNAME: Bench Sysop\r\nBBSNAME: Bench Board\r\nUSERNAME: NIGHT OWL\r\n"
                        "USERID: /123\r\nMSGBASE: 0\r\n- - - - - -\r\n";
    const std::string line = std::string(70, 'x') + "\r\n";
    for (int n = 0; bytes.size() < replyFileSize; ++n) {
        bytes += "SUBJ: Reply " + std::to_string(n) + "\r\n  TO: /57\r\nRECEIPT: N\r\n";
        bytes += "PRIVATE: N\r\nORIGINAL REF#: " + std::to_string(4000 + n) + "\r\n";
        for (int l = 0; l < 13; ++l) {
            bytes += line;
        }
        bytes += std::string(77, '-') + "\r\n";
    }
    return bytes;
}

// Read in blocks of 128 KB and written to a new file, synced when `sync`.
bool plainCopy(const std::string& from, const std::string& to, bool sync) {
    static std::vector<char> block(128 * 1024);
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = std::fopen(to.c_str(), "wb");
    bool ok = in && out;
    for (std::size_t got; ok && (got = std::fread(block.data(), 1, block.size(), in)) > 0;) {
        ok = std::fwrite(block.data(), 1, got, out) == got;
    }
    ok = ok && std::fflush(out) == 0 && (!sync || ::fsync(fileno(out)) == 0);
    if (in) {
        std::fclose(in);
    }
    if (out) {
        std::fclose(out);
    }
    return ok;
}

void BM_DeleteBlockAgainstPlainCopy(benchmark::State& state) {
    const olv::bench::ScratchDirectory dir("replies");
    const std::string original = largeReplyFile();
    const std::string path = dir.writeFile("ID123.POW", original);
    const std::string copy = (dir.path() / "COPY.POW").string();
    const std::optional<olv::ReplyFileImage> image = olv::parseReplyFile(original);
    if (!image) {
        state.SkipWithError("the bench file is not a reply file");
        return;
    }
    const olv::ReplyBlockRef middle = olv::blockRef(*image, image->blocks.size() / 2);
    double rewriteSeconds = 0, copySeconds = 0, unsyncedSeconds = 0;
    for (auto _ : state) {
        dir.writeFile("ID123.POW", original);
        auto start = std::chrono::steady_clock::now();
        if (!plainCopy(path, copy, false)) {
            state.SkipWithError("the copy failed");
        }
        unsyncedSeconds += olv::bench::secondsSince(start);
        start = std::chrono::steady_clock::now();
        if (!plainCopy(path, copy, true)) {
            state.SkipWithError("the copy failed");
        }
        copySeconds += olv::bench::secondsSince(start);
        start = std::chrono::steady_clock::now();
        if (olv::deleteReplyBlock(path, middle) != olv::ReplyRewrite::written) {
            state.SkipWithError("the rewrite failed");
        }
        const double seconds = olv::bench::secondsSince(start);
        rewriteSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["rewrite_ms"] = 1e3 * rewriteSeconds / n;
    state.counters["copy_ms"] = 1e3 * copySeconds / n;
    state.counters["rewrite_to_copy_ratio"] = rewriteSeconds / copySeconds;
    // What the syncs cost: the same rewrite against a copy left to the cache.
    state.counters["rewrite_to_unsynced_copy_ratio"] = rewriteSeconds / unsyncedSeconds;
    state.counters["file_MB"] = static_cast<double>(original.size()) / 1e6;
}
BENCHMARK(BM_DeleteBlockAgainstPlainCopy)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
