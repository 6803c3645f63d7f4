// An owned stdio stream, closed when its owner goes.
#pragma once

#include <cstdio>
#include <memory>

namespace olv {

struct StdioCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioCloser>;

} // namespace olv
