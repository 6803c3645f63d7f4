// The built-in unpacker against a plain libarchive extraction of the same
// packet to disk in the same run: on a packet holding the largest message
// file the format allows (26 conferences of 256 messages of about 1 KB of
// random words, which compress as mail does), on a packet whose one message
// file of about 340 MB is larger than what is inflated in memory, and on a
// packet of 16,000 empty entries, which costs what each entry costs in itself.
#include "bench_files.h"
#include "engine/packet/unpacker.h"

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

struct PacketFile {
    std::string name;
    std::string text;
};

void writePacket(const std::string& path, const std::vector<PacketFile>& files) {
    std::unique_ptr<archive, WriterFree> writer(archive_write_new());
    archive_write_set_format_zip(writer.get());
    archive_write_open_filename(writer.get(), path.c_str());
    for (const PacketFile& file : files) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            archive_entry_free);
        archive_entry_set_pathname(entry.get(), file.name.c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(file.text.size()));
        archive_write_header(writer.get(), entry.get());
        archive_write_data(writer.get(), file.text.data(), file.text.size());
    }
    archive_write_close(writer.get());
}

std::vector<PacketFile> emptyEntries(int count) {
    std::vector<PacketFile> files;
    for (int i = 0; i < count; ++i) {
        files.push_back({"E" + std::to_string(100000 + i) + ".TXT", {}});
    }
    return files;
}

// The packet and two work directories of this process's own, removed at exit.
class BenchDirectory {
public:
    explicit BenchDirectory(const std::vector<PacketFile>& files) {
        emptyWorkDirectories();
        writePacket(packet(), files);
    }
    // Both work directories as before the first unpack.
    void emptyWorkDirectories() const {
        for (const char* name : {"program", "plain"}) {
            fs::remove_all(scratch_.path() / name);
            fs::create_directories(scratch_.path() / name);
        }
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

// Each iteration unpacks the packet both ways; with `fresh`, into work
// directories emptied before, outside the time.
void timeBothWays(benchmark::State& state, const BenchDirectory& dir, bool fresh) {
    const std::vector<std::string> args = olv::unpackCommandArgs(
        fs::path(dir.packet()).parent_path().string(), "PACKET.ZIP", dir.programDir());
    double unpackSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        if (fresh) {
            dir.emptyWorkDirectories();
        }
        auto start = std::chrono::steady_clock::now();
        if (!plainExtract(dir.packet(), dir.plainDir())) {
            state.SkipWithError("the plain extraction failed");
        }
        plainSeconds += secondsSince(start);
        start = std::chrono::steady_clock::now();
        if (const olv::UnpackResult result = olv::runUnpackCommand(args); !result.succeeded()) {
            state.SkipWithError(("the unpacker failed: " + result.cause).c_str());
        }
        const double unpack = secondsSince(start);
        unpackSeconds += unpack;
        state.SetIterationTime(unpack);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["unpack_ms"] = 1e3 * unpackSeconds / n;
    state.counters["plain_extract_ms"] = 1e3 * plainSeconds / n;
    state.counters["unpack_to_libarchive_ratio"] = unpackSeconds / plainSeconds;
}

void BM_UnpackAgainstPlainExtract(benchmark::State& state) {
    const BenchDirectory dir({{messageFileName, olv::bench::messageFile({.randomWords = true})}});
    timeBothWays(state, dir, false);
    state.counters["packet_KB"] = static_cast<double>(fs::file_size(dir.packet())) / 1e3;
    state.counters["compression_ratio"] =
        static_cast<double>(fs::file_size(dir.programDir() + "/" + messageFileName)) /
        static_cast<double>(fs::file_size(dir.packet()));
    state.counters["file_MB"] =
        static_cast<double>(fs::file_size(dir.programDir() + "/" + messageFileName)) / 1e6;
}
BENCHMARK(BM_UnpackAgainstPlainExtract)->UseManualTime()->Unit(benchmark::kMillisecond);

// A message file of 26 conferences of 13,000 messages, as large as a
// capture of many days: past what is inflated in memory, so the unpacker
// inflates it straight into the file it writes.
void BM_UnpackLargeEntryAgainstPlainExtract(benchmark::State& state) {
    const BenchDirectory dir(
        {{messageFileName,
          olv::bench::messageFile({.messagesPerConference = 13000, .randomWords = true})}});
    timeBothWays(state, dir, false);
    state.counters["packet_MB"] = static_cast<double>(fs::file_size(dir.packet())) / 1e6;
    state.counters["file_MB"] =
        static_cast<double>(fs::file_size(dir.programDir() + "/" + messageFileName)) / 1e6;
}
BENCHMARK(BM_UnpackLargeEntryAgainstPlainExtract)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// 16,000 empty entries into an empty work directory: each name is new, so
// each is looked for among all those written before it.
void BM_UnpackManyEmptyEntries(benchmark::State& state) {
    const BenchDirectory dir(emptyEntries(16000));
    timeBothWays(state, dir, true);
    state.counters["entries"] = 16000;
    state.counters["packet_KB"] = static_cast<double>(fs::file_size(dir.packet())) / 1e3;
}
BENCHMARK(BM_UnpackManyEmptyEntries)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
