// The menu bar and every pull-down and submenu of the running program, on a
// screen of the size this test was built for (OLV_SCREEN_WIDTH x
// OLV_SCREEN_HEIGHT at a scale of OLV_SCREEN_SCALE): each opens as one
// column within the screen's available area, however many items it has.
#include "harbour_session.h"
#include "platform/pm_qt.h"
#include "seam/scripted_user.h"
#include "shell/olvanta.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace olv {
namespace {

using seam::MainWindow;
using seam::ScriptedUser;

QRect room() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Every menu under the bar, each after the one that holds it, with its path.
void collectMenus(QMenu* menu, const QString& path, std::vector<std::pair<QMenu*, QString>>& out) {
    out.emplace_back(menu, path);
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            collectMenus(action->menu(), path + " > " + action->text(), out);
        }
    }
}

void expectOneColumnOnScreen(QMenu* menu, const QString& path) {
    SCOPED_TRACE(path.toStdString());
    menu->popup(room().topLeft());
    QApplication::processEvents();
    const QRect shown = menu->geometry();
    EXPECT_TRUE(room().contains(shown))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    int column = -1;
    for (QAction* action : menu->actions()) {
        if (!action->isVisible()) {
            continue;
        }
        const QRect item = menu->actionGeometry(action);
        if (column < 0) {
            column = item.left();
        }
        EXPECT_EQ(item.left(), column) << action->text().toStdString() << " is in a second column";
        EXPECT_LE(item.right(), menu->width()) << action->text().toStdString();
    }
    menu->hide();
    QApplication::processEvents();
}

TEST(MenuFit, EveryPullDownAndSubmenuIsOneColumnOnTheScreen) {
    ASSERT_EQ(room().width(), OLV_SCREEN_WIDTH / OLV_SCREEN_SCALE) << "the screen is in force";
    ScriptedUser user;
    test::configure(user.dir());
    user.then([](MainWindow& main) {
        QWidget* frame = pmWidget(main.frame());
        ASSERT_NE(frame, nullptr);
        auto* bar = frame->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_LE(bar->sizeHint().width(), room().width()) << "the bar needs a second row";
        std::vector<std::pair<QMenu*, QString>> menus;
        for (QAction* action : bar->actions()) {
            if (action->menu()) {
                collectMenus(action->menu(), action->text(), menus);
            }
        }
        ASSERT_GE(menus.size(), 7u);
        for (const auto& [menu, path] : menus) {
            expectOneColumnOnScreen(menu, path);
        }
    });
    user.pressKey(seam::Key::F3);
    user.run(olvantaMain);
}

} // namespace
} // namespace olv

// Qt's offscreen platform with one screen of the size under test.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::filesystem::path config = std::filesystem::temp_directory_path() /
                                         ("olv-menu-fit-" + std::to_string(OLV_SCREEN_WIDTH) + "x" +
                                          std::to_string(OLV_SCREEN_HEIGHT) + ".json");
    std::ofstream(config) << "{\"screens\": [{\"name\": \"fit\", \"x\": 0, \"y\": 0, \"width\": "
                          << OLV_SCREEN_WIDTH << ", \"height\": " << OLV_SCREEN_HEIGHT << "}]}";
    const std::string platform = "offscreen:configfile=" + config.string();
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    setenv("QT_SCALE_FACTOR", std::to_string(OLV_SCREEN_SCALE).c_str(), 1);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
