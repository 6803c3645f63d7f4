#include "spelling/word_converter.h"

#include <cerrno>
#include <vector>

namespace olv::spelling {
namespace {

const iconv_t noDescriptor = reinterpret_cast<iconv_t>(-1);

} // namespace

Iconv::Iconv(const std::string& to, const std::string& from)
    : cd_(iconv_open(to.c_str(), from.c_str())) {}

Iconv::~Iconv() {
    if (ok()) {
        iconv_close(cd_);
    }
}

bool Iconv::ok() const {
    return cd_ != noDescriptor;
}

std::optional<std::string> Iconv::convert(std::string_view text) const {
    if (!ok()) {
        return std::nullopt;
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr); // a fresh shift state
    std::vector<char> out(text.size() * 4 + 8);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    if (iconv(cd_, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0) {
        return std::nullopt;
    }
    return std::string(out.data(), static_cast<std::size_t>(outPtr - out.data()));
}

// glibc knows the code page as CP437; a dictionary names its encoding as
// Hunspell reads it from the affix file ("UTF-8", "ISO8859-1").
WordConverter::WordConverter(const std::string& dictionaryEncoding)
    : toDictionary_(dictionaryEncoding, "CP437"), fromDictionary_("CP437", dictionaryEncoding) {}

std::optional<std::string> WordConverter::toDictionary(std::string_view cp437) const {
    return toDictionary_.convert(cp437);
}

std::optional<std::string> WordConverter::toCp437(std::string_view dictionaryText) const {
    return fromDictionary_.convert(dictionaryText);
}

} // namespace olv::spelling
