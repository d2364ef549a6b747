/*
 * Posts two texts on a worker thread and takes them on the test's thread, checking their order and
 * that the notifier runs where the text was posted.
 */
#include "platform/worker_messages.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(WorkerMessages, TextsPostedOnAWorkerAreTakenInOrderByTheOtherThread) {
    std::atomic<int> notified{0};
    std::thread::id notifiedOn;
    SetWorkerMessageNotifier([&] {
        notifiedOn = std::this_thread::get_id();
        ++notified;
    });
    std::thread worker([] {
        PostWorkerMessage("first");
        PostWorkerMessage("second");
    });
    // Read before join(), after which get_id() no longer identifies the thread.
    const std::thread::id workerId = worker.get_id();
    worker.join();
    // The notifier refers to locals of this test, so it must not outlive them.
    SetWorkerMessageNotifier(nullptr);
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(notifiedOn, workerId);  // the notifier only schedules; showing is the taker's
    EXPECT_EQ(TakeWorkerMessages(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(TakeWorkerMessages().empty());
}

}  // namespace
}  // namespace tarvex
