// splitmix64: the same numbers on every platform, unlike the standard
// library's distributions, so that seeded inputs of the golden tests are the
// same wherever they run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace olv::test {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

private:
    std::uint64_t state_;
};

// Characters the header and text rules look at, and some they must carry
// through.
inline constexpr std::string_view seededPalette =
    "abcdefghij KLMNOP 0123456789 :>#()-*/.\t\x80\xb3\xe1\xfe";

} // namespace olv::test
