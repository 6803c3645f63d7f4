#include "engine/utf8_text.h"

#include <iconv.h>
#include <vector>

namespace olv {
namespace {

class Utf8Converter {
public:
    Utf8Converter() : cd_(iconv_open("UTF-8", "CP437")) {}
    ~Utf8Converter() {
        if (ok()) {
            iconv_close(cd_);
        }
    }
    Utf8Converter(const Utf8Converter&) = delete;
    Utf8Converter& operator=(const Utf8Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// The longest UTF-8 form of a CP437 character is three bytes.
constexpr std::size_t utf8BytesPerByte = 3;

} // namespace

std::string utf8FromCp437(std::string_view bytes) {
    Utf8Converter cv;
    if (!cv.ok() || bytes.empty()) {
        return std::string(bytes);
    }
    std::vector<char> out(bytes.size() * utf8BytesPerByte);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    iconv(cv.get(), &in, &inLeft, &outPtr, &outLeft);
    return std::string(out.data(), static_cast<std::size_t>(outPtr - out.data()));
}

} // namespace olv
