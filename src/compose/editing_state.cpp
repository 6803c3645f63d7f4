// The editing state and the one table of what every view button does in
// every mode.
#include "compose/editing_state.h"

#include <array>
#include <cstddef>

namespace olv {
namespace {

EditingState state;

constexpr std::size_t modeCount = 5;
constexpr std::uint16_t lastButton = 12;

using Row = std::array<ButtonCommand, modeCount>;
using enum ButtonCommand;

// One row per button id, one column per mode in the order of ViewMode:
// no file, reading, replying, viewing the answered message, originating.
constexpr std::array<Row, lastButton + 1> availability{{
    {alarm, jump, alarm, alarm, alarm}, // 0 Subject
    {alarm, jump, alarm, alarm, alarm}, // 1 From
    {alarm, jump, alarm, alarm, alarm}, // 2 To
    {alarm, jump, alarm, alarm, alarm}, // 3 Reference
    {alarm, jump, alarm, alarm, alarm}, // 4 Date
    {none, none, none, none, none},     // 5 no button
    {none, none, none, none, none},     // 6 no button
    {alarm, previous, viewToggle, viewToggle, alarm},
    {alarm, next, tag, alarm, tag},
    {alarm, reply, save, alarm, save},
    {alarm, originate, quit, alarm, quit},
    {alarm, saveIdentifiers, alarm, alarm, alarm},
    {alarm, conference, alarm, alarm, alarm},
}};

static_assert(static_cast<std::size_t>(ViewMode::originating) + 1 == modeCount);

} // namespace

EditingState& editingState() {
    return state;
}

void resetEditingState() {
    state = EditingState{};
}

// Without a file every button is refused, whatever the other flags say.
ViewMode viewMode(const EditingState& flags) {
    if (flags.messageFileOpen == 0) {
        return ViewMode::noFile;
    }
    if (flags.replying != 0) {
        return flags.viewingMessage != 0 ? ViewMode::viewingAnswered : ViewMode::replying;
    }
    if (flags.originating != 0 || flags.editingReviewed != 0) {
        return ViewMode::originating;
    }
    return ViewMode::reading;
}

bool isWriting(const EditingState& flags) {
    return flags.replying != 0 || flags.originating != 0 || flags.editingReviewed != 0;
}

ButtonCommand commandFor(std::uint16_t buttonId, ViewMode mode) {
    if (buttonId > lastButton) {
        return ButtonCommand::none;
    }
    return availability[buttonId][static_cast<std::size_t>(mode)];
}

} // namespace olv
