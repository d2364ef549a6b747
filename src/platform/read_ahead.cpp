#include "platform/read_ahead.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

namespace tarvex {

ReadAhead::ReadAhead(int fd, std::size_t blockBytes, int ahead)
    : m_fd(fd), m_blockBytes(blockBytes), m_slots(static_cast<std::size_t>(std::max(ahead, 1))) {}

ReadAhead::~ReadAhead() { StopThread(); }

void ReadAhead::Seek(int64_t at) {
    StopThread();
    for (Slot& slot : m_slots) slot.filled = kEmpty;
    m_readAt = at;
    m_taken = 0;
    m_ended = false;
    m_threadTried = false;
}

void ReadAhead::Allocate(Slot& slot) const {
    if (!slot.bytes)
        slot.bytes = std::make_unique_for_overwrite<uint8_t[]>(kMaxCarry + m_blockBytes);
}

std::ptrdiff_t ReadAhead::ReadInto(Slot& slot) {
    uint8_t* to = slot.bytes.get() + kMaxCarry;
    std::size_t got = 0;
    while (got < m_blockBytes) {
        const ssize_t n =
            ::pread(m_fd, to + got, m_blockBytes - got, m_readAt + static_cast<int64_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    m_readAt += static_cast<int64_t>(got);
    return static_cast<std::ptrdiff_t>(got);
}

void ReadAhead::StartThread() {
    m_threadTried = true;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 ||
        st.st_size - m_readAt <= static_cast<int64_t>(kBlocksWorthAThread * m_blockBytes))
        return;
    // The thread only reads: every slot's memory is had here, where a failure is the reader's.
    for (Slot& slot : m_slots) Allocate(slot);
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: the reader reads each block itself.
    }
}

void ReadAhead::StopThread() {
    if (!m_thread.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
    m_stopping = false;
}

void ReadAhead::Run() {
    for (std::size_t k = 0;; ++k) {
        Slot& slot = m_slots[k % m_slots.size()];
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stopping || slot.filled == kEmpty; });
            if (m_stopping) return;
        }
        const std::ptrdiff_t got = ReadInto(slot);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            slot.filled = got;
        }
        m_changed.notify_all();
        if (got < static_cast<std::ptrdiff_t>(m_blockBytes)) return;  // the file's end
    }
}

std::span<const uint8_t> ReadAhead::Next(std::span<const uint8_t> carry) {
    // The carry may lie in the slot given last, which the thread may fill again once it is
    // handed back.
    assert(carry.size() <= kMaxCarry);
    uint8_t kept[kMaxCarry];
    const std::size_t carried = std::min(carry.size(), kMaxCarry);
    if (carried) std::memcpy(kept, carry.data(), carried);

    Slot* slot = nullptr;
    if (m_ended) {
        slot = &m_slots.front();
        Allocate(*slot);
        slot->filled = 0;
    } else {
        if (!m_threadTried) StartThread();
        if (!m_thread.joinable()) {
            slot = &m_slots.front();
            Allocate(*slot);
            slot->filled = ReadInto(*slot);
        } else {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_taken > 0) m_slots[(m_taken - 1) % m_slots.size()].filled = kEmpty;
            slot = &m_slots[m_taken % m_slots.size()];
            lock.unlock();
            m_changed.notify_all();
            lock.lock();
            m_changed.wait(lock, [&] { return slot->filled != kEmpty; });
        }
        ++m_taken;
        m_ended = slot->filled < static_cast<std::ptrdiff_t>(m_blockBytes);
    }
    uint8_t* begin = slot->bytes.get() + kMaxCarry - carried;
    if (carried) std::memcpy(begin, kept, carried);
    return {begin, carried + static_cast<std::size_t>(slot->filled)};
}

}  // namespace tarvex
