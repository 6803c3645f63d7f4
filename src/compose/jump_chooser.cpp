// Jump and the conference chooser over the loaded message file. Choosing
// what is already on show changes nothing and repaints nothing; a table that
// is empty or lies outside the loaded ones shows no chooser.
#include "compose/jump_chooser.h"

#include "common/field_text.h"
#include "compose/chooser_dialog.h"
#include "compose/loaded_messages.h"
#include "engine/current_message_file.h"
#include "engine/loaded_marks.h"
#include "resources/ids.h"
#include "view/view_text.h"

#include <cstddef>
#include <string>
#include <vector>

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

// A conference's name, then its new and total counts while the marks are
// loaded.
using ConferenceLabel = std::array<char, conferenceNameSize + 48>;

std::vector<ConferenceLabel> conferenceLabels(const MessageFile& file, std::uint16_t count) {
    std::vector<ConferenceLabel> labels(count);
    for (std::uint16_t c = 0; c < count; ++c) {
        std::string label(olv::fieldText(std::span<const char>(file.conferenceNames[c])));
        if (marksOpen()) {
            label += "  (" + std::to_string(newMessageCount(c)) + " new of " +
                     std::to_string(loadedMessageCount(file, c)) + ")";
        }
        setFieldText(labels[c], label);
    }
    return labels;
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
    const std::vector<ConferenceLabel> labels = conferenceLabels(*file, count);
    const ChooserParams params{count, labels.front().data(), sizeof(ConferenceLabel),
                               sizeof(ConferenceLabel)};
    const LONG chosen = runChooser(mainWindow, params);
    if (!choseAnother(chosen, count, file->currentConference)) {
        return;
    }
    file->currentConference = static_cast<std::uint16_t>(chosen);
    file->currentMessage = 0;
    showCurrentMessage(mainWindow);
}

} // namespace olv
