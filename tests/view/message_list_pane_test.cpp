// The message list beside the view's layout: hidden, it leaves every child
// of the view where the view alone puts it; shown, it takes the top of the
// client and the view keeps its rules in the rest.
#include "platform/window_fixture.h"
#include "view/client_layout.h"
#include "view/message_list_pane.h"
#include "view/message_view.h"

#include <gtest/gtest.h>
#include <vector>

namespace olv {
namespace {

class ListPaneTest : public WindowFixture {
protected:
    void TearDown() override {
        destroyMessageList();
        releaseViewBuffers();
        destroyView();
        WindowFixture::TearDown();
    }
    void makeView(LONG cx, LONG cy) {
        WinSetWindowPos(frame, nullptr, 0, 0, cx, cy, SWP_SIZE);
        createView(client, RECTL{0, 0, cx, cy});
        createMessageList(client);
    }
    static SWP pos(HWND hwnd) {
        SWP swp{};
        WinQueryWindowPos(hwnd, &swp);
        return swp;
    }
    static std::vector<SWP> viewChildren() {
        std::vector<SWP> all;
        for (USHORT id : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12}) {
            all.push_back(pos(viewButton(id)));
        }
        all.push_back(pos(messageView()));
        all.push_back(pos(editorView()));
        return all;
    }
    // Every child where the view's own layout for that size puts it.
    static void expectViewLaidOutFor(LONG cx, LONG cy) {
        const std::vector<SWP> laidOut = viewChildren();
        layoutView(static_cast<SHORT>(cx), static_cast<SHORT>(cy));
        const std::vector<SWP> own = viewChildren();
        for (std::size_t i = 0; i < own.size(); ++i) {
            SCOPED_TRACE("child " + std::to_string(i));
            EXPECT_EQ(laidOut[i].x, own[i].x);
            EXPECT_EQ(laidOut[i].y, own[i].y);
            EXPECT_EQ(laidOut[i].cx, own[i].cx);
            EXPECT_EQ(laidOut[i].cy, own[i].cy);
        }
    }
};

TEST_F(ListPaneTest, HiddenTheListLeavesTheViewsCoordinates) {
    makeView(600, 400);
    ASSERT_FALSE(messageListShown());
    EXPECT_FALSE(WinIsWindowVisible(messageListControl()));
    layoutWindow(600, 400);
    const ViewMetrics& m = viewMetrics();
    EXPECT_EQ(pos(viewButton(7)).x, 450);
    EXPECT_EQ(pos(viewButton(7)).y, 400 - m.rowHeight);
    EXPECT_EQ(pos(viewButton(4)).x, 300);
    EXPECT_EQ(pos(messageView()).cy, 400 - 5 * m.rowHeight);
    expectViewLaidOutFor(600, 400);
    // Shown and hidden again, nothing of it is left.
    showMessageList(true);
    showMessageList(false);
    WinSetWindowPos(frame, nullptr, 0, 0, 700, 500, SWP_SIZE);
    layoutWindow(700, 500);
    expectViewLaidOutFor(700, 500);
    EXPECT_EQ(pos(viewButton(0)).y + pos(viewButton(0)).cy, 500);
}

TEST_F(ListPaneTest, ShownTheListTakesTheTopAndTheViewKeepsItsRulesBelow) {
    makeView(600, 400);
    showMessageList(true);
    const LONG listHeight = messageListHeight(400);
    ASSERT_GT(listHeight, 0);
    const SWP list = pos(messageListControl());
    EXPECT_TRUE(WinIsWindowVisible(messageListControl()));
    EXPECT_EQ(list.x, 0);
    EXPECT_EQ(list.y, 400 - listHeight);
    EXPECT_EQ(list.cx, 600);
    EXPECT_EQ(list.cy, listHeight);
    const LONG rest = 400 - listHeight;
    expectViewLaidOutFor(600, rest);
    EXPECT_EQ(pos(viewButton(0)).y + pos(viewButton(0)).cy, rest);
    EXPECT_EQ(pos(viewButton(7)).x, 450);
    EXPECT_EQ(pos(messageView()).cy, rest - 5 * viewMetrics().rowHeight);
}

} // namespace
} // namespace olv
