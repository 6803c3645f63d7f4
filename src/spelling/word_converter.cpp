#include "spelling/word_converter.h"

namespace olv::spelling {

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
