#include "instruments/dump/dump_text_blocks.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace tarvex::dump {

namespace {
// Blocks the writer keeps unwritten, waiting for a line end that makes them due, before it
// copies the oldest into its own storage: the decoding thread must always find a free block.
constexpr std::size_t kMostHeld = 2;
}  // namespace

int TextBlockPipeline::FormattersFor(unsigned hardwareThreads) {
    // The decoding and the writing thread have a core each; four formatters keep up with the
    // decoding even when the machine is busy.
    return static_cast<int>(std::clamp(hardwareThreads, 3u, 6u)) - 2;
}

TextBlockPipeline::TextBlockPipeline(std::FILE* out, int formatters, Formatter format,
                                     std::size_t linesPerBlock, std::size_t flushSize)
    : m_out(out), m_format(std::move(format)), m_flushSize(std::max<std::size_t>(flushSize, 1)) {
    m_slots.resize(2 * static_cast<std::size_t>(std::max(formatters, 0)) + kMostHeld + 2);
    for (Slot& slot : m_slots)
        slot.block = std::make_unique<TextBlock>(std::max<std::size_t>(linesPerBlock, 1));
    m_current = m_slots[0].block.get();
    m_wantedFormatters = std::max(formatters, 0);
}

// The threads start with the first full block: a text that fits in one block (a small dump,
// the serial-channel scan) is formatted and written by the calling thread alone. Without
// threads to be had, the calling thread formats and writes each block itself.
void TextBlockPipeline::StartThreads() {
    m_started = true;
    try {
        m_writer = std::thread([this] { WriteLoop(); });
        for (int k = 0; k < m_wantedFormatters; ++k)
            m_formatters.emplace_back([this] { FormatLoop(); });
    } catch (const std::system_error&) {
    }
}

TextBlockPipeline::~TextBlockPipeline() {
    if (!m_closed) Close(false);
}

// The current block goes to the formatters (or is formatted here when there are none).
void TextBlockPipeline::HandOver(std::unique_lock<std::mutex>& lock) {
    Slot& handed = m_slots[m_fillSeq % m_slots.size()];
    handed.state = State::Filled;
    ++m_fillSeq;
    if (m_formatters.empty()) {
        ++m_formatSeq;
        lock.unlock();
        Format(handed);
        lock.lock();
        handed.state = State::Formatted;
    }
}

bool TextBlockPipeline::Submit() {
    if (!m_started) StartThreads();
    std::unique_lock lock(m_mutex);
    HandOver(lock);
    if (!m_writer.joinable()) {
        while (m_writeSeq < m_fillSeq) {
            const std::size_t index = m_writeSeq++ % m_slots.size();
            lock.unlock();
            TakeFormatted(m_slots[index]);
            lock.lock();
        }
    }
    lock.unlock();
    m_filled.notify_one();
    m_formatted.notify_one();
    lock.lock();
    Slot& next = m_slots[m_fillSeq % m_slots.size()];
    m_freed.wait(lock, [&] { return next.state == State::Free; });
    m_current = next.block.get();
    m_current->count = 0;
    m_current->written.clear();
    return !m_failed;
}

bool TextBlockPipeline::Finish() { return Close(true); }

void TextBlockPipeline::Abandon() { Close(false); }

bool TextBlockPipeline::Close(bool keepTail) {
    if (m_closed) return !m_failed;
    m_closed = true;
    {
        // The last block goes without waiting for a free one to follow.
        std::unique_lock lock(m_mutex);
        if (current().count > 0) HandOver(lock);
        m_closing = true;
        m_keepTail = keepTail;
    }
    m_filled.notify_all();
    m_formatted.notify_all();
    for (std::thread& t : m_formatters) t.join();
    m_formatters.clear();
    if (m_writer.joinable()) {
        m_writer.join();
    } else {
        while (m_writeSeq < m_fillSeq) TakeFormatted(m_slots[m_writeSeq++ % m_slots.size()]);
        if (keepTail) WriteHeld();
    }
    std::lock_guard lock(m_mutex);
    return !m_failed;
}

void TextBlockPipeline::Format(Slot& slot) {
    slot.block->text.clear();
    // Room for the usual lines at once: growing by doubling would copy the text again.
    slot.block->text.reserve(slot.block->count * 64 + slot.block->written.size());
    m_format(*slot.block, slot.block->text);
}

void TextBlockPipeline::FormatLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_filled.wait(lock, [this] { return m_formatSeq < m_fillSeq || m_closing; });
        if (m_formatSeq == m_fillSeq) return;  // closing, and every block is taken
        Slot& slot = m_slots[m_formatSeq++ % m_slots.size()];
        lock.unlock();
        Format(slot);
        lock.lock();
        slot.state = State::Formatted;
        m_formatted.notify_all();
    }
}

void TextBlockPipeline::WriteLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_formatted.wait(lock, [this] {
            return (m_writeSeq < m_fillSeq &&
                    m_slots[m_writeSeq % m_slots.size()].state == State::Formatted) ||
                   (m_closing && m_writeSeq == m_fillSeq);
        });
        if (m_writeSeq == m_fillSeq) break;  // closing, and every block is taken
        Slot& slot = m_slots[m_writeSeq++ % m_slots.size()];
        lock.unlock();
        TakeFormatted(slot);
        lock.lock();
    }
    const bool keepTail = m_keepTail;
    lock.unlock();
    if (keepTail) WriteHeld();
}

// The text becomes due at each line end that leaves m_flushSize bytes or more unwritten;
// everything before the last such line end is written, the rest waits.
void TextBlockPipeline::TakeFormatted(Slot& slot) {
    const std::string& text = slot.block->text;
    std::size_t pos = 0;
    while (m_unwritten + (text.size() - pos) >= m_flushSize) {
        const std::size_t start =
            m_unwritten < m_flushSize ? pos + (m_flushSize - m_unwritten) - 1 : pos;
        const void* end = std::memchr(text.data() + start, '\n', text.size() - start);
        if (!end) break;
        const std::size_t due =
            static_cast<std::size_t>(static_cast<const char*>(end) - text.data()) + 1;
        WriteHeld();
        Write(text.data() + pos, due - pos);
        pos = due;
        m_unwritten = 0;
    }
    const std::size_t index = static_cast<std::size_t>(&slot - m_slots.data());
    if (pos < text.size()) {
        if (m_held.empty()) m_heldFrom = pos;
        m_held.push_back(index);
        m_unwritten += text.size() - pos;
        if (m_held.size() > kMostHeld) ReleaseOldestHeld();
    } else {
        std::lock_guard lock(m_mutex);
        slot.state = State::Free;
        m_freed.notify_all();
    }
}

void TextBlockPipeline::Write(const char* data, std::size_t size) {
    if (size == 0 || m_failed) return;
    if (std::fwrite(data, 1, size, m_out) != size) {
        std::lock_guard lock(m_mutex);
        m_failed = true;
    }
}

void TextBlockPipeline::WriteHeld() {
    Write(m_tail.data(), m_tail.size());
    m_tail.clear();
    for (std::size_t k = 0; k < m_held.size(); ++k) {
        const std::string& text = m_slots[m_held[k]].block->text;
        const std::size_t from = k == 0 ? m_heldFrom : 0;
        Write(text.data() + from, text.size() - from);
    }
    std::lock_guard lock(m_mutex);
    for (std::size_t index : m_held) m_slots[index].state = State::Free;
    m_held.clear();
    m_heldFrom = 0;
    m_unwritten = 0;
    m_freed.notify_all();
}

void TextBlockPipeline::ReleaseOldestHeld() {
    const std::string& text = m_slots[m_held.front()].block->text;
    m_tail.append(text, m_heldFrom, std::string::npos);
    std::lock_guard lock(m_mutex);
    m_slots[m_held.front()].state = State::Free;
    m_held.erase(m_held.begin());
    m_heldFrom = 0;
    m_freed.notify_all();
}

}  // namespace tarvex::dump
