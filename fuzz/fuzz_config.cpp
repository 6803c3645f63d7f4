// libFuzzer target: loadConfig on arbitrary bytes written to a configuration
// file in a scratch directory, then saveConfig into that directory; a file
// that could not be read must not be replaced. Nothing is written outside
// the scratch directory.
#include "config/config_file.h"
#include "config/config_record.h"
#include "fuzz_scratch_dir.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ScratchDir = olv::fuzz::ScratchDir;

const ScratchDir& scratch() {
    static const ScratchDir dir("config");
    return dir;
}

template <std::size_t N>
void copyPath(std::array<char, N>& field, const std::string& path) {
    field.fill('\0');
    std::copy_n(path.begin(), std::min(path.size(), N - 1), field.begin());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir& dir = scratch();
    if (dir.path.empty() || dir.path.size() >= olv::configPathSize) {
        return 0;
    }
    dir.clear();

    // The stored main directory is where a converted older-layout file is
    // saved from inside loadConfig, so it is pointed at the scratch directory;
    // the other three fields go through the same decoding.
    std::vector<char> bytes(data, data + size);
    if (bytes.size() >= olv::configPathSize) {
        std::fill_n(bytes.begin(), olv::configPathSize, '\0');
        std::copy(dir.path.begin(), dir.path.end(), bytes.begin());
    }
    const std::string file = dir.path + "/FUZZ.CFG";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return 0;
        }
    }

    olv::ConfigRecord config;
    const olv::ConfigLoad loaded = olv::loadConfig(file, config);
    copyPath(config.mainDir, dir.path);
    const olv::ConfigSaveResult saved = olv::saveConfig(config);
    // A file that could not be read is never replaced.
    if (loaded == olv::ConfigLoad::unreadable && saved != olv::ConfigSave::refusedUnreadable) {
        std::abort();
    }
    return 0;
}
