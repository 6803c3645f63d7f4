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
std::string toCp437(const QString& text);
// The number of CP437 bytes text becomes: one per character.
std::size_t cp437Length(const QString& text);

} // namespace olv::platform
