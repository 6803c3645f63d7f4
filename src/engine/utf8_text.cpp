#include "engine/utf8_text.h"

#include "common/iconv_converter.h"

namespace olv {

// Every CP437 byte has a UTF-8 form; without iconv the bytes stay as they are.
std::string utf8FromCp437(std::string_view bytes) {
    const IconvConverter toUtf8("UTF-8", "CP437");
    return toUtf8.convert(bytes).value_or(std::string(bytes));
}

} // namespace olv
