/*
 * Passes text to one writing thread through a queue that holds a single round. Hand swaps the
 * caller's strings into the queue, and Run swaps the queue for strings it has emptied and writes
 * with the lock released, so the same storage goes round. One mutex guards the queue and its
 * flags, and one condition variable serves every kind of waiter, hence notify_all and a test in
 * each wait.
 */
#include "platform/background_writer.h"

#include <utility>

namespace tarvex {

// m_thread has to stay the last member declared: Run starts at once and uses the mutex, the flags
// and the queue.
BackgroundWriter::BackgroundWriter(std::FILE* out) : m_out(out), m_thread([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

bool BackgroundWriter::Hand(std::string& buffer) {
    return Hand(std::span<std::string>(&buffer, 1));
}

bool BackgroundWriter::Hand(std::span<std::string> buffers) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_hasQueued || m_failed; });
    if (m_failed) {
        for (std::string& buffer : buffers) buffer.clear();
        return false;
    }
    // The queued slots hold the storage of buffers the thread has written and emptied.
    if (m_queued.size() < buffers.size()) m_queued.resize(buffers.size());
    // The queue may have more slots than this round: after a round of four, a round of two must
    // write only two.
    m_queuedCount = buffers.size();
    bool any = false;
    for (std::size_t k = 0; k < buffers.size(); ++k) {
        std::swap(buffers[k], m_queued[k]);
        buffers[k].clear();
        any = any || !m_queued[k].empty();
    }
    m_hasQueued = any;
    lock.unlock();
    m_changed.notify_all();
    return true;
}

bool BackgroundWriter::Finish() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return (!m_hasQueued && !m_writing) || m_failed; });
    return !m_failed;
}

void BackgroundWriter::Run() {
    std::vector<std::string> writing;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_hasQueued || m_ending; });
        if (!m_hasQueued) return;  // ending, and everything is written
        std::swap(writing, m_queued);
        const std::size_t count = m_queuedCount;
        m_hasQueued = false;
        m_writing = true;
        lock.unlock();
        m_changed.notify_all();
        bool ok = true;
        for (std::size_t k = 0; k < count; ++k) {
            std::string& text = writing[k];
            ok = ok && std::fwrite(text.data(), 1, text.size(), m_out) == text.size();
            text.clear();
        }
        lock.lock();
        m_writing = false;
        if (!ok) m_failed = true;
        m_changed.notify_all();
    }
}

}  // namespace tarvex
