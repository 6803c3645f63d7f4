// Help > Guide, Help > Keys and F1, played by the scripted user on the
// harbour file: the guide opens at the part for where the user is, F1 in a
// dialog at that dialog's part, in the message text's font and zoom.
#include "harbour_session.h"
#include "resources/help_text.h"
#include "shell/olvanta.h"
#include "view/message_view.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace olv {
namespace {

using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;

constexpr USHORT ctrl = AF_CHAR | AF_CONTROL;

// The heading the help shows selected at the top of its text.
std::string selectedHeading(const Dialog& d) {
    const HWND text = d.item(ids::help::text);
    const auto at = [text](USHORT which) {
        return LONGFROMMR(WinSendMsg(text, MLM_QUERYSEL, MPFROMSHORT(which), MPVOID));
    };
    const LONG start = at(MLFQS_MINSEL);
    return d.text(ids::help::text)
        .substr(static_cast<std::size_t>(start),
                static_cast<std::size_t>(at(MLFQS_MAXSEL) - start));
}

std::string fontOf(HWND control) {
    char font[128] = {};
    WinQueryPresParam(control, PP_FONTNAMESIZE, sizeof font, font);
    return font;
}

// The help opens at `heading`, then Escape closes it.
void expectHelpAt(ScriptedUser& user, const std::string& heading) {
    user.onDialog(ids::dlg::help, [heading](Dialog& d) {
        d.settle();
        EXPECT_EQ(selectedHeading(d), heading);
        EXPECT_EQ(d.focus(), d.item(ids::help::text)) << "the text has the focus, to be read";
        d.pressKey(Key::Escape);
    });
}

TEST(Help, F1OpensTheGuideAtThePartForWhereTheUserIs) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.pressAccelerator(AF_VIRTUALKEY, VK_F1);
    expectHelpAt(user, "Reading and Next Unread");
    user.pressAccelerator(ctrl, 'M'); // the list takes the focus
    user.pressAccelerator(AF_VIRTUALKEY, VK_F1);
    expectHelpAt(user, "The message list");
    user.pressAccelerator(ctrl, 'M');
    user.pressAccelerator(ctrl, 'R');
    user.pressAccelerator(AF_VIRTUALKEY, VK_F1);
    expectHelpAt(user, "Replying and quoting");
    user.chooseMenu(ids::menu::helpKeys);
    expectHelpAt(user, "Keys");
    user.chooseMenu(ids::menu::helpGuide); // the menu's Guide is F1's command
    expectHelpAt(user, "Replying and quoting");
    user.pressAccelerator(ctrl, 'Q');
    user.answer(MBID_OK); // the reply is not kept
    user.pressKey(Key::F3);
    user.run(olvantaMain);
}

TEST(Help, WithNoMessageFileTheGuideOpensWhereAPacketGoes) {
    ScriptedUser user;
    test::configure(user.dir());
    user.pressAccelerator(AF_VIRTUALKEY, VK_F1);
    expectHelpAt(user, "Where a packet goes");
    user.pressKey(Key::F3);
    user.run(olvantaMain);
}

// F1 in a dialog shows its part over it; the dialog stays up and works on.
TEST(Help, F1InADialogOpensThatDialogsPart) {
    struct Case {
        USHORT fs;
        USHORT key;
        USHORT dialog;
        const char* heading;
    };
    const Case cases[] = {
        {ctrl, 'F', ids::dlg::find, "Finding a message"},
        {ctrl, 'L', ids::dlg::chooser, "Reading and Next Unread"},
        {ctrl, 'O', ids::dlg::origination, "Replying and quoting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        ScriptedUser user;
        test::readHarbourAtStart(user);
        user.pressAccelerator(c.fs, c.key);
        user.onDialog(c.dialog, [](Dialog& d) {
            d.pressKey(Key::F1);
            EXPECT_TRUE(d.exists());
            d.pressKey(Key::Escape);
        });
        expectHelpAt(user, c.heading);
        user.pressKey(Key::F3);
        user.run(olvantaMain);
        const std::vector<ULONG> shown = user.dialogsShown();
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[shown.size() - 2], c.dialog) << "the help came over the dialog";
    }
}

TEST(Help, F1InAPartsDialogFromTheMenuOpensItsPart) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    user.chooseMenu(ids::menu::openMessageFile);
    user.onDialog(ids::dlg::messageFile, [](Dialog& d) {
        d.pressKey(Key::F1);
        d.pressKey(Key::Escape);
    });
    expectHelpAt(user, "Where a packet goes");
    user.chooseMenu(ids::menu::editTagLines);
    user.onDialog(ids::dlg::tagEditor, [](Dialog& d) {
        d.pressKey(Key::F1);
        d.pressKey(Key::Escape);
    });
    expectHelpAt(user, "Configurations, addresses and tag lines");
    user.pressKey(Key::F3);
    user.run(olvantaMain);
}

// Guide and Keys move between the start and the keys; F1 inside the help
// opens no second one; the text is the message text's font, zoomed with it.
TEST(Help, TheWindowMovesBetweenItsPartsAndTakesTheZoomedFont) {
    ScriptedUser user;
    test::readHarbourAtStart(user);
    std::string normal;
    user.then([&](MainWindow&) { normal = fontOf(messageView()); });
    user.pressAccelerator(ctrl, '+');
    user.pressAccelerator(ctrl, '+');
    user.chooseMenu(ids::menu::helpGuide);
    user.onDialog(ids::dlg::help, [&](Dialog& d) {
        const std::string zoomed = fontOf(messageView());
        EXPECT_NE(zoomed, normal);
        EXPECT_EQ(fontOf(d.item(ids::help::text)), zoomed);
        d.click(ids::help::keys);
        d.settle();
        EXPECT_EQ(selectedHeading(d), "Keys");
        d.pressKey(Key::F1);
        d.click(ids::help::guide);
        d.settle();
        EXPECT_EQ(selectedHeading(d), "Where a packet goes");
        EXPECT_NE(d.text(ids::help::text).find("  Ctrl+Shift+S  Save Message As..."),
                  std::string::npos);
        d.click(ids::cancel);
    });
    user.pressKey(Key::F3);
    user.run(olvantaMain);
    EXPECT_EQ(std::ranges::count(user.dialogsShown(), ids::dlg::help), 1);
}

} // namespace
} // namespace olv
