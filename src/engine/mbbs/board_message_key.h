// The key the board's marks keep a message under: its conference letter and
// its reference number, or its five header values when it carries no
// reference. The same message in a later capture has the same key, and
// marks files written before load unchanged.
#pragma once

#include "engine/marks/message_identity.h"
#include "engine/mbbs/message_file.h"

#include <cstddef>

namespace olv {

// The five values in the order subject, from, to, reference, date, each as
// fieldText reads it.
MessageKey messageKey(char conferenceLetter, const RecordTexts& values);
MessageKey messageKey(char conferenceLetter, const MessageRecord& record);
// The key of record m, read from its packed texts in the table.
MessageKey messageKey(char conferenceLetter, const MessageTable& records, std::size_t m);

} // namespace olv
