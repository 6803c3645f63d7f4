// What a QWK packet's marks are kept under: the board by its BBSID and the
// user's name, a message by its conference and its number, a bulletin by its
// file name. A board key begins with "Q", which no key of the board's own
// message format does, so the two formats never share a marks file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace olv::qwk {

// "Q", the BBSID, a blank and the user's name in upper case (the board
// matches names without regard to case).
[[nodiscard]] std::string qwkBoardKey(std::string_view bbsId, std::string_view userName);

// A message whose number field holds a number: the conference in bits 32
// to 47 and the number below.
[[nodiscard]] inline std::uint64_t qwkNumberedKey(std::uint16_t conference, std::uint32_t number) {
    return (std::uint64_t{conference} << 32) | number;
}

// The conference in bits 32 to 47 and the number below; a number field that
// holds no number is hashed with the header's names instead, with bit 63 set,
// so it never takes a numbered message's key.
[[nodiscard]] std::uint64_t qwkMessageKey(std::uint16_t conference, std::string_view number,
                                          std::string_view from, std::string_view subject);

// Bit 62 set, and a hash of the file name below it.
[[nodiscard]] std::uint64_t qwkBulletinKey(std::string_view name);

} // namespace olv::qwk
