// The board's code page (IBM PC code page 437) turned into UTF-8 for files
// that leave the program, through the C library's iconv.
#pragma once

#include <string>
#include <string_view>

namespace olv {

// Every CP437 byte has a Unicode form, so nothing is lost; the bytes come
// back unchanged only when the C library has no CP437 table.
std::string utf8FromCp437(std::string_view bytes);

} // namespace olv
