// Jump and the conference chooser over the loaded message file. Choosing
// what is already on show changes nothing and repaints nothing; a table that
// is empty or lies outside the loaded ones shows no chooser.
#include "compose/jump_chooser.h"

#include "compose/chooser_dialog.h"
#include "compose/loaded_messages.h"
#include "engine/current_message_file.h"
#include "resources/ids.h"
#include "view/view_text.h"

#include <cstddef>

namespace olv {
namespace {

// A header field of the first record; the same field of the next record
// lies one record further on.
struct FieldText {
    const char* first;
    std::uint16_t width;
};

template <std::size_t Width>
FieldText fieldText(const std::array<char, Width>& field) {
    return {field.data(), static_cast<std::uint16_t>(Width)};
}

// The field that header label `labelId` names.
FieldText headerField(const MessageRecord& record, USHORT labelId) {
    switch (labelId) {
    case ids::view::subjectLabel:
        return fieldText(record.subject);
    case ids::view::fromLabel:
        return fieldText(record.from);
    case ids::view::toLabel:
        return fieldText(record.to);
    case ids::view::referenceLabel:
        return fieldText(record.reference);
    default: // the Date label
        return fieldText(record.date);
    }
}

// True when the chooser answered with a position of `count` other than
// `current`.
bool choseAnother(LONG chosen, std::uint16_t count, std::uint16_t current) {
    return chosen >= 0 && chosen < count && chosen != current;
}

} // namespace

void jumpToMessage(HWND mainWindow, USHORT labelId) {
    MessageFile* file = currentMessageFile();
    if (file == nullptr) {
        return;
    }
    const std::uint16_t count = loadedMessageCount(*file, file->currentConference);
    if (count == 0) {
        return;
    }
    const FieldText field =
        headerField(file->messageTables[file->currentConference].front(), labelId);
    const ChooserParams params{count, field.first, sizeof(MessageRecord), field.width};
    const LONG chosen = runChooser(WinWindowFromID(mainWindow, labelId), params);
    if (!choseAnother(chosen, count, file->currentMessage)) {
        return;
    }
    file->currentMessage = static_cast<std::uint16_t>(chosen);
    showCurrentMessage(mainWindow);
}

void chooseConference(HWND mainWindow) {
    MessageFile* file = currentMessageFile();
    if (file == nullptr) {
        return;
    }
    const std::uint16_t count = loadedConferenceCount(*file);
    if (count == 0) {
        return;
    }
    const ChooserParams params{count, file->conferenceNames.front().data(), conferenceNameSize,
                               conferenceNameSize};
    const LONG chosen = runChooser(mainWindow, params);
    if (!choseAnother(chosen, count, file->currentConference)) {
        return;
    }
    file->currentConference = static_cast<std::uint16_t>(chosen);
    file->currentMessage = 0;
    showCurrentMessage(mainWindow);
}

} // namespace olv
