// Fixed-width, zero-terminated text fields: reading one never runs past its
// width, and a value longer than the field is cut to the width less one.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace olv {

template <std::size_t N>
std::string_view fieldText(const std::array<char, N>& field) {
    const auto* zero = static_cast<const char*>(std::memchr(field.data(), 0, N));
    return {field.data(), zero ? static_cast<std::size_t>(zero - field.data()) : N};
}

template <std::size_t N>
void setFieldText(std::array<char, N>& field, std::string_view value) {
    static_assert(N > 0);
    const std::size_t length = std::min(value.size(), N - 1);
    std::copy_n(value.data(), length, field.data());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(length), field.end(), '\0');
}

} // namespace olv
