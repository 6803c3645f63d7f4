// Jump and the conference chooser over the loaded packet. Choosing
// what is already on show changes nothing and repaints nothing; a table that
// is empty or lies outside the loaded ones shows no chooser.
#include "compose/jump_chooser.h"

#include "common/field_text.h"
#include "compose/chooser_dialog.h"
#include "engine/marks/loaded_marks.h"
#include "engine/published_packet.h"
#include "engine/reading_position.h"
#include "engine/session.h"
#include "resources/ids.h"
#include "view/view_text.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace olv {
namespace {

// The header field that header label `labelId` names.
MessageField headerField(USHORT labelId) {
    switch (labelId) {
    case ids::view::subjectLabel:
        return MessageField::subject;
    case ids::view::fromLabel:
        return MessageField::from;
    case ids::view::toLabel:
        return MessageField::to;
    case ids::view::referenceLabel:
        return MessageField::reference;
    default: // the Date label
        return MessageField::date;
    }
}

// True when the chooser answered with a position of `count` other than
// `current`.
bool choseAnother(LONG chosen, std::size_t count, std::size_t current) {
    return chosen >= 0 && static_cast<std::size_t>(chosen) < count &&
           static_cast<std::size_t>(chosen) != current;
}

// A conference's name, then, when asked for, its new and total counts while
// the marks are loaded. A name takes at most 80 bytes.
using ConferenceLabel = std::array<char, 80 + 48>;

std::vector<ConferenceLabel> conferenceLabels(const PacketReader& packet, std::size_t count,
                                              bool newCounts) {
    std::vector<ConferenceLabel> labels(count);
    for (std::size_t c = 0; c < count; ++c) {
        std::string label(conferenceLabel(packet, c));
        if (newCounts && marksOpen(publishedMarks())) {
            label += "  (" +
                     std::to_string(newMessageCount(publishedMarks(), static_cast<int>(c))) +
                     " new of " + std::to_string(shownMessageCount(packet, c)) + ")";
        }
        setFieldText(labels[c], label);
    }
    return labels;
}

} // namespace

void jumpToMessage(HWND mainWindow, USHORT labelId) {
    PacketReader* packet = loadedPacket();
    if (packet == nullptr) {
        return;
    }
    const ReadingPosition at = packet->onShow();
    const std::size_t count = shownMessageCount(*packet, at.conference);
    if (count == 0) {
        return;
    }
    ChooserParams params;
    params.count = static_cast<std::uint16_t>(count);
    params.textAt = [packet, c = at.conference, field = headerField(labelId)](std::size_t m) {
        return packet->field(c, m, field);
    };
    const LONG chosen = runChooser(WinWindowFromID(mainWindow, labelId), params);
    if (!choseAnother(chosen, count, at.message)) {
        return;
    }
    packet->show(at.conference, static_cast<std::size_t>(chosen));
    showCurrentMessage(mainWindow);
}

void chooseConference(HWND mainWindow, bool newCounts) {
    PacketReader* packet = loadedPacket();
    if (packet == nullptr) {
        return;
    }
    const std::size_t count = shownConferenceCount(*packet);
    if (count == 0) {
        return;
    }
    const std::vector<ConferenceLabel> labels = conferenceLabels(*packet, count, newCounts);
    ChooserParams params;
    params.count = static_cast<std::uint16_t>(std::min<std::size_t>(count, 0xFFFF));
    params.first = labels.front().data();
    params.stride = sizeof(ConferenceLabel);
    params.width = sizeof(ConferenceLabel);
    const LONG chosen = runChooser(mainWindow, params);
    if (!choseAnother(chosen, count, packet->onShow().conference)) {
        return;
    }
    packet->show(static_cast<std::size_t>(chosen), 0);
    showCurrentMessage(mainWindow);
}

} // namespace olv
