// The signals that end a session reach the window as a posted message with
// the signal's number, through the queue; the process goes on.
#include "platform/window_fixture.h"

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

namespace {

constexpr ULONG endMessage = WM_USER + 7;

class EndSignalsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        PmTestHooks hooks;
        hooks.messagePosted = [this](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM) {
            if (msg == endMessage) {
                posts.push_back({hwnd, LONGFROMMP(mp1)});
            }
        };
        pmSetTestHooks(hooks);
    }
    void TearDown() override {
        pmSetTestHooks({});
        WindowFixture::TearDown();
    }

    // Lets the queue and Qt run until `count` posts have come, or a bound
    // that only keeps a broken wake-up from hanging the test.
    void pumpUntil(std::size_t count) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (posts.size() < count && std::chrono::steady_clock::now() < giveUp) {
            pmTestProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::vector<std::pair<HWND, LONG>> posts;
};

TEST_F(EndSignalsTest, SighupAndSigtermArePostedToTheWindow) {
    ASSERT_TRUE(WinPostOnEndSignals(client, endMessage));
    std::raise(SIGTERM);
    std::raise(SIGHUP);
    pumpUntil(2);
    const std::vector<std::pair<HWND, LONG>> expected = {{client, SIGTERM}, {client, SIGHUP}};
    EXPECT_EQ(posts, expected);
    EXPECT_FALSE(WinPostOnEndSignals(nullptr, endMessage)) << "no window, no watch";
}

} // namespace
