#include "platform/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Every task runs exactly once and all have finished when the call returns, for batch sizes
// around the number of workers and for batches following one another on the kept threads.
TEST(WorkerPool, RunsEveryTaskOnceBeforeReturning) {
    for (const int count : {0, 1, 2, WorkerCount() - 1, WorkerCount(), WorkerCount() + 1, 97}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(std::max(count, 0)));
            RunOnWorkers(count, [&](int task) { ++runs[static_cast<std::size_t>(task)]; });
            for (int k = 0; k < count; ++k)
                ASSERT_EQ(runs[static_cast<std::size_t>(k)].load(), 1)
                    << "count " << count << " task " << k;
        }
    }
}

// Two views painting at once from different threads each get all of their own tasks done.
TEST(WorkerPool, CallsFromTwoThreadsEachFinishTheirOwnTasks) {
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    std::thread other([&] {
        for (int round = 0; round < 50; ++round) RunOnWorkers(16, [&](int) { ++second; });
    });
    for (int round = 0; round < 50; ++round) RunOnWorkers(16, [&](int) { ++first; });
    other.join();
    EXPECT_EQ(first.load(), 50 * 16);
    EXPECT_EQ(second.load(), 50 * 16);
}

// A task that splits its own work again gets it done instead of waiting on itself.
TEST(WorkerPool, ATaskSplittingItsWorkAgainFinishes) {
    std::atomic<int> inner{0};
    RunOnWorkers(8, [&](int) { RunOnWorkers(4, [&](int) { ++inner; }); });
    EXPECT_EQ(inner.load(), 8 * 4);
}

}  // namespace
}  // namespace tarvex
