#include "engine/mbbs/board_message_key.h"

#include "common/field_text.h"

namespace olv {

MessageKey messageKey(char conferenceLetter, const RecordTexts& values) {
    const std::string_view letter(&conferenceLetter, 1);
    const std::string_view reference = plainReference(values[3]);
    if (!reference.empty()) {
        return KeyHash().add("R").add(letter).add(reference).value();
    }
    // Each value ends with a zero byte, so no two different sets of values
    // run together into the same bytes.
    KeyHash hash;
    hash.add("H").add(letter);
    for (const std::string_view value : values) {
        hash.add(value).add(std::string_view("", 1));
    }
    return hash.value();
}

MessageKey messageKey(char conferenceLetter, const MessageRecord& record) {
    return messageKey(conferenceLetter,
                      {fieldText(record.subject), fieldText(record.from), fieldText(record.to),
                       fieldText(record.reference), fieldText(record.date)});
}

MessageKey messageKey(char conferenceLetter, const MessageTable& records, std::size_t m) {
    return messageKey(conferenceLetter, records.fieldTexts(m));
}

} // namespace olv
