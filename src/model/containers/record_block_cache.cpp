/*
 * Serves reads and writes of a file through blocks held in memory, each starting at a multiple of
 * kBlockBytes. Transfer cuts a request at block boundaries and asks Fetch for each block; written
 * bytes stay there under a dirty range until WriteBack puts them in the file, at the latest when
 * Fetch reuses the block. If no block can be allocated, requests go straight to the file. Blocks
 * are found by offset alone, not by descriptor, so a cache serves one file until Discard.
 */
#include "model/containers/record_block_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace tarvex {

namespace {

// pread/pwrite may move fewer bytes than asked, or be interrupted: go on until all are moved.
template <typename Bytes, typename Move>
bool MoveAll(Bytes* bytes, std::size_t offset, std::size_t size, Move move) {
    while (size > 0) {
        ssize_t n = move(bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        offset += static_cast<std::size_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads up to `size` bytes; what lies past the file's end reads as zero.
bool ReadUpTo(int fd, std::size_t offset, unsigned char* data, std::size_t size) {
    // A block may reach past the end of the file or lie wholly beyond it; zeroing the rest keeps
    // bytes of the block held before from showing through.
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, data + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    std::memset(data + done, 0, size - done);
    return true;
}

}  // namespace

bool ReadAllAt(int fd, std::size_t offset, void* data, std::size_t size) {
    return MoveAll(static_cast<char*>(data), offset, size,
                   [fd](char* p, std::size_t n, off_t at) { return ::pread(fd, p, n, at); });
}

bool WriteAllAt(int fd, std::size_t offset, const void* data, std::size_t size) {
    return MoveAll(static_cast<const char*>(data), offset, size,
                   [fd](const char* p, std::size_t n, off_t at) { return ::pwrite(fd, p, n, at); });
}

bool RecordBlockCache::WriteBack(int fd, Block& block) {
    if (block.dirtyTo <= block.dirtyFrom) return true;
    errno = 0;
    if (!WriteAllAt(fd, block.start + block.dirtyFrom, block.bytes.get() + block.dirtyFrom,
                    block.dirtyTo - block.dirtyFrom))
        return false;
    block.dirtyFrom = block.dirtyTo = 0;
    return true;
}

// Null with direct set means that no block has memory and the caller must use the file itself;
// null without it means that a write-back or a read failed.
RecordBlockCache::Block* RecordBlockCache::Fetch(int fd, std::size_t start, bool* direct) {
    *direct = false;
    if (m_pLast && m_pLast->start == start) {
        m_pLast->lastUse = ++m_nClock;
        return m_pLast;
    }
    Block* victim = nullptr;
    for (Block& block : m_blocks) {
        if (block.start == start) {
            block.lastUse = ++m_nClock;
            return m_pLast = &block;
        }
    }
    // A free slot first (its memory is made now), else the block unused the longest.
    for (Block& block : m_blocks) {
        // One refused allocation sets m_bShortOfMemory, and from then on only blocks that already
        // have memory are reused.
        if (block.bytes || m_bShortOfMemory) continue;
        block.bytes.reset(new (std::nothrow) unsigned char[kBlockBytes]);
        if (block.bytes) victim = &block;
        m_bShortOfMemory = !victim;
        break;
    }
    if (!victim) {
        for (Block& block : m_blocks) {
            if (block.bytes && (!victim || block.lastUse < victim->lastUse)) victim = &block;
        }
    }
    if (!victim) {
        *direct = true;
        return nullptr;
    }
    if (victim->start != kNoBlock && !WriteBack(fd, *victim)) return nullptr;
    // Marked empty before the read overwrites its bytes: if the read fails, the block matches no
    // later request, instead of offering half-read bytes under its old offset.
    victim->start = kNoBlock;
    if (!ReadUpTo(fd, start, victim->bytes.get(), kBlockBytes)) return nullptr;
    victim->start = start;
    victim->lastUse = ++m_nClock;
    return m_pLast = victim;
}

template <class Copy>
bool RecordBlockCache::Transfer(int fd, std::size_t offset, std::size_t size, bool write,
                                Copy copy) {
    std::size_t done = 0;
    while (done < size) {
        const std::size_t at = offset + done;
        // For offset kBlockBytes - 10 and size 30, the first pass moves the last 10 bytes of block
        // 0 and the second moves 20 bytes from the start of the next block.
        const std::size_t start = at / kBlockBytes * kBlockBytes;
        const std::size_t within = at - start;
        const std::size_t part = std::min(size - done, kBlockBytes - within);
        bool direct = false;
        Block* block = Fetch(fd, start, &direct);
        if (direct) {
            // No memory for even one block: nothing is held, so the file itself is current.
            if (!copy(nullptr, at, done, part)) return false;
        } else if (!block) {
            return false;
        } else {
            copy(block->bytes.get() + within, at, done, part);
            if (write) {
                if (block->dirtyTo <= block->dirtyFrom) {
                    block->dirtyFrom = within;
                    block->dirtyTo = within + part;
                } else {
                    // One range spans all writes to the block: 0..8 and then 100..108 give 0..108.
                    // The bytes between are current too, since the block was filled from the file
                    // before the first write.
                    block->dirtyFrom = std::min(block->dirtyFrom, within);
                    block->dirtyTo = std::max(block->dirtyTo, within + part);
                }
            }
        }
        done += part;
    }
    return true;
}

bool RecordBlockCache::ReadThrough(int fd, std::size_t offset, void* data, std::size_t size) {
    auto* out = static_cast<unsigned char*>(data);
    return Transfer(
        fd, offset, size, false,
        [fd, out](unsigned char* held, std::size_t at, std::size_t done, std::size_t part) {
            if (!held) return ReadAllAt(fd, at, out + done, part);
            std::memcpy(out + done, held, part);
            return true;
        });
}

// Success means the bytes are in a held block, or in the file when there is none; held bytes reach
// the file only through WriteBack.
bool RecordBlockCache::WriteThrough(int fd, std::size_t offset, const void* data,
                                    std::size_t size) {
    const auto* in = static_cast<const unsigned char*>(data);
    return Transfer(
        fd, offset, size, true,
        [fd, in](unsigned char* held, std::size_t at, std::size_t done, std::size_t part) {
            if (!held) return WriteAllAt(fd, at, in + done, part);
            std::memcpy(held, in + done, part);
            return true;
        });
}

// Drops dirty ranges without writing them, so unwritten bytes are lost. The blocks keep their
// memory for reuse, and m_bShortOfMemory keeps its value.
void RecordBlockCache::Discard() {
    for (Block& block : m_blocks) {
        block.start = kNoBlock;
        block.dirtyFrom = block.dirtyTo = 0;
    }
    m_pLast = nullptr;
}

}  // namespace tarvex
