// A message's identity across captures of one board: the board by its
// serial value or its name, and the message by its conference letter and its
// reference number, or by its five header values when it carries no
// reference. The marks of a board are kept in a file named after the board.
#pragma once

#include "engine/mbbs/message_file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace olv {

// The board's serial value when the header gives one, otherwise its name;
// surrounding blanks do not count.
std::string boardKey(const std::optional<std::string>& psernum, std::string_view boardName);

// The marks file of a board: "OLVT-", the letters and digits of the key
// (at most 20), "-", eight hex digits of the whole key, ".MRK". Two keys
// that differ only in other characters still get files of their own.
std::string marksFileName(std::string_view boardKey);

using MessageKey = std::uint64_t;

// A message's five header values in the order subject, from, to, reference,
// date, each as fieldText reads it.
using HeaderValues = RecordTexts;

// The same message in a later capture of the same board has the same key.
MessageKey messageKey(char conferenceLetter, const HeaderValues& values);
MessageKey messageKey(char conferenceLetter, const MessageRecord& record);
// The key of record m, read from its packed texts in the table.
MessageKey messageKey(char conferenceLetter, const MessageTable& records, std::size_t m);

// The reference without the " (P)" of a private message.
std::string_view plainReference(std::string_view reference);

// The user number of an address: what follows its first "/" up to a blank
// or "("; empty when there is no "/".
std::string_view addressNumber(std::string_view address);

// 64-bit FNV-1a, mixed so that keys differing in one character spread.
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed = 0);

} // namespace olv
