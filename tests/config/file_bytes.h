// Whole-file reads and writes of raw bytes for the configuration tests.
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace olv::test {

using Bytes = std::vector<unsigned char>;

// Truncates first, so a shorter content leaves no old tail. A failed open needs no check of its
// own: the stream stays failed and the test after the write throws.
inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Binary mode keeps CR LF pairs as they are on every platform.
inline Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace olv::test
