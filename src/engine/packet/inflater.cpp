#include "engine/packet/inflater.h"

#include <libdeflate.h>

namespace olv {

void Inflater::Free::operator()(libdeflate_decompressor* decompressor) const {
    libdeflate_free_decompressor(decompressor);
}

Inflater::Inflater() : decompressor_(libdeflate_alloc_decompressor()) {}

Inflater::~Inflater() = default;

bool Inflater::inflate(std::span<const unsigned char> packed, std::span<unsigned char> out) {
    if (!decompressor_) {
        return false;
    }
    // With no count asked for, a stream that ends short of `out` fails too.
    return libdeflate_deflate_decompress(decompressor_.get(), packed.data(), packed.size(),
                                         out.data(), out.size(), nullptr) == LIBDEFLATE_SUCCESS;
}

std::uint32_t crc32(std::uint32_t crc, std::span<const unsigned char> bytes) {
    // libdeflate starts again at 0 when given no buffer, as for an empty span.
    return bytes.empty() ? crc : libdeflate_crc32(crc, bytes.data(), bytes.size());
}

} // namespace olv
