// Reads a file front to back in big blocks, the next few on a thread of its own while whoever
// reads works through the one before: the system's copy of the bytes out of its cache then
// costs the reader's thread nothing, which for a big file read a block at a time is a good
// part of the read.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace tarvex {

class ReadAhead {
public:
    // Reads the open file descriptor fd (by offset: its own position is left alone) in
    // blocks of blockBytes. Up to `ahead` blocks are read before they are asked for.
    ReadAhead(int fd, std::size_t blockBytes, int ahead = 2);
    ~ReadAhead();  // stops the thread
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Reads on from byte `at`: what was read ahead from elsewhere is dropped.
    void Seek(int64_t at);
    // The next block's bytes, with `carry` (at most kMaxCarry bytes, which may lie in the
    // block given last) copied in front of them; they stay where they are till the next call.
    // A block shorter than blockBytes (nothing but the carry at the end) is the file's last:
    // a read that fails ends the file there, as a short read does.
    std::span<const uint8_t> Next(std::span<const uint8_t> carry = {});

    static constexpr std::size_t kMaxCarry = 256;
    // A file with no more than this many blocks left is read on the reader's own thread:
    // starting a thread would cost more than it saves.
    static constexpr int kBlocksWorthAThread = 8;

private:
    struct Slot {
        // kMaxCarry bytes for a carry, then the block. Left as they come: the first read into
        // them touches their pages, on the thread that reads, not on the reader's.
        std::unique_ptr<uint8_t[]> bytes;
        std::ptrdiff_t filled = kEmpty;
    };
    static constexpr std::ptrdiff_t kEmpty = -1;

    void Allocate(Slot& slot) const;
    // Reads the block at m_readAt into the slot; the bytes read, 0 at the end of the file
    // or on a failed read.
    std::ptrdiff_t ReadInto(Slot& slot);
    void Run();
    void StartThread();
    void StopThread();

    int m_fd;
    std::size_t m_blockBytes;
    std::vector<Slot> m_slots;
    int64_t m_readAt = 0;     // where the next block is read (by the thread, once it runs)
    std::size_t m_taken = 0;  // blocks handed out since the last seek
    bool m_ended = false;     // the last block has been handed out
    bool m_threadTried = false;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace tarvex
