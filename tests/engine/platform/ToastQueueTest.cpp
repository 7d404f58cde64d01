/*
 * Drives a toast queue with invented clock times. Post, Visible and DropExpired all take the
 * current time in seconds, so a test can stand on either side of a boundary without waiting.
 */
#include "engine/platform/ToastQueue.h"
#include <gtest/gtest.h>
#include <limits>

using engine::ToastQueue;

TEST(ToastQueue, ShowsToastsOneAfterAnotherForTheirDuration) {
    ToastQueue queue;
    ASSERT_TRUE(queue.Post("first", ToastQueue::SHORT_SECONDS, 10.0));
    // Posted while the first is up, so it waits its turn: the first holds 10.0 to 12.0, this one
    // 12.0 to 14.0, ends excluded.
    ASSERT_TRUE(queue.Post("second", ToastQueue::SHORT_SECONDS, 10.5));
    struct Row {
        double now;
        const char* visible;
    };
    const Row rows[] = {{9.9, nullptr},   {10.0, "first"},   {11.99, "first"},
                        {12.0, "second"}, {13.99, "second"}, {14.0, nullptr}};
    for (const Row& row : rows) {
        const ToastQueue::Toast* toast = queue.Visible(row.now);
        if (!row.visible)
            EXPECT_EQ(toast, nullptr) << row.now;
        else
            EXPECT_EQ(toast ? toast->message : "(none)", row.visible) << row.now;
    }
    queue.DropExpired(12.0);
    ASSERT_EQ(queue.Toasts().size(), 1u);
    // The second toast ended at 14.0, so the new one need not wait and starts at 20.0.
    ASSERT_TRUE(queue.Post("later", 1.0, 20.0));
    EXPECT_EQ(queue.Toasts().size(), 1u) << "expired toasts are forgotten on post";
    EXPECT_DOUBLE_EQ(queue.Toasts().front().showAt, 20.0);
}

TEST(ToastQueue, RefusesPastItsCapacityAndIgnoresBadDurations) {
    ToastQueue queue;
    for (std::size_t i = 0; i < ToastQueue::MAX_TOASTS; ++i) ASSERT_TRUE(queue.Post("t", 2.0, 0.0));
    EXPECT_FALSE(queue.Post("one too many", 2.0, 0.0));
    queue.Clear();
    // Both are accepted but last no time at all.
    ASSERT_TRUE(queue.Post("nan", std::numeric_limits<double>::quiet_NaN(), 1.0));
    ASSERT_TRUE(queue.Post("negative", -3, 1.0));
    EXPECT_EQ(queue.Visible(1.0), nullptr);
    queue.DropExpired(1.0);
    EXPECT_TRUE(queue.Toasts().empty());
}
