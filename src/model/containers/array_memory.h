// The memory behind the record containers. Every buffer (re)allocation of a TArray passes
// here, so tests can make it refuse and drive a container into its temporary file.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/threads_set_out_together.h"

namespace tarvex {

// Resizes a buffer of `oldBytes` (nullptr and 0 for a new one) to `newBytes`, keeping the
// first min(keptBytes, newBytes) bytes (keptBytes: all of oldBytes when not given); what is
// added, or was not kept, is undefined, as with realloc. nullptr when memory runs out, and
// the old buffer is then untouched. Survey-sized buffers are anonymous mappings on huge pages
// that grow without copying. Only the bytes kept are copied where a buffer moves to a new
// mapping: the first touch of a fresh page is what costs, and an empty buffer then touches
// none.
void* ArrayResize(void* block, std::size_t oldBytes, std::size_t newBytes,
                  std::size_t keptBytes = SIZE_MAX);
// Releases a buffer of `bytes` from ArrayResize.
void ArrayFree(void* block, std::size_t bytes);

// Faults in the pages of survey-sized buffers that a load is about to fill, on helper
// threads, front to back and in step across the buffers. The kernel clears every fresh page
// on its first touch, and that clearing is most of what filling a big buffer costs: done
// here it runs beside the filling instead of inside it. No page's contents change (pages
// are only made present), so the filling thread may write anywhere meanwhile, and a buffer
// that grows and moves meanwhile only wastes the helpers' work on where it was.
class ArrayPrefault {
public:
    ArrayPrefault() = default;
    ArrayPrefault(const ArrayPrefault&) = delete;
    ArrayPrefault& operator=(const ArrayPrefault&) = delete;
    ~ArrayPrefault() { Finish(); }

    // The order a buffer is filled in, which its pages are made ready in.
    enum class Fill { FrontToBack, BackToFront };
    // The bytes [from, bytes) of a buffer of `bytes` from ArrayResize. Heap blocks are left
    // alone: they are small, and their pages may already be in use.
    void Add(void* block, std::size_t from, std::size_t bytes, Fill fill = Fill::FrontToBack);
    // The whole pages inside [begin, begin + bytes) of any writable memory, a heap block
    // included: populating leaves every page's contents as they are, so memory in use may
    // be given too.
    void AddPagesOf(void* begin, std::size_t bytes);
    // Starts the helpers on what was added (none when nothing was, or none can be had).
    void Start();
    // Stops the helpers where they are and waits for them.
    void Finish();

private:
    struct Chunk {
        char* begin;
        std::size_t length;
        double order;  // how far into the filling of its buffer the chunk is reached, 0 .. 1
    };
    void Run();
    // Chunks of base[from, end), each placed by how far into the filling of those `end` bytes
    // it is reached.
    void AddChunks(char* base, std::size_t from, std::size_t end, Fill fill = Fill::FrontToBack);

    std::vector<Chunk> m_chunks;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    ThreadsSetOutTogether m_helpers;
};

// Test hook: the next `count` calls of ArrayResize fail as if memory had run out.
void FailNextArrayAllocations(int count);
// Test hook: the next `passing` calls of ArrayResize succeed, and the `count` after them fail.
void FailArrayAllocationsAfter(int passing, int count);

}  // namespace tarvex
