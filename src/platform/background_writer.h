// Writes filled buffers to a stream on a thread of its own, so that whoever fills them goes
// on with the next one while the system takes the last: a converter that makes text as
// fast as the disk takes it then spends the time of only one of the two.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace tarvex {

class BackgroundWriter {
public:
    explicit BackgroundWriter(std::FILE* out);
    ~BackgroundWriter();  // waits for what was handed over
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Takes the text of buffer to be written after everything handed over before, and
    // leaves buffer empty (holding the storage of a buffer already written, so that filling
    // it again allocates nothing). Waits while an earlier buffer is still queued. False once
    // a write has failed: what is handed over then is dropped.
    bool Hand(std::string& buffer);
    // The same for several buffers at once, written in their order: who makes text in
    // rounds (a piece from each of several threads) hands a whole round, and makes the next
    // while this one is written.
    bool Hand(std::span<std::string> buffers);
    // Waits until everything handed over is written; false when any write failed. The
    // stream is not flushed: its owner does that once the writer is finished.
    bool Finish();

private:
    void Run();

    std::FILE* m_out;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_queued;  // handed over, not yet taken by the thread
    std::size_t m_queuedCount = 0;      // of m_queued, the slots handed last
    bool m_hasQueued = false;
    bool m_writing = false;  // the thread holds a buffer it has not finished writing
    bool m_failed = false;
    bool m_ending = false;
    std::thread m_thread;
};

}  // namespace tarvex
