// One direction of text conversion through the C library's iconv; the
// descriptor is closed with the object.
#pragma once

#include <iconv.h>
#include <optional>
#include <string>
#include <string_view>

namespace olv {

class IconvConverter {
public:
    IconvConverter(const std::string& to, const std::string& from);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool ok() const;
    // The converted text, or nothing when a character has no form in the
    // target or the input is not valid in the source.
    std::optional<std::string> convert(std::string_view text) const;
    // The descriptor, for a caller that steps past what cannot convert.
    iconv_t handle() const { return cd_; }

private:
    iconv_t cd_;
};

} // namespace olv
