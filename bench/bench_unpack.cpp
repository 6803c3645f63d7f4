// The built-in unpacker on a packet holding the largest message file the
// format allows (26 conferences of 256 messages of about 1 KB of random
// words, which compress as mail does), against a plain libarchive extraction
// of the same packet to disk in the same run.
#include "bench_files.h"
#include "engine/unpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* messageFileName = "LARGEST.MSG";

// libarchive frees readers and writers through different functions, so each has its own deleter.
struct ReaderFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriterFree {
    void operator()(archive* a) const { archive_write_free(a); }
};

void writePacket(const std::string& path, const std::string& text) {
    std::unique_ptr<archive, WriterFree> writer(archive_write_new());
    archive_write_set_format_zip(writer.get());
    archive_write_open_filename(writer.get(), path.c_str());
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                        archive_entry_free);
    archive_entry_set_pathname(entry.get(), messageFileName);
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    // The size goes in before the header is written, because libarchive accepts no more data for
    // an entry than its header declares.
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(text.size()));
    archive_write_header(writer.get(), entry.get());
    archive_write_data(writer.get(), text.data(), text.size());
    // Closing writes the zip's central directory, which completes the packet.
    archive_write_close(writer.get());
}

// The packet and two work directories of this process's own, removed at exit.
class BenchDirectory {
public:
    // The scratch directory is a member, so it already exists when the body runs. The two targets
    // are separate so that neither extraction writes over the other's file.
    BenchDirectory() {
        fs::create_directories(scratch_.path() / "program");
        fs::create_directories(scratch_.path() / "plain");
        writePacket(packet(), olv::bench::messageFile({.randomWords = true}));
    }
    std::string packet() const { return (scratch_.path() / "PACKET.ZIP").string(); }
    std::string programDir() const { return (scratch_.path() / "program").string(); }
    std::string plainDir() const { return (scratch_.path() / "plain").string(); }

private:
    olv::bench::ScratchDirectory scratch_{"unpack"};
};

using olv::bench::secondsSince;

// libarchive's own extraction to disk, each entry under the directory given.
bool plainExtract(const std::string& packet, const std::string& dir) {
    std::unique_ptr<archive, ReaderFree> reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_filename(reader.get(), packet.c_str(), 64 * 1024) != ARCHIVE_OK) {
        return false;
    }
    // Belongs to the reader, which reuses it for the next header, so it is not freed here.
    archive_entry* entry = nullptr;
    while (archive_read_next_header(reader.get(), &entry) == ARCHIVE_OK) {
        // archive_read_extract writes to the path held in the entry. Without the directory in
        // front, the file would land in the current directory.
        const std::string target = dir + "/" + archive_entry_pathname(entry);
        archive_entry_set_pathname(entry, target.c_str());
        // With no flags set, libarchive replaces a file that already exists, so later rounds can
        // extract to the same place.
        if (archive_read_extract(reader.get(), entry, 0) != ARCHIVE_OK) {
            return false;
        }
    }
    return true;
}

void BM_UnpackAgainstPlainExtract(benchmark::State& state) {
    // Built outside the timed part. The library may call this function several times while it
    // settles the number of iterations, and each call then writes a fresh packet.
    const BenchDirectory dir;
    // The unpacker takes the packet's directory and its file name separately, followed by the
    // directory to unpack into.
    const std::vector<std::string> args = olv::unpackCommandArgs(
        fs::path(dir.packet()).parent_path().string(), "PACKET.ZIP", dir.programDir());
    double unpackSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!plainExtract(dir.packet(), dir.plainDir())) {
            state.SkipWithError("the plain extraction failed");
        }
        plainSeconds += secondsSince(start);
        start = std::chrono::steady_clock::now();
        if (!olv::runUnpackCommand(args).succeeded()) {
            state.SkipWithError("the unpacker failed");
        }
        unpackSeconds += secondsSince(start);
        // The clock was restarted after the plain extraction, so the time reported per iteration
        // is the unpacker's alone. The plain extraction shows only in the counters.
        state.SetIterationTime(secondsSince(start));
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["unpack_ms"] = 1e3 * unpackSeconds / n;
    state.counters["plain_extract_ms"] = 1e3 * plainSeconds / n;
    // Both sums cover the same rounds, so they are divided directly. A value of 2 means the
    // unpacker took twice as long as libarchive.
    state.counters["unpack_to_libarchive_ratio"] = unpackSeconds / plainSeconds;
    state.counters["packet_KB"] = static_cast<double>(fs::file_size(dir.packet())) / 1e3;
    // Unpacked size over packed size, so a 6 MB file from a 2 MB packet gives 3. It is read from
    // the unpacker's output, which must be done before `dir` goes out of scope and its files are
    // removed.
    state.counters["compression_ratio"] =
        static_cast<double>(fs::file_size(dir.programDir() + "/" + messageFileName)) /
        static_cast<double>(fs::file_size(dir.packet()));
    state.counters["file_MB"] =
        static_cast<double>(fs::file_size(dir.programDir() + "/" + messageFileName)) / 1e6;
}
BENCHMARK(BM_UnpackAgainstPlainExtract)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
