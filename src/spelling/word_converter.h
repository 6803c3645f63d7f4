// Words between the board's code page (CP437) and a dictionary's encoding,
// through the C library's iconv. A word that has no form in the target
// encoding converts to nothing.
#pragma once

#include "common/iconv_converter.h"

#include <optional>
#include <string>
#include <string_view>

namespace olv::spelling {

class WordConverter {
public:
    explicit WordConverter(const std::string& dictionaryEncoding);
    bool ok() const { return toDictionary_.ok() && fromDictionary_.ok(); }
    std::optional<std::string> toDictionary(std::string_view cp437) const;
    std::optional<std::string> toCp437(std::string_view dictionaryText) const;

private:
    IconvConverter toDictionary_;
    IconvConverter fromDictionary_;
};

} // namespace olv::spelling
