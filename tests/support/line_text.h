// Texts made of lines, as the board's files and the reply file hold them.
#pragma once

#include <initializer_list>
#include <string>

namespace olv::test {

// Lines joined with CR LF, each line ended.
inline std::string crlf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

} // namespace olv::test
