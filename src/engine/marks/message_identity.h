// A message's identity across captures of one board: the board by its
// serial value or its name, and the hash its formats key their messages
// with. The marks of a board are kept in a file named after the board.
#pragma once

#include "common/fnv_hash.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace olv {

// The board's serial value when the header gives one, otherwise its name;
// surrounding blanks do not count.
std::string boardKey(const std::optional<std::string>& psernum, std::string_view boardName);

// The marks file of a board: "OLVT-", the letters and digits of the key
// (at most 20), "-", eight hex digits of the whole key, ".MRK". Two keys
// that differ only in other characters still get files of their own.
std::string marksFileName(std::string_view boardKey);

using MessageKey = std::uint64_t;

// The reference without the " (P)" of a private message.
std::string_view plainReference(std::string_view reference);

// The user number of an address: what follows its first "/" up to a blank
// or "("; empty when there is no "/".
std::string_view addressNumber(std::string_view address);

// 64-bit FNV-1a, mixed so that keys differing in one character spread.
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed = 0);

// The same hash over bytes added in turn: hashBytes of them run together.
class KeyHash {
public:
    explicit KeyHash(std::uint64_t seed = 0) : h_(fnvOffset ^ seed) {}
    KeyHash& add(std::string_view bytes) {
        for (const char c : bytes) {
            h_ = (h_ ^ static_cast<unsigned char>(c)) * fnvPrime;
        }
        return *this;
    }
    std::uint64_t value() const;

private:
    std::uint64_t h_;
};

} // namespace olv
