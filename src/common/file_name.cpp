/*
 * Tests the name as a whole, then character by character.
 */
#include "common/file_name.h"

#include <algorithm>

namespace olv {
namespace {

bool isNameCharacter(char c) {
    // Unsigned, so that bytes from 0x80 up are not taken for control characters.
    const auto code = static_cast<unsigned char>(c);
    return c != '/' && c != '\\' && code >= 0x20 && code != 0x7f;
}

} // namespace

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           std::ranges::all_of(name, isNameCharacter);
}

} // namespace olv
