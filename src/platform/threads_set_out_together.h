// Helper threads that set out together once all are made. A thread's stack is a new mapping,
// and making one waits while a thread that set out already holds the process's memory map to
// fault pages in (for milliseconds a chunk on a fresh machine): helpers that fill or ready
// big buffers are all made first, and only then let go.
#pragma once

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace tarvex {

class ThreadsSetOutTogether {
public:
    ThreadsSetOutTogether() = default;
    ThreadsSetOutTogether(const ThreadsSetOutTogether&) = delete;
    ThreadsSetOutTogether& operator=(const ThreadsSetOutTogether&) = delete;
    ~ThreadsSetOutTogether() { Join(); }

    // Makes up to n more threads, the k-th of which runs work(k) once they are let go (at once
    // when they were let go already); the count made, fewer when no more threads can be had.
    template <class Work>
    unsigned Make(unsigned n, Work work) {
        m_threads.reserve(m_threads.size() + n);  // past here only a thread may fail to be had
        for (unsigned k = 0; k < n; ++k) {
            try {
                m_threads.emplace_back([this, work, k] {
                    m_go.wait(false);
                    work(k);
                });
            } catch (const std::system_error&) {
                return k;
            }
        }
        return n;
    }
    // Lets the threads made go.
    void LetGo() {
        m_go.store(true);
        m_go.notify_all();
    }
    // Lets them go, if not yet, and waits for them all; threads made after hold till let go.
    void Join() {
        LetGo();
        for (std::thread& thread : m_threads) thread.join();
        m_threads.clear();
        m_go.store(false);
    }
    bool Empty() const { return m_threads.empty(); }

private:
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_go{false};
};

}  // namespace tarvex
