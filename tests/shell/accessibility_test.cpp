// What a screen reader finds in the real program on the harbour file: the
// header values as the label buttons' descriptions, following the message
// on show; buttons named by what they do in each mode; the strip's words
// while the answered message is shown; the empty view's hint; and a name for
// every control of every dialog template.
#include "common/field_text.h"
#include "harbour_session.h"
#include "shell/olvanta.h"
#include "view/header_panel.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace olv {
namespace {

using seam::Dialog;
using seam::MainWindow;
using seam::ScriptedUser;
namespace view = ids::view;

constexpr USHORT ctrl = AF_CHAR | AF_CONTROL;

// "Subject: ...", "From: ..." and the others, as the panel paints them.
void expectHeaderDescribed(MainWindow& main) {
    main.settle();
    const MessageRecord* record = messageOnShow(*currentMessageFile());
    ASSERT_NE(record, nullptr);
    const std::array<std::string, 5> expected = {
        "Subject: " + std::string(fieldText(record->subject)),
        "From: " + std::string(fieldText(record->from)),
        "To: " + std::string(fieldText(record->to)),
        "Reference: " + std::string(fieldText(record->reference)),
        "Date: " + std::string(fieldText(record->date))};
    for (USHORT id = 0; id < expected.size(); ++id) {
        EXPECT_EQ(main.accessibleDescription(id), expected[id]) << id;
    }
    const MessageFile& file = *currentMessageFile();
    EXPECT_EQ(main.accessibleDescription(view::conference),
              "Conference: " +
                  std::string(fieldText(file.conferenceNames[file.currentConference])));
    EXPECT_EQ(main.accessibleDescription(), "Configuration: OLVTCFG.CFG");
}

TEST(Accessibility, TheHeaderValuesAreTheLabelButtonsDescriptionsAndFollowNext) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    std::string firstSubject;
    user.then([&](MainWindow& main) {
        expectHeaderDescribed(main);
        firstSubject = main.accessibleDescription(view::subjectLabel);
        EXPECT_EQ(main.accessibleName(view::fromLabel), "Jump by From (Ctrl+2)");
        EXPECT_EQ(main.text(view::fromLabel), "    From   "); // the visible label stays
        EXPECT_EQ(main.toolTip(view::subjectLabel), "Jump by Subject (Ctrl+1)");
    });
    user.pressButton(view::nextOrTag);
    user.then([&](MainWindow& main) {
        expectHeaderDescribed(main);
        EXPECT_NE(main.accessibleDescription(view::subjectLabel), firstSubject);
    });
    user.closeFrame();
    user.run(olvantaMain);
}

// The names follow the mode; the strip says while the answered message is
// on show and says nothing once the editor is back.
TEST(Accessibility, CommandButtonsAreNamedByModeAndTheAnsweredMessageIsSaid) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.then([](MainWindow& main) {
        EXPECT_EQ(main.accessibleName(view::replyOrSave), "Reply (Ctrl+R)");
        EXPECT_EQ(main.toolTip(view::previousOrToggle), "Previous message (Alt+P)");
        EXPECT_EQ(main.text(view::replyOrSave), " R ");
    });
    user.pressButton(view::replyOrSave);
    user.then([](MainWindow& main) {
        EXPECT_EQ(main.accessibleName(view::replyOrSave), "Save (Ctrl+S)");
        EXPECT_EQ(main.accessibleName(view::previousOrToggle), "Show answered message (Ctrl+W)");
    });
    user.pressButton(view::previousOrToggle);
    user.then([&user](MainWindow& main) {
        main.settle();
        EXPECT_FALSE(user.paintedText(answeredShownText).empty());
        EXPECT_EQ(main.accessibleDescription(),
                  "Configuration: OLVTCFG.CFG. " + std::string(answeredShownText));
    });
    user.pressButton(view::previousOrToggle);
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(main.accessibleDescription(), "Configuration: OLVTCFG.CFG");
    });
    user.pressButton(view::originateOrQuit).answer(MBID_OK); // Quit, not saving
    user.closeFrame();
    user.run(olvantaMain);
}

TEST(Accessibility, TheEmptyViewSaysHowToBeginUntilAFileIsRead) {
    ScriptedUser user;
    test::configure(user.dir());
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(main.accessibleDescription(view::messageView), noFileHint);
    });
    user.closeFrame();
    user.run(olvantaMain);

    ScriptedUser reader;
    test::readHarbourAtStart(reader);
    reader.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(main.accessibleDescription(view::messageView), "");
    });
    reader.closeFrame();
    reader.run(olvantaMain);
}

// Every control a user can reach in every template is named: buttons by
// their text, fields and lists by the label a template puts before them.
TEST(Accessibility, EveryControlOfEveryTemplateHasAName) {
    test::openEveryTemplate([](Dialog& d, USHORT id) {
        for (const seam::ControlInfo& control : d.controls()) {
            if (control.pressable || control.typable || control.list) {
                EXPECT_NE(d.accessibleName(control.id), "")
                    << "template " << id << ", control " << control.id;
            }
        }
    });
}

} // namespace
} // namespace olv
