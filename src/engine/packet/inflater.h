// Deflated data inflated in one call, and the ZIP checksum (CRC-32), both on
// libdeflate, which does each several times as fast as a streaming inflate.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct libdeflate_decompressor;

namespace olv {

class Inflater {
public:
    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // True when `packed` holds one deflate stream that inflates to exactly
    // `out.size()` bytes, all in `out`; false for damaged data, data that
    // ends short or runs past it, or when no decompressor could be made.
    bool inflate(std::span<const unsigned char> packed, std::span<unsigned char> out);

private:
    struct Free {
        void operator()(libdeflate_decompressor* decompressor) const;
    };
    std::unique_ptr<libdeflate_decompressor, Free> decompressor_;
};

// The CRC-32 of `bytes` continued from `crc` (0 for the first bytes).
std::uint32_t crc32(std::uint32_t crc, std::span<const unsigned char> bytes);

} // namespace olv
