// The record file's reads and writes when its file cannot be mapped (an address-space limit
// refuses the mapping as it refuses the heap). Records are a few dozen bytes and a scan
// reads them one at a time, so each transfer goes through a few 1 MiB blocks held in
// memory: a sequential scan costs one system call per block instead of one per record.
// Two blocks per file: a scan needs one, a copy within the file (an insertion) two.
// Changed blocks are written back when they are evicted.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace tarvex {

class RecordBlockCache {
public:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    static constexpr int kBlocks = 2;

    // [offset, offset + size) of the file `fd`, through the blocks. False when a read or a
    // write-back failed (errno says why; 0 with nothing moved means the disk is full). A
    // block that fails to be written back stays held, still changed.
    bool Read(int fd, std::size_t offset, void* data, std::size_t size) {
        if (InLastBlock(offset, size)) {
            m_pLast->lastUse = ++m_nClock;
            std::memcpy(data, m_pLast->bytes.get() + (offset - m_pLast->start), size);
            return true;
        }
        return ReadThrough(fd, offset, data, size);
    }
    bool Write(int fd, std::size_t offset, const void* data, std::size_t size) {
        if (InLastBlock(offset, size) && m_pLast->dirtyTo > m_pLast->dirtyFrom) {
            const std::size_t within = offset - m_pLast->start;
            m_pLast->lastUse = ++m_nClock;
            std::memcpy(m_pLast->bytes.get() + within, data, size);
            m_pLast->dirtyFrom = std::min(m_pLast->dirtyFrom, within);
            m_pLast->dirtyTo = std::max(m_pLast->dirtyTo, within + size);
            return true;
        }
        return WriteThrough(fd, offset, data, size);
    }
    // Forgets every block unwritten: for a file that is being dropped.
    void Discard();

private:
    struct Block {
        std::unique_ptr<unsigned char[]> bytes;
        std::size_t start = kNoBlock;
        std::size_t dirtyFrom = 0;  // changed bytes [dirtyFrom, dirtyTo) of the block
        std::size_t dirtyTo = 0;
        std::uint64_t lastUse = 0;
    };
    static constexpr std::size_t kNoBlock = ~std::size_t{0};

    // The common case of a scan, kept inline: the bytes lie in the block used last.
    bool InLastBlock(std::size_t offset, std::size_t size) const {
        return m_pLast && offset >= m_pLast->start && offset - m_pLast->start + size <= kBlockBytes;
    }
    bool ReadThrough(int fd, std::size_t offset, void* data, std::size_t size);
    bool WriteThrough(int fd, std::size_t offset, const void* data, std::size_t size);
    // The block holding byte `start` (a multiple of kBlockBytes), loaded if need be; null
    // when loading or writing back failed. `direct` is set instead when not even one block
    // of memory could be had: the caller then transfers without the cache.
    Block* Fetch(int fd, std::size_t start, bool* direct);
    static bool WriteBack(int fd, Block& block);
    template <class Copy>
    bool Transfer(int fd, std::size_t offset, std::size_t size, bool write, Copy copy);

    std::array<Block, kBlocks> m_blocks;
    bool m_bShortOfMemory = false;  // a block's memory was refused: no more are asked for
    Block* m_pLast = nullptr;       // the block used last: a scan stays in it for a while
    std::uint64_t m_nClock = 0;
};

// Whole transfers with pread/pwrite, going on after short or interrupted ones.
bool ReadAllAt(int fd, std::size_t offset, void* data, std::size_t size);
bool WriteAllAt(int fd, std::size_t offset, const void* data, std::size_t size);

}  // namespace tarvex
