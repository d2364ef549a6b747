#include "platform/worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tarvex {
namespace {

// Set while a thread runs a batch's tasks: a task that splits its own work runs it itself
// rather than wait for the batch it is part of.
thread_local bool t_inBatch = false;

// The helpers wait for a batch, take its tasks one by one with the caller, and report when
// they leave it; a batch is over when every task is done and no helper still holds it.
class WorkerPool {
public:
    WorkerPool() {
        const int wanted = WorkerCount() - 1;
        for (int k = 0; k < wanted; ++k) {
            try {
                m_helpers.emplace_back([this] { HelperLoop(); });
            } catch (const std::system_error&) {
                break;  // no more threads to be had: the caller and the others take the tasks
            }
        }
    }

    ~WorkerPool() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_helpers)
            t.join();
    }

    void Run(int count, const std::function<void(int)>& work) {
        if (t_inBatch || m_helpers.empty() || count <= 1) {
            for (int k = 0; k < count; ++k)
                work(k);
            return;
        }
        std::lock_guard one(m_batchMutex);
        {
            std::lock_guard lock(m_mutex);
            m_work = &work;
            m_count = count;
            m_next = 0;
            m_busy = 0;
            ++m_batch;
        }
        m_wake.notify_all();
        TakeTasks();
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_next >= m_count && m_busy == 0; });
        m_work = nullptr;
    }

private:
    void HelperLoop() {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || m_batch != seen; });
            if (m_stopping)
                return;
            seen = m_batch;
            lock.unlock();
            TakeTasks();
            lock.lock();
        }
    }

    void TakeTasks() {
        std::unique_lock lock(m_mutex);
        if (m_work == nullptr)
            return;
        const std::function<void(int)>& work = *m_work;
        ++m_busy;
        t_inBatch = true;
        while (m_next < m_count) {
            const int task = m_next++;
            lock.unlock();
            work(task);
            lock.lock();
        }
        t_inBatch = false;
        if (--m_busy == 0)
            m_done.notify_all();
    }

    std::mutex m_batchMutex;  // one batch at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_work = nullptr;
    int m_count = 0;
    int m_next = 0;
    int m_busy = 0;
    std::uint64_t m_batch = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_helpers;
};

}  // namespace

int WorkerCount() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

void RunOnWorkers(int count, const std::function<void(int)>& work) {
    static WorkerPool pool;
    pool.Run(count, work);
}

}  // namespace tarvex
