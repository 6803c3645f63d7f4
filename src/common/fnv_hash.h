// The constants of 64-bit FNV-1a, for every hash of ours built on it.
#pragma once

#include <cstdint>

namespace olv {

inline constexpr std::uint64_t fnvOffset = 14695981039346656037ull;
inline constexpr std::uint64_t fnvPrime = 1099511628211ull;

} // namespace olv
