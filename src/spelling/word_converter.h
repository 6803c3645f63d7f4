// Words between the board's code page (CP437) and a dictionary's encoding,
// through the C library's iconv. A word that has no form in the target
// encoding converts to nothing.
#pragma once

#include <iconv.h>
#include <optional>
#include <string>
#include <string_view>

namespace olv::spelling {

// One direction of conversion; the descriptor is closed with the object.
class Iconv {
public:
    Iconv(const std::string& to, const std::string& from);
    ~Iconv();
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const;
    // The converted text, or nothing when a character has no form in the
    // target or the input is not valid in the source.
    std::optional<std::string> convert(std::string_view text) const;

private:
    iconv_t cd_;
};

class WordConverter {
public:
    explicit WordConverter(const std::string& dictionaryEncoding);
    bool ok() const { return toDictionary_.ok() && fromDictionary_.ok(); }
    std::optional<std::string> toDictionary(std::string_view cp437) const;
    std::optional<std::string> toCp437(std::string_view dictionaryText) const;

private:
    Iconv toDictionary_;
    Iconv fromDictionary_;
};

} // namespace olv::spelling
