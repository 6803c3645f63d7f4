// Fixed-width text fields as the board's files store them: a text is read up
// to its terminator or the field's width, whichever comes first, and written
// cut to the width less one and zero-filled, so a written field always holds
// its terminator.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>

namespace olv {

inline std::string_view fieldText(std::span<const char> field) {
    if (field.empty()) {
        return {}; // memchr may not be given the null pointer of an empty span
    }
    const auto* zero = static_cast<const char*>(std::memchr(field.data(), 0, field.size()));
    return {field.data(), zero ? static_cast<std::size_t>(zero - field.data()) : field.size()};
}

// An empty field is left as it is: it has no room even for the terminator.
inline void setFieldText(std::span<char> field, std::string_view value) {
    if (field.empty()) {
        return;
    }
    const std::size_t length = std::min(value.size(), field.size() - 1);
    std::copy_n(value.data(), length, field.data());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(length), field.end(), '\0');
}

template <std::size_t N>
std::string_view fieldText(const std::array<char, N>& field) {
    return fieldText(std::span<const char>(field));
}

template <std::size_t N>
void setFieldText(std::array<char, N>& field, std::string_view value) {
    static_assert(N > 0);
    setFieldText(std::span<char>(field), value);
}

} // namespace olv
