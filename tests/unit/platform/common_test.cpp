// What the GTK and in-memory window systems share: choosing a rectangle's monitor, and each
// thread's posted-message queue.
#include <gtest/gtest.h>

#include <thread>

#include "platform/common/monitors.h"
#include "platform/common/thread_queues.h"

namespace korvel {
namespace {

TEST(ChooseMonitor, MostOverlapThenWhatTheFlagsSay) {
    // Two monitors side by side, the second one primary; a third one far below the first.
    const std::vector<Rect> monitors{
        {0, 0, 1920, 1080}, {1920, 0, 3840, 1080}, {0, 3000, 800, 3600}};
    const std::size_t none = monitors.size();
    struct Case {
        Rect rect;
        std::uint32_t flags;
        std::size_t expected;
    } cases[] = {
        {{100, 100, 900, 700}, monitorflag::DefaultToNull, 0},
        {{1800, 100, 2600, 700}, monitorflag::DefaultToNull, 1},    // more on the second
        {{1500, 100, 2300, 700}, monitorflag::DefaultToNull, 0},    // more on the first
        {{1920, 0, 1920, 1080}, monitorflag::DefaultToNull, none},  // no area
        {{5000, 5000, 5600, 5400}, monitorflag::DefaultToNull, none},
        {{5000, 100, 5600, 500}, monitorflag::DefaultToNearest, 1},
        {{100, 1500, 500, 1900}, monitorflag::DefaultToNearest, 0},  // 420 below, 1100 above
        {{100, 2500, 500, 2900}, monitorflag::DefaultToNearest, 2},
        {{5000, 5000, 5600, 5400}, monitorflag::DefaultToPrimary, 1},
        {{1800, 100, 2600, 700}, monitorflag::DefaultToPrimary, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseMonitor(monitors, c.rect, c.flags, 1), c.expected)
            << c.rect.left << "," << c.rect.top << " flags " << c.flags;
    }
    EXPECT_EQ(chooseMonitor({}, Rect{0, 0, 10, 10}, monitorflag::DefaultToNearest, 0), 0u);
    EXPECT_EQ(chooseMonitor({}, Rect{0, 0, 10, 10}, monitorflag::DefaultToPrimary, 0), 0u);
}

TEST(ThreadQueues, MessagesInOrderThenTheQuitOnce) {
    ThreadQueues queues(100);
    const ThreadId self = queues.current();
    EXPECT_EQ(self, 100u);
    EXPECT_EQ(queues.current(), self);
    EXPECT_FALSE(queues.ready(self));

    queues.postQuit(self);
    queues.post(self, Msg{kNoWindow, 1, 0, 0});
    queues.post(self, Msg{kNoWindow, 2, 0, 0});
    EXPECT_EQ(queues.pending(self), 2u);
    EXPECT_EQ(queues.takePosted(self)->message, 1u);
    EXPECT_EQ(queues.take(self)->message, 2u);
    EXPECT_FALSE(queues.takePosted(self));  // the quit stays for take
    EXPECT_TRUE(queues.quitPosted(self));
    EXPECT_EQ(queues.take(self)->message, wm::Quit);
    EXPECT_FALSE(queues.take(self));
    EXPECT_FALSE(queues.ready(self));
}

TEST(ThreadQueues, EachThreadItsOwnIdAndQueue) {
    ThreadQueues queues(1);
    const ThreadId self = queues.current();
    ThreadId other = 0;
    std::thread([&] { other = queues.current(); }).join();
    EXPECT_EQ(other, self + 1);
    queues.post(other, Msg{kNoWindow, 7, 0, 0});
    EXPECT_FALSE(queues.ready(self));
    EXPECT_EQ(queues.pending(other), 1u);
}

}  // namespace
}  // namespace korvel
