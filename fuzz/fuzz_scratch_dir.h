// A scratch directory for one fuzzing run, on tmpfs where there is one, so
// that the saves' fsync costs little. It is removed when the process ends
// normally.
#pragma once

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace olv::fuzz {

class ScratchDir {
public:
    explicit ScratchDir(const std::string& name) {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::path parent =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (parent / ("olv-fuzz-" + name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) {
            path = pattern;
        }
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path.empty()) {
            std::filesystem::remove_all(path, ignored);
        }
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Everything in it removed, the directory kept.
    void clear() const {
        namespace fs = std::filesystem;
        std::error_code error;
        for (fs::directory_iterator it(path, error), end; !error && it != end;
             it.increment(error)) {
            fs::remove_all(it->path(), error);
        }
    }

    std::string path;
};

} // namespace olv::fuzz
