// Window timers: WM_TIMER with the timer's id reaches the window through the
// queue until the timer is stopped or its window goes.
#include "platform/window_fixture.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

class TimerTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        PmTestHooks hooks;
        hooks.messagePosted = [this](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM) {
            if (msg == WM_TIMER) {
                ticks.push_back({hwnd, SHORT1FROMMP(mp1)});
            }
        };
        pmSetTestHooks(hooks);
    }
    void TearDown() override {
        pmSetTestHooks({});
        WindowFixture::TearDown();
    }

    // Lets the queue and Qt run until `count` ticks have come, or a bound
    // that only keeps a broken timer from hanging the test.
    void pumpUntil(std::size_t count) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ticks.size() < count && std::chrono::steady_clock::now() < giveUp) {
            pmTestProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    struct Tick {
        HWND hwnd;
        USHORT id;
        bool operator==(const Tick&) const = default;
    };
    std::vector<Tick> ticks;
};

TEST_F(TimerTest, TicksUntilStoppedAndNotAfter) {
    EXPECT_EQ(WinStartTimer(hab, client, 7, 5), 7u);
    pumpUntil(3);
    ASSERT_GE(ticks.size(), 3u) << "the timer posts WM_TIMER again and again";
    EXPECT_EQ(ticks[0], (Tick{client, 7}));
    EXPECT_EQ(ticks[2], (Tick{client, 7}));
    EXPECT_TRUE(WinStopTimer(hab, client, 7));
    EXPECT_FALSE(WinStopTimer(hab, client, 7)) << "it is stopped already";
    const std::size_t stoppedAt = ticks.size();
    for (int i = 0; i < 20; ++i) {
        pmTestProcessPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(ticks.size(), stoppedAt);
}

TEST_F(TimerTest, AWindowThatIsGoneHasNoTimer) {
    const HWND button = child(WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON, 5);
    ASSERT_EQ(WinStartTimer(hab, button, 2, 5), 2u);
    WinDestroyWindow(button);
    for (int i = 0; i < 20; ++i) {
        pmTestProcessPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(ticks.empty()) << "its timer went with it";
    EXPECT_EQ(WinStartTimer(hab, button, 2, 5), 0u);
}

} // namespace
