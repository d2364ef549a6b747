#include "platform/background_writer.h"

#include <utility>

namespace tarvex {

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
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_hasQueued || m_failed; });
    if (m_failed) {
        buffer.clear();
        return false;
    }
    // The queued slot holds the storage of a buffer the thread has written and emptied.
    std::swap(buffer, m_queued);
    buffer.clear();
    m_hasQueued = !m_queued.empty();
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
    std::string writing;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_hasQueued || m_ending; });
        if (!m_hasQueued) return;  // ending, and everything is written
        std::swap(writing, m_queued);
        m_hasQueued = false;
        m_writing = true;
        lock.unlock();
        m_changed.notify_all();
        const bool ok = std::fwrite(writing.data(), 1, writing.size(), m_out) == writing.size();
        writing.clear();
        lock.lock();
        m_writing = false;
        if (!ok) m_failed = true;
        m_changed.notify_all();
    }
}

}  // namespace tarvex
