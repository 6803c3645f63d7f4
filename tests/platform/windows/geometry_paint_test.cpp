// PM geometry and painting on Qt: children placed from the parent's bottom
// edge and kept there when the parent grows, WM_SIZE on resizing, and text
// drawn by GpiCharStringAt at its baseline point in its colour; the
// relations between a window and its children.
#include "platform/pm_qt.h"
#include "platform/window_fixture.h"

#include <QImage>
#include <QWidget>

namespace {

// One call of the stringPainted hook. The text is copied into a string because the hook hands over
// only a view of it.
struct Painted {
    std::string text;
    POINTL at;
    LONG color;
};
// These lists are globals because the window procedure is a plain function with no access to the
// fixture. They outlive each test, so SetUp empties them.
std::vector<Painted> painted;
std::vector<std::pair<LONG, LONG>> sizes;

// In PM terms, with y counted up from the window's bottom edge. The window procedure draws here
// and the ink test derives its box from the same point.
constexpr POINTL baseline{40, 30};

// Notes each WM_SIZE, whose mp2 packs the width in the low half and the height in the high half,
// and still passes it on to the default procedure. Only WM_PAINT is fully handled here.
MRESULT paintingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_SIZE) {
        sizes.emplace_back(SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    }
    if (msg != WM_PAINT) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    RECTL update;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
    // The white ground must come before the text: the ink test counts dark red against it and
    // expects white at (5, 5).
    WinFillRect(hps, &update, CLR_WHITE);
    GpiSetColor(hps, CLR_DARKRED);
    // The count of 5 ends the text after "HHHHH", so the rest shows whether the length is
    // respected. A capital H has no part below the baseline, which keeps the ink on one side of
    // it.
    GpiCharStringAt(hps, &baseline, 5, "HHHHH and more");
    WinEndPaint(hps);
    return nullptr;
}

class GeometryPaintTest : public WindowFixture {
protected:
    // The lists are emptied before the base class sets up its windows, and the class is registered
    // before a test makes a "FixtureCanvas" child.
    void SetUp() override {
        painted.clear();
        sizes.clear();
        WindowFixture::SetUp();
        WinRegisterClass(hab, "FixtureCanvas", paintingProc, 0, 0);
        PmTestHooks hooks;
        hooks.stringPainted = [](HWND, std::string_view text, POINTL at, LONG color) {
            painted.push_back({std::string(text), at, color});
        };
        pmSetTestHooks(hooks);
    }
    void TearDown() override {
        // The hooks come off before the base class takes the windows down.
        pmSetTestHooks({});
        WindowFixture::TearDown();
    }
    // A window's own rectangle starts at (0, 0) in its bottom left corner, so yTop is the height.
    LONG clientHeight() {
        RECTL r;
        WinQueryWindowRect(client, &r);
        return r.yTop;
    }
};

TEST_F(GeometryPaintTest, AChildKeepsItsDistanceFromTheBottomWhenTheParentGrows) {
    HWND button = child(WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON, 7, 10, 20, 60, 24, "B");
    const LONG before = clientHeight();
    // The button's top edge is 20 + 24 = 44 above the parent's bottom. Qt counts y down from the
    // top, hence the height less 44.
    EXPECT_EQ(pmWidget(button)->geometry(), QRect(10, before - 44, 60, 24));
    WinSetWindowPos(frame, nullptr, 0, 0, 900, 650, SWP_SIZE);
    pmTestProcessPending();
    const LONG after = clientHeight();
    // The 150 rests on the frame height the fixture starts with; a change there needs a change
    // here.
    EXPECT_EQ(after, before + 150);
    // The PM position has to stay the same while the Qt y grows by 150.
    SWP swp;
    WinQueryWindowPos(button, &swp);
    EXPECT_EQ((std::vector<LONG>{swp.x, swp.y, swp.cx, swp.cy}),
              (std::vector<LONG>{10, 20, 60, 24}));
    EXPECT_EQ(pmWidget(button)->geometry(), QRect(10, after - 44, 60, 24));
    // Moving it is in PM terms too.
    WinSetWindowPos(button, nullptr, 100, 0, 0, 0, SWP_MOVE);
    EXPECT_EQ(pmWidget(button)->geometry(), QRect(100, after - 24, 60, 24));
}

TEST_F(GeometryPaintTest, ResizingAWindowSendsItsNewSize) {
    HWND canvas = child("FixtureCanvas", WS_VISIBLE, 9, 0, 0, 300, 100);
    WinSetWindowPos(canvas, nullptr, 0, 0, 320, 140, SWP_SIZE);
    pmTestProcessPending();
    // back() on an empty vector is undefined, so the test must stop here if no size came. Only the
    // last one is compared, as creating the canvas may have sent one too.
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), std::make_pair(LONG{320}, LONG{140}));
}

TEST_F(GeometryPaintTest, TextIsDrawnAtItsBaselineInItsColourAndRecorded) {
    EXPECT_EQ(child("NoSuchClass", WS_VISIBLE, 8), nullptr) << "an unknown class makes no window";
    HWND canvas = child("FixtureCanvas", WS_VISIBLE, 9, 0, 0, 300, 100);
    // Grabbing renders the widget into an image, which runs the painting procedure and with it the
    // hook.
    const QImage image = pmWidget(canvas)->grab().toImage();
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.back().text, "HHHHH");
    EXPECT_EQ(painted.back().at.x, baseline.x);
    EXPECT_EQ(painted.back().at.y, baseline.y);
    EXPECT_EQ(painted.back().color, CLR_DARKRED);
    // Dark red ink lies just above the baseline (Qt y = 100 - 30), right of x.
    int ink = 0;
    int stray = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Edge pixels blended with white have high green and blue, so they count as neither
            // ink nor stray.
            const bool red = c.red() > 60 && c.green() < 60 && c.blue() < 60;
            // With the baseline at (40, 30) in a canvas 100 high, the box is x from 40 and Qt rows
            // 41 to 70. This takes one image pixel per widget pixel.
            const bool inBox =
                x >= baseline.x && y <= 100 - baseline.y && y > 100 - baseline.y - 30;
            ink += (red && inBox) ? 1 : 0;
            stray += (red && !inBox) ? 1 : 0;
        }
    }
    // A loose lower bound, since the exact number of pixels depends on the font.
    EXPECT_GT(ink, 20);
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(GeometryPaintTest, TheClientsFontIsFixedPitch) {
    HPS hps = WinGetPS(client);
    FONTMETRICS fm;
    ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
    WinReleasePS(hps);
    EXPECT_GT(fm.lAveCharWidth, 0);
    EXPECT_GT(fm.lMaxBaselineExt, fm.lAveCharWidth);
    // The widest advance equals the average one only if all characters are equally wide.
    EXPECT_EQ(fm.lMaxCharInc, fm.lAveCharWidth);
}

using RelationsTest = WindowFixture;

// The relations walk the client's children in the order they were made, and
// stop with null at either end.
TEST_F(RelationsTest, NextPreviousTopAndBottomWalkTheChildren) {
    const HWND first = child(WC_STATIC, SS_TEXT, 1);
    const HWND second = child(WC_BUTTON, BS_PUSHBUTTON, 2);
    const HWND third = child(WC_ENTRYFIELD, 0, 3);
    EXPECT_EQ(WinQueryWindow(client, QW_TOP), first);
    EXPECT_EQ(WinQueryWindow(client, QW_BOTTOM), third);
    EXPECT_EQ(WinQueryWindow(first, QW_NEXT), second);
    EXPECT_EQ(WinQueryWindow(second, QW_NEXT), third);
    EXPECT_EQ(WinQueryWindow(third, QW_NEXT), nullptr);
    EXPECT_EQ(WinQueryWindow(third, QW_PREV), second);
    EXPECT_EQ(WinQueryWindow(first, QW_PREV), nullptr);
    EXPECT_EQ(WinQueryWindow(first, QW_BOTTOM), nullptr); // it has no children
    // Removing the middle child must join its neighbours in both directions.
    WinDestroyWindow(second);
    EXPECT_EQ(WinQueryWindow(first, QW_NEXT), third);
    EXPECT_EQ(WinQueryWindow(third, QW_PREV), first);
}

} // namespace
