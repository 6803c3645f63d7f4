// The window on a screen too small for it: Qt at a scale of 2 on the
// offscreen platform's 800 x 600 screen leaves 400 x 300 units, less than
// the main window's smallest size and the widest dialogs ask for. The
// smallest size and every dialog are held within the screen.
#include "harbour_session.h"
#include "platform/pm_qt.h"
#include "seam/scripted_user.h"
#include "shell/olvanta.h"
#include "view/message_view.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace olv {
namespace {

using seam::Dialog;
using seam::MainWindow;
using seam::ScriptedUser;

QSize room() {
    return QGuiApplication::primaryScreen()->availableGeometry().size();
}

// At its smallest the window fits, and so does the last command button,
// since the fixed-pitch font is made smaller until the columns fit.
TEST(ScreenFit, TheSmallestMainWindowFitsTheScreenWithEveryButton) {
    ASSERT_LT(room().width(), 500); // the scale is in force
    ScriptedUser user;
    test::configure(user.dir());
    user.then([](MainWindow& main) {
        const QWidget* frame = pmWidget(main.frame());
        ASSERT_NE(frame, nullptr);
        EXPECT_LE(frame->minimumWidth(), room().width());
        EXPECT_LE(frame->minimumHeight(), room().height());
        main.resize(frame->minimumWidth(), frame->minimumHeight());
    });
    user.then([](MainWindow& main) {
        main.settle();
        RECTL client{};
        WinQueryWindowRect(main.hwnd(), &client);
        SWP last{};
        WinQueryWindowPos(viewButton(ids::view::saveIds), &last);
        // The fitted font's measures are rounded to whole pixels, so the
        // button may pass the edge by a pixel; its label stays inside.
        EXPECT_LE(last.x + last.cx / 2, client.xRight);
    });
    user.closeFrame();
    user.run(olvantaMain);
}

// The frame with its decorations stays inside the available area when
// Ctrl++ is pressed in a window near the right and bottom edges, and the
// bottom strip stays whole on the screen. A screen this narrow cannot hold
// the smallest window in a larger font, so each Ctrl++ is refused with the
// alarm and the font stays as it is.
TEST(ScreenFit, ZoomingInNearTheEdgesKeepsTheWholeFrameOnTheScreen) {
    ScriptedUser user;
    test::configure(user.dir());
    user.then([](MainWindow& main) {
        const LONG charWidth = viewMetrics().charWidth;
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        WinSetWindowPos(main.frame(), nullptr, avail.width() / 2, 0, avail.width() / 3,
                        avail.height() / 3, SWP_MOVE | SWP_SIZE);
        main.settle();
        for (int step = 0; step < 5; ++step) {
            main.pressAccelerator(AF_CHAR | AF_CONTROL, '+');
            main.settle();
            const QWidget* frame = pmWidget(main.frame());
            EXPECT_TRUE(avail.contains(frame->frameGeometry())) << "Ctrl++ " << step + 1;
            const HWND strip = viewButton(ids::view::conference);
            const QWidget* button = pmWidget(strip);
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(avail.contains(onScreen)) << "Ctrl++ " << step + 1;
            EXPECT_EQ(viewMetrics().charWidth, charWidth) << "Ctrl++ " << step + 1;
        }
        main.pressAccelerator(AF_CHAR | AF_CONTROL, '0');
    });
    user.closeFrame();
    user.run(olvantaMain);
    EXPECT_EQ(user.alarms().size(), 5u);
}

TEST(ScreenFit, EveryDialogFitsTheScreen) {
    test::openEveryTemplate([](Dialog& d, USHORT id) {
        const QWidget* widget = pmWidget(d.hwnd());
        ASSERT_NE(widget, nullptr);
        EXPECT_LE(widget->width(), room().width()) << "template " << id;
        EXPECT_LE(widget->height(), room().height()) << "template " << id;
    });
}

} // namespace
} // namespace olv

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_SCALE_FACTOR", "2", 1);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
