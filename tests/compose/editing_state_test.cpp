// The availability table: every button id in every mode, and the mode that
// each combination of the flags gives.
#include "compose/editing_state.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

using olv::ButtonCommand;
using olv::commandFor;
using olv::EditingState;
using olv::ViewMode;

using enum ButtonCommand;

constexpr ViewMode everyMode[] = {ViewMode::noFile, ViewMode::reading, ViewMode::replying,
                                  ViewMode::viewingAnswered, ViewMode::originating};

struct ButtonRow {
    std::uint16_t id;
    // Expected in: no file, reading, replying, viewing the answered message,
    // originating.
    ButtonCommand expected[5];
};

TEST(AvailabilityTable, GivesEveryButtonItsCommandInEveryMode) {
    const ButtonRow rows[] = {
        // The header labels jump while reading and are refused otherwise.
        {0, {alarm, jump, alarm, alarm, alarm}},
        {1, {alarm, jump, alarm, alarm, alarm}},
        {2, {alarm, jump, alarm, alarm, alarm}},
        {3, {alarm, jump, alarm, alarm, alarm}},
        {4, {alarm, jump, alarm, alarm, alarm}},
        // No button has ids 5 and 6: not even the alarm.
        {5, {none, none, none, none, none}},
        {6, {none, none, none, none, none}},
        // "<- " / " I ": the toggle works both ways while replying only.
        {7, {alarm, previous, viewToggle, viewToggle, alarm}},
        // " ->" / " T ": no tag while the answered message is shown.
        {8, {alarm, next, tag, alarm, tag}},
        {9, {alarm, reply, save, alarm, save}},
        {10, {alarm, originate, quit, alarm, quit}},
        // " A " and " Conference " work while reading only.
        {11, {alarm, saveIdentifiers, alarm, alarm, alarm}},
        {12, {alarm, conference, alarm, alarm, alarm}},
        // Above 12: not a command.
        {13, {none, none, none, none, none}},
        {0xFFFF, {none, none, none, none, none}},
    };
    for (const ButtonRow& row : rows) {
        for (std::size_t mode = 0; mode < std::size(everyMode); ++mode) {
            SCOPED_TRACE(testing::Message() << "button " << row.id << ", mode " << mode);
            EXPECT_EQ(commandFor(row.id, everyMode[mode]), row.expected[mode]);
        }
    }
}

TEST(AvailabilityTable, FlagsGiveTheMode) {
    struct Case {
        std::string_view rule;
        EditingState flags;
        ViewMode mode;
    };
    const Case cases[] = {
        {"all clear at start", {}, ViewMode::noFile},
        {"a loaded file is read", {.messageFileOpen = 1}, ViewMode::reading},
        {"a reply in the editor", {.messageFileOpen = 1, .replying = 1}, ViewMode::replying},
        {"the answered message shown",
         {.messageFileOpen = 1, .replying = 1, .viewingMessage = 1},
         ViewMode::viewingAnswered},
        {"a new message in the editor",
         {.messageFileOpen = 1, .originating = 1},
         ViewMode::originating},
        {"a tag inserted changes no mode",
         {.messageFileOpen = 1, .tagInserted = 1},
         ViewMode::reading},
        {"a new message left when its file was closed refuses everything",
         {.originating = 1},
         ViewMode::noFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(olv::viewMode(c.flags), c.mode);
    }
}

} // namespace
