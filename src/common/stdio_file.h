// A stdio stream that is closed when its owner goes away.
#pragma once

#include <cstdio>
#include <memory>

namespace olv {

struct StdioCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using StdioFile = std::unique_ptr<std::FILE, StdioCloser>;

// Opens `path` with the fopen `mode`; an empty owner when it cannot.
inline StdioFile openStdioFile(const char* path, const char* mode) {
    return StdioFile(std::fopen(path, mode));
}

// Closes the stream now and says whether the close succeeded, which for a
// written stream is the last chance to hear of a write error. An empty
// owner closes successfully.
inline bool closeStdioFile(StdioFile& file) {
    std::FILE* stream = file.release();
    return stream == nullptr || std::fclose(stream) == 0;
}

} // namespace olv
