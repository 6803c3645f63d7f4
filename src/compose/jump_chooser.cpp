// Jump and the conference chooser over the loaded message file. Choosing
// what is already on show changes nothing and repaints nothing; a table that
// is empty or lies outside the loaded ones shows no chooser.
#include "compose/jump_chooser.h"

#include "common/field_text.h"
#include "compose/chooser_dialog.h"
#include "engine/marks/loaded_marks.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/mbbs/loaded_messages.h"
#include "engine/session.h"
#include "resources/ids.h"
#include "view/view_text.h"

#include <cstddef>
#include <string>
#include <vector>

namespace olv {
namespace {

// The record field that header label `labelId` names.
RecordField headerField(USHORT labelId) {
    switch (labelId) {
    case ids::view::subjectLabel:
        return RecordField::subject;
    case ids::view::fromLabel:
        return RecordField::from;
    case ids::view::toLabel:
        return RecordField::to;
    case ids::view::referenceLabel:
        return RecordField::reference;
    default: // the Date label
        return RecordField::date;
    }
}

// True when the chooser answered with a position of `count` other than
// `current`.
bool choseAnother(LONG chosen, std::uint16_t count, std::uint16_t current) {
    return chosen >= 0 && chosen < count && chosen != current;
}

// A conference's name, then, when asked for, its new and total counts while
// the marks are loaded.
using ConferenceLabel = std::array<char, conferenceNameSize + 48>;

std::vector<ConferenceLabel> conferenceLabels(const MessageFile& file, std::uint16_t count,
                                              bool newCounts) {
    std::vector<ConferenceLabel> labels(count);
    for (std::uint16_t c = 0; c < count; ++c) {
        std::string label(olv::fieldText(std::span<const char>(file.conferenceNames[c])));
        if (newCounts && marksOpen(publishedMarks())) {
            label += "  (" + std::to_string(newMessageCount(publishedMarks(), c)) + " new of " +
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
    const MessageTable& records = file->messageTables[file->currentConference];
    ChooserParams params;
    params.count = count;
    params.textAt = [&records, field = headerField(labelId)](std::size_t m) {
        return records.fieldText(m, field);
    };
    const LONG chosen = runChooser(WinWindowFromID(mainWindow, labelId), params);
    if (!choseAnother(chosen, count, file->currentMessage)) {
        return;
    }
    file->currentMessage = static_cast<std::uint16_t>(chosen);
    showCurrentMessage(mainWindow);
}

void chooseConference(HWND mainWindow, bool newCounts) {
    MessageFile* file = currentMessageFile();
    if (file == nullptr) {
        return;
    }
    const std::uint16_t count = loadedConferenceCount(*file);
    if (count == 0) {
        return;
    }
    const std::vector<ConferenceLabel> labels = conferenceLabels(*file, count, newCounts);
    ChooserParams params;
    params.count = count;
    params.first = labels.front().data();
    params.stride = sizeof(ConferenceLabel);
    params.width = sizeof(ConferenceLabel);
    const LONG chosen = runChooser(mainWindow, params);
    if (!choseAnother(chosen, count, file->currentConference)) {
        return;
    }
    file->currentConference = static_cast<std::uint16_t>(chosen);
    file->currentMessage = 0;
    showCurrentMessage(mainWindow);
}

} // namespace olv
