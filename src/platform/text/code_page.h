// Conversion between the board's code page (IBM PC code page 437), in which
// the program keeps every text, and the Unicode strings of Qt. Every text
// entering a widget goes through fromCp437, every text read back through
// toCp437; a character without a CP437 form becomes "?".
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace olv::platform {

QString fromCp437(std::string_view bytes);

// Converts many texts with one converter opened once, as a list filled with
// thousands of rows needs.
class Cp437Decoder {
public:
    Cp437Decoder();
    ~Cp437Decoder();
    Cp437Decoder(const Cp437Decoder&) = delete;
    Cp437Decoder& operator=(const Cp437Decoder&) = delete;

    QString operator()(std::string_view bytes);

private:
    void* cd_; // the iconv descriptor
    std::string out_;
};

std::string toCp437(const QString& text);
// The number of CP437 bytes text becomes: one per character.
std::size_t cp437Length(const QString& text);

} // namespace olv::platform
