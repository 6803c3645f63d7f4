// The reading commands behind the view's buttons, run through runViewButton
// against a small loaded message file and the real message view: Previous
// and Next, Jump and the conference chooser, the refusals of the other
// modes, and damaged tables. A message put on show replaces the marker text
// of the message view (with no text stream open its text is empty), so what
// the commands show is seen there.
#include "compose/editing_state.h"
#include "compose/view_buttons.h"
#include "engine/mbbs/current_message_file.h"
#include "platform/window_fixture.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"
#include "view/message_view.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace olv::seam;
namespace button = olv::ids::view;
namespace chooser = olv::ids::chooser;

// The copy writes no terminator, so the field has to be zeroed beforehand. At most N - 1 bytes are
// taken, which leaves the last byte as the terminator even when the text is too long.
template <std::size_t N>
void put(std::array<char, N>& field, const std::string& text) {
    std::memcpy(field.data(), text.data(), std::min(text.size(), N - 1));
}

// The digit in `tag` marks each field with its message: record("2") gives "Subject 2", "/12 FROM
// 2", "/22 TO 2", "R2" and "01/02/95". The fields all differ, so a chooser filled from the wrong
// field or the wrong message is noticed.
olv::MessageRecord record(const std::string& tag) {
    olv::MessageRecord r;
    put(r.subject, "Subject " + tag);
    put(r.from, "/1" + tag + " FROM " + tag);
    put(r.to, "/2" + tag + " TO " + tag);
    put(r.reference, "R" + tag);
    put(r.date, "01/0" + tag + "/95");
    return r;
}

// Conference 0 holds messages 1-3, conference 1 messages 4 and 5.
olv::MessageFile twoConferences() {
    // Counts and tables are set separately and agree here; the tests of damaged files break that
    // agreement on purpose. The current conference and message keep their defaults, which the
    // tests expect to be 0.
    olv::MessageFile file;
    file.conferenceCount = 2;
    put(file.conferenceNames[0], "MAIN BOARD");
    put(file.conferenceNames[1], "TECH TALK");
    file.messageTables[0] = {record("1"), record("2"), record("3")};
    file.messageTables[1] = {record("4"), record("5")};
    file.messageCounts[0] = 3;
    file.messageCounts[1] = 2;
    return file;
}

class ReadingCommandsTest : public WindowFixture {
protected:
    // The view must exist before markShown can write into its message window, and the packet is
    // filled before it is published. With messageFileOpen as the only flag set, the mode is
    // reading, the one in which Jump and the conference chooser work.
    void SetUp() override {
        WindowFixture::SetUp();
        RECTL rect{};
        WinQueryWindowRect(client, &rect);
        olv::createView(client, rect);
        markShown();
        file = twoConferences();
        packet.conferencesChanged();
        olv::setCurrentPacket(&packet);
        olv::resetEditingState();
        olv::editingState().messageFileOpen = 1;
    }
    // The published packet is a member of the fixture, so it is withdrawn before the fixture goes.
    // The editing flags outlive a test and are cleared for the next one. The view is destroyed
    // before the base class takes down the window it was created in.
    void TearDown() override {
        olv::setCurrentMessageFile(nullptr);
        olv::resetEditingState();
        olv::destroyView();
        olv::releaseViewBuffers();
        WindowFixture::TearDown();
    }
    static void markShown() { WinSetWindowText(olv::messageView(), marker); }
    // True when a message was put on show since the last markShown.
    static bool wasShown() {
        std::array<char, 16> text{};
        WinQueryWindowText(olv::messageView(), static_cast<LONG>(text.size()), text.data());
        return std::string(text.data()) != marker;
    }
    // At most 15 characters, since wasShown reads the text back into 16 bytes with its terminator.
    // A longer marker would come back cut, never compare equal, and make every check report a
    // message as shown.
    static constexpr PCSZ marker = "not shown";
    // Presses the view buttons in order, as the main window hands them on.
    void press(std::initializer_list<USHORT> ids) {
        // The presses run inside the scripted user, so a dialog they open is answered by a script.
        // Those scripts must be queued before press is called, because it runs the whole list of
        // ids before the test goes on.
        user.run([&] {
            for (const USHORT id : ids) {
                olv::runViewButton(client, id, context);
            }
            return 0;
        });
    }
    // Queues a script for one chooser. Two calls before a press of two buttons answer the two
    // choosers in that order.
    void chooseWith(std::function<void(Dialog&)> script) {
        user.onDialog(olv::ids::dlg::chooser, std::move(script));
    }

    ScriptedUser user;
    olv::MbbsPacket packet;
    // Refers to the file inside the packet, so assigning to it replaces what the commands see. The
    // packet has to be declared first, as members are initialized in order of declaration.
    olv::MessageFile& file = packet.file();
    olv::ComposeContext context;
};

TEST_F(ReadingCommandsTest, PreviousAndNextMoveAndSoundTheAlarmAtEitherEnd) {
    struct Step {
        const char* rule;
        USHORT id;
        std::uint16_t message; // after the press
        bool alarm;
    };
    // Each step starts where the one before ended. Among the three messages of conference 0 the
    // position goes 0 (refused), 1, 2, 2 (refused), 1.
    const Step steps[] = {
        {"Previous on the first message", button::previousOrToggle, 0, true},
        {"Next", button::nextOrTag, 1, false},
        {"Next onto the last message", button::nextOrTag, 2, false},
        {"Next on the last message", button::nextOrTag, 2, true},
        {"Previous", button::previousOrToggle, 1, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.rule);
        // The user keeps every alarm of the test, so a step counts only those added since it
        // began.
        const std::size_t alarmsBefore = user.alarms().size();
        markShown();
        press({step.id});
        EXPECT_EQ(file.currentMessage, step.message);
        EXPECT_EQ(file.currentConference, 0);
        EXPECT_EQ(user.alarms().size() - alarmsBefore, step.alarm ? 1u : 0u);
        // Every move shows the message reached; a refusal shows nothing.
        EXPECT_EQ(wasShown(), !step.alarm);
    }
    EXPECT_EQ(user.alarms(), (std::vector<ULONG>{WA_NOTE, WA_NOTE}));
}

TEST_F(ReadingCommandsTest, JumpListsTheLabelsFieldOfEveryMessage) {
    struct Case {
        USHORT label;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {button::subjectLabel, {"Subject 1", "Subject 2", "Subject 3"}},
        {button::fromLabel, {"/11 FROM 1", "/12 FROM 2", "/13 FROM 3"}},
        {button::toLabel, {"/21 TO 1", "/22 TO 2", "/23 TO 3"}},
        {button::referenceLabel, {"R1", "R2", "R3"}},
        {button::dateLabel, {"01/01/95", "01/02/95", "01/03/95"}},
    };
    // Every chooser is cancelled, so the current message stays 0 and each case again finds the
    // first item selected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        chooseWith([&](Dialog& d) {
            EXPECT_EQ(d.items(chooser::list), c.items);
            EXPECT_EQ(d.selection(chooser::list), 0);
            // The chooser belongs to the label button that was pressed.
            EXPECT_EQ(WinQueryWindow(d.hwnd(), QW_OWNER), WinWindowFromID(client, c.label));
            d.click(olv::ids::cancel);
        });
        press({c.label});
    }
    EXPECT_FALSE(wasShown());
    EXPECT_TRUE(user.alarms().empty());
}

// Message 2 is first reached from message 0 and is loaded. After the marker is set again, one
// chooser picks the same message and the next is cancelled; neither may touch the message view.
TEST_F(ReadingCommandsTest, JumpShowsTheChosenMessageButNotTheOneOnShowAgain) {
    chooseWith([](Dialog& d) { d.doubleClickItem(chooser::list, 2); });
    press({button::fromLabel});
    EXPECT_EQ(file.currentMessage, 2);
    EXPECT_TRUE(wasShown());

    markShown();
    chooseWith([](Dialog& d) {
        d.selectItem(chooser::list, 2);
        d.click(chooser::choose);
    });
    chooseWith([](Dialog& d) { d.click(olv::ids::cancel); });
    press({button::subjectLabel, button::dateLabel});
    EXPECT_EQ(file.currentMessage, 2);
    EXPECT_FALSE(wasShown()) << "the message on show is not loaded again";
}

TEST_F(ReadingCommandsTest, ConferenceChooserStartsAnotherConferenceAtItsFirstMessage) {
    // Starts away from 0, so that the return to the first message in the new conference can be
    // seen.
    file.currentMessage = 2;
    chooseWith([&](Dialog& d) {
        EXPECT_EQ(d.items(chooser::list), (std::vector<std::string>{"MAIN BOARD", "TECH TALK"}));
        EXPECT_EQ(d.selection(chooser::list), 0);
        EXPECT_EQ(WinQueryWindow(d.hwnd(), QW_OWNER), client);
        d.doubleClickItem(chooser::list, 1);
    });
    press({button::conference});
    EXPECT_EQ(file.currentConference, 1);
    EXPECT_EQ(file.currentMessage, 0);
    EXPECT_TRUE(wasShown());

    // The conference on show chosen again keeps the message on show.
    markShown();
    // A position other than 0 shows that choosing the same conference does not start it again.
    file.currentMessage = 1;
    chooseWith([](Dialog& d) {
        d.selectItem(chooser::list, 1);
        d.click(chooser::choose);
    });
    press({button::conference});
    EXPECT_EQ(file.currentConference, 1);
    EXPECT_EQ(file.currentMessage, 1);
    EXPECT_FALSE(wasShown());
}

TEST_F(ReadingCommandsTest, OtherModesRefuseWithTheAlarmAlone) {
    // No file: every button sounds the alarm and opens nothing; ids that
    // name no button do nothing at all.
    olv::editingState().messageFileOpen = 0;
    // These are the eleven ids that have a button; 5, 6 and 13 have none. The alarm totals in this
    // test are cumulative: 11 here, 14 after three refusals while replying, 20 after six more.
    press({0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(user.alarms().size(), 11u);
    press({5, 6, 13});
    EXPECT_EQ(user.alarms().size(), 11u);

    // Replying: the label buttons and the reading-only commands are refused.
    olv::editingState().messageFileOpen = 1;
    olv::editingState().replying = 1;
    press({button::subjectLabel, button::saveIds, button::conference});
    EXPECT_EQ(user.alarms().size(), 14u);
    // The answered message on show: everything but the View toggle.
    olv::editingState().viewingMessage = 1;
    press({button::dateLabel, button::nextOrTag, button::replyOrSave, button::originateOrQuit,
           button::saveIds, button::conference});
    EXPECT_EQ(user.alarms().size(), 20u);
    EXPECT_EQ(file.currentMessage, 0);
    EXPECT_FALSE(wasShown());
    EXPECT_TRUE(user.dialogsShown().empty());
    EXPECT_TRUE(user.messageBoxes().empty());
}

TEST_F(ReadingCommandsTest, DamagedTablesShowNoChooserAndNeverReadPastThem) {
    struct Case {
        const char* rule;
        std::function<void(olv::MessageFile&)> damage;
    };
    // With two conferences loaded, index 2 is the first one outside them, and 300 lies beyond even
    // the 26 slots.
    const Case cases[] = {
        {"current conference outside the loaded ones",
         [](olv::MessageFile& f) { f.currentConference = 2; }},
        {"current conference outside every slot",
         [](olv::MessageFile& f) { f.currentConference = 300; }},
        {"an empty conference", [](olv::MessageFile& f) { f.messageCounts[0] = 0; }},
        {"a count with no records behind it",
         [](olv::MessageFile& f) { f.messageTables[0].clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Each case damages a fresh file, so no damage carries over into the next.
        file = twoConferences();
        packet.conferencesChanged();
        c.damage(file);
        const std::size_t alarmsBefore = user.alarms().size();
        // The label button finds nothing to list and stays silent, so the single alarm comes from
        // Next.
        press({button::subjectLabel, button::nextOrTag});
        EXPECT_TRUE(user.dialogsShown().empty());
        EXPECT_EQ(user.alarms().size() - alarmsBefore, 1u) << "Next has nowhere to go";
        EXPECT_FALSE(wasShown());
    }
}

// The record count claims 9 where three are loaded, so message 2 is the last and Next is refused.
// The conference count claims 40, so the chooser lists the 26 slots, and its last item, 25, can
// still be chosen although it holds no messages.
TEST_F(ReadingCommandsTest, CountsBeyondTheLoadedTablesAreCutToThem) {
    file.messageCounts[0] = 9; // three records loaded
    file.currentMessage = 2;
    chooseWith([](Dialog& d) {
        EXPECT_EQ(d.items(chooser::list).size(), 3u);
        d.click(olv::ids::cancel);
    });
    press({button::subjectLabel, button::nextOrTag});
    EXPECT_EQ(user.alarms().size(), 1u) << "the last loaded message is the last";

    file.conferenceCount = 40; // more than the 26 slots
    packet.conferencesChanged();
    chooseWith([](Dialog& d) {
        EXPECT_EQ(d.items(chooser::list).size(), olv::conferenceSlots);
        d.doubleClickItem(chooser::list, 25);
    });
    press({button::conference});
    EXPECT_EQ(file.currentConference, 25);
    EXPECT_EQ(file.currentMessage, 0);
}

// messageFileOpen is still set, so the mode remains reading and the commands themselves have to
// cope with the absent file. Jump and the conference chooser do nothing, while Previous and Next
// sound the alarm.
TEST_F(ReadingCommandsTest, NoPublishedFileIsRefusedWithoutAChooser) {
    olv::setCurrentMessageFile(nullptr);
    press({button::subjectLabel, button::previousOrToggle, button::nextOrTag, button::conference});
    EXPECT_TRUE(user.dialogsShown().empty());
    EXPECT_EQ(user.alarms().size(), 2u) << "Previous and Next";
    EXPECT_FALSE(wasShown());
}

} // namespace
