// CP437 <-> Unicode through the C library's iconv. A single conversion opens
// its own descriptor; a list's fill shares one through Cp437Decoder.
#include "platform/text/code_page.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace olv::platform {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts with lead (1 for a stray byte).
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

} // namespace

namespace {
const auto notOpened = reinterpret_cast<iconv_t>(-2);
const auto failed = reinterpret_cast<iconv_t>(-1);
} // namespace

Cp437Decoder::Cp437Decoder() : cd_(notOpened) {}

Cp437Decoder::~Cp437Decoder() {
    if (cd_ != notOpened && cd_ != failed) {
        iconv_close(cd_);
    }
}

// Printable ASCII is the same in both; the converter is opened for the
// first text that holds anything else, so texts of plain ASCII (menus,
// buttons, most list rows) never load the library's conversion tables.
QString Cp437Decoder::operator()(std::string_view bytes) {
    const bool printable = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    if (!printable && cd_ == notOpened) {
        cd_ = iconv_open("UTF-8", "CP437");
    }
    if (printable || cd_ == failed) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    out_.resize(bytes.size() * 4 + 4);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outPtr = out_.data();
    std::size_t outLeft = out_.size();
    // Every CP437 byte has a Unicode form, so one pass converts all of it.
    iconv(static_cast<iconv_t>(cd_), &in, &inLeft, &outPtr, &outLeft);
    return QString::fromUtf8(out_.data(), static_cast<qsizetype>(outPtr - out_.data()));
}

QString fromCp437(std::string_view bytes) {
    Cp437Decoder decode;
    return decode(bytes);
}

std::string toCp437(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    Converter cv("CP437", "UTF-8");
    std::string result;
    if (!cv.ok()) {
        return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    char* in = const_cast<char*>(utf8.constData());
    std::size_t inLeft = static_cast<std::size_t>(utf8.size());
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cv.get(), &in, &inLeft, &outPtr, &outLeft);
        result.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // No CP437 form (or a broken sequence): one "?" for the character.
            result.push_back('?');
            const std::size_t skip =
                std::min(utf8SequenceLength(static_cast<unsigned char>(*in)), inLeft);
            in += skip;
            inLeft -= skip;
        }
    }
    return result;
}

std::size_t cp437Length(const QString& text) {
    std::size_t n = 0;
    for (const QChar c : text) {
        if (!c.isLowSurrogate()) {
            ++n;
        }
    }
    return n;
}

} // namespace olv::platform
