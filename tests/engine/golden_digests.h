// The stored digests of the golden tests: a digest of each output, and the
// golden file of "NAME DIGEST" lines they are compared with or written to.
#pragma once

#include "engine/engine_test_support.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace olv::test {

// 128 bits from two FNV-1a runs with different offsets.
inline std::string digestOf(std::string_view bytes) {
    std::uint64_t a = 14695981039346656037ull, b = 0x6c62272e07bb0142ull;
    for (const char c : bytes) {
        a = (a ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        b = (b ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        b ^= b >> 29;
    }
    std::array<char, 34> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return hex.data();
}

inline std::map<std::string, std::string> storedDigests(const std::string& path) {
    std::map<std::string, std::string> stored;
    std::istringstream lines(readFile(path));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t blank = line.rfind(' ');
        if (blank != std::string::npos) {
            stored[line.substr(0, blank)] = line.substr(blank + 1);
        }
    }
    return stored;
}

inline void writeDigests(const std::string& path, const std::map<std::string, std::string>& made) {
    std::string text;
    for (const auto& [name, digest] : made) {
        text += name + ' ' + digest + '\n';
    }
    writeFile(path, text);
}

// Expects every digest made to be the one stored at `path`, naming each
// that is not as `name` + `differs`. With the environment variable
// `rewrite` set, stores them instead and answers true: the caller skips.
inline bool expectStoredDigests(const std::string& path,
                                const std::map<std::string, std::string>& made, const char* rewrite,
                                std::string_view differs) {
    if (std::getenv(rewrite) != nullptr) {
        writeDigests(path, made);
        return true;
    }
    const std::map<std::string, std::string> stored = storedDigests(path);
    EXPECT_EQ(stored.size(), made.size()) << "inputs and stored digests differ in number";
    for (const auto& [name, digest] : made) {
        const auto found = stored.find(name);
        EXPECT_TRUE(found != stored.end() && found->second == digest) << name << differs;
    }
    return false;
}

} // namespace olv::test
