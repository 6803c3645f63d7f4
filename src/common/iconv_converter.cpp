/*
 * Owns an iconv descriptor and converts a whole text in one call, all or nothing. When the
 * descriptor could not be opened, every conversion gives nothing.
 */
#include "common/iconv_converter.h"

#include <vector>

namespace olv {
namespace {

const iconv_t noDescriptor = reinterpret_cast<iconv_t>(-1);

// No encoding iconv is asked for here takes more than four bytes a byte.
constexpr std::size_t mostBytesPerByte = 4;

} // namespace

IconvConverter::IconvConverter(const std::string& to, const std::string& from)
    : cd_(iconv_open(to.c_str(), from.c_str())) {}

IconvConverter::~IconvConverter() {
    if (ok()) {
        iconv_close(cd_);
    }
}

bool IconvConverter::ok() const {
    return cd_ != noDescriptor;
}

std::optional<std::string> IconvConverter::convert(std::string_view text) const {
    if (!ok()) {
        return std::nullopt;
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr); // a fresh shift state
    // Ten bytes of input get 48 of room; the extra 8 keep the buffer from being empty for an empty
    // text.
    std::vector<char> out(text.size() * mostBytesPerByte + 8);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    // An invalid or cut-off character, or a full buffer, makes iconv return -1, and what was
    // converted so far is dropped.
    if (iconv(cd_, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0) {
        return std::nullopt;
    }
    return std::string(out.data(), static_cast<std::size_t>(outPtr - out.data()));
}

} // namespace olv
