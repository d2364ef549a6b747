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
    // The helpers are made on a thread of their own, which then becomes one of them: the
    // caller of the first batch starts on its tasks at once, and the helpers join in as
    // they come, rather than the caller waiting for every thread to be made first.
    WorkerPool() : m_wanted(WorkerCount() - 1) {
        if (m_wanted < 1) return;
        try {
            m_starter = std::thread([this] { StartHelpers(); });
        } catch (const std::system_error&) {
            m_wanted = 0;  // no threads to be had: the caller takes every task
        }
    }

    ~WorkerPool() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_starter.joinable()) m_starter.join();
        for (std::thread& t : m_helpers) t.join();
    }

    void Run(int count, const std::function<void(int)>& work) {
        if (t_inBatch || m_wanted < 1 || count <= 1) {
            for (int k = 0; k < count; ++k) work(k);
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
    void StartHelpers() {
        for (int k = 1; k < m_wanted; ++k) {
            std::thread helper;
            try {
                helper = std::thread([this] { HelperLoop(); });
            } catch (const std::system_error&) {
                break;  // no more threads to be had: the others take the tasks
            }
            std::lock_guard lock(m_mutex);
            m_helpers.push_back(std::move(helper));
            if (m_stopping) break;
        }
        HelperLoop();
    }

    void HelperLoop() {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || m_batch != seen; });
            if (m_stopping) return;
            seen = m_batch;
            lock.unlock();
            TakeTasks();
            lock.lock();
        }
    }

    void TakeTasks() {
        std::unique_lock lock(m_mutex);
        if (m_work == nullptr) return;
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
        if (--m_busy == 0) m_done.notify_all();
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
    int m_wanted;                        // helper threads asked for
    std::thread m_starter;               // makes the others, then helps
    std::vector<std::thread> m_helpers;  // made by the starter, under m_mutex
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
