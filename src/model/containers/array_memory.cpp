#include "model/containers/array_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sanitizer/asan_interface.h>

namespace tarvex {

namespace {

std::atomic<int> g_failuresToInject{0};
std::atomic<int> g_allocationsBeforeFailures{0};

// From a few huge pages on, a buffer is mapped here on huge pages of its own: a fault per
// 4 KiB page costs far more than clearing the page (dearly so in a virtual machine), and a
// buffer of a few megabytes fills a page table's worth of them. Smaller buffers stay on the
// heap, where closing one survey leaves warm memory for the next.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kMappedFrom = 2 * kHugePage;

bool IsMapped(std::size_t bytes) { return bytes >= kMappedFrom; }

std::size_t PageSize() {
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

// The buffer to the end of its last small page. A huge page lies only where the mapping holds
// the whole of it: the buffer's last part-filled 2 MiB stays on small pages, resident only as
// far as the buffer reaches, rather than a whole huge page of slack in each survey buffer
// (several megabytes over the readings, positions and values of a database).
std::size_t MappedLength(std::size_t bytes) {
    const std::size_t page = PageSize();
    return (bytes + page - 1) / page * page;
}

// The mapping past the buffer's end is not the buffer's: under AddressSanitizer a stray
// access there is reported as one into a heap block's slack would be.
void HideSlack(void* mapping, std::size_t bytes) {
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(mapping) + bytes, MappedLength(bytes) - bytes);
}
void ShowWhole(void* mapping, std::size_t bytes) {
    ASAN_UNPOISON_MEMORY_REGION(mapping, MappedLength(bytes));
}

void* Map(std::size_t bytes) {
    // A mapping that starts between two huge-page boundaries has small pages up to the first
    // of them: mapped a huge page longer, it is trimmed to start on one.
    const std::size_t length = MappedLength(bytes);
    void* spread = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (spread == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(spread);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) ::munmap(spread, aligned - start);
    ::munmap(reinterpret_cast<void*>(aligned + length), start + kHugePage - aligned);
    void* mapping = reinterpret_cast<void*>(aligned);
    // Huge pages: one first-touch fault per 2 MiB instead of one per 4 KiB while a survey
    // loads; those faults, not the copying, are most of what a big import costs. Measured on
    // the open of a KVR database of 10^6 records (3 interleaved rounds of each way, medians,
    // ms, at a load of 17-19 on 8 cores), back to back / after a 3 s pause: huge pages with
    // the prefault 1281 / 915; huge pages alone 2607 / 2454; the prefault on small pages
    // 1968 / 1613; neither 1982 / 2853. Huge pages and the prefault stay: faster both ways.
    ::madvise(mapping, length, MADV_HUGEPAGE);
    HideSlack(mapping, bytes);
    return mapping;
}

void Unmap(void* mapping, std::size_t bytes) {
    ShowWhole(mapping, bytes);
    ::munmap(mapping, MappedLength(bytes));
}

// Both sizes mapped: the kernel moves the pages, nothing is copied.
void* ResizeMapping(void* mapping, std::size_t oldBytes, std::size_t newBytes) {
    const std::size_t oldLength = MappedLength(oldBytes);
    const std::size_t newLength = MappedLength(newBytes);
    ShowWhole(mapping, oldBytes);
    void* resized =
        newLength == oldLength ? mapping : ::mremap(mapping, oldLength, newLength, MREMAP_MAYMOVE);
    if (resized == MAP_FAILED) {
        HideSlack(mapping, oldBytes);
        return nullptr;
    }
    ShowWhole(resized, newBytes);
    HideSlack(resized, newBytes);
    return resized;
}

// Whether the test hooks fail this allocation: the ones asked to pass first do.
bool InjectedFailure() {
    if (g_failuresToInject.load(std::memory_order_relaxed) <= 0) return false;
    if (g_allocationsBeforeFailures.load(std::memory_order_relaxed) > 0 &&
        g_allocationsBeforeFailures.fetch_sub(1, std::memory_order_relaxed) > 0)
        return false;
    return g_failuresToInject.fetch_sub(1, std::memory_order_relaxed) > 0;
}

}  // namespace

void* ArrayResize(void* block, std::size_t oldBytes, std::size_t newBytes, std::size_t keptBytes) {
    if (InjectedFailure()) return nullptr;
    if (!block) oldBytes = 0;
    newBytes = std::max<std::size_t>(newBytes, 1);  // a zero-byte realloc would free the block
    const bool wasMapped = block && IsMapped(oldBytes);
    if (wasMapped && IsMapped(newBytes)) return ResizeMapping(block, oldBytes, newBytes);
    if (!wasMapped && !IsMapped(newBytes)) return std::realloc(block, newBytes);
    // Across the threshold: a new buffer of the other kind, and the kept bytes copied over.
    void* resized = wasMapped ? std::malloc(newBytes) : Map(newBytes);
    if (!resized) return nullptr;
    if (block) std::memcpy(resized, block, std::min({oldBytes, newBytes, keptBytes}));
    ArrayFree(block, oldBytes);
    return resized;
}

void ArrayFree(void* block, std::size_t bytes) {
    if (!block) return;
    if (IsMapped(bytes)) {
        Unmap(block, bytes);
    } else {
        std::free(block);
    }
}

namespace {
// Big enough that a helper's system call does real work, small enough that the helpers stay
// just ahead of the filling thread in every buffer.
constexpr std::size_t kPrefaultChunk = std::size_t{4} << 20;
// Clearing pages is bound by memory bandwidth: beyond a few threads more only add contention.
// More helpers, other chunk sizes or another order do not make a load that starts after a
// pause faster: where the system hands freed memory back to a virtual machine's host, such a
// load's fresh pages must be supplied again while they are cleared, and that cost follows
// the fresh bytes, not how they are made ready.
constexpr unsigned kPrefaultHelpers = 3;

}  // namespace

void ArrayPrefault::AddChunks(char* base, std::size_t from, std::size_t end, Fill fill) {
    for (std::size_t at = from; at < end; at += kPrefaultChunk) {
        const std::size_t length = std::min(kPrefaultChunk, end - at);
        const std::size_t reached = fill == Fill::FrontToBack ? at : end - (at + length);
        m_chunks.push_back(
            {base + at, length, static_cast<double>(reached) / static_cast<double>(end)});
    }
}

void ArrayPrefault::Add(void* block, std::size_t from, std::size_t bytes, Fill fill) {
    if (!block || !IsMapped(bytes) || from >= bytes) return;
    // Whole pages only: the first one may hold records already, which populating leaves as they
    // are.
    AddChunks(static_cast<char*>(block), from / PageSize() * PageSize(), MappedLength(bytes), fill);
}

void ArrayPrefault::AddPagesOf(void* begin, std::size_t bytes) {
    const std::uintptr_t page = PageSize();
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(begin) + bytes) / page * page;
    if (to > from) AddChunks(reinterpret_cast<char*>(from), 0, to - from);
}

void ArrayPrefault::Start() {
    if (m_chunks.empty() || !m_helpers.Empty()) return;
    std::stable_sort(m_chunks.begin(), m_chunks.end(),
                     [](const Chunk& a, const Chunk& b) { return a.order < b.order; });
    const unsigned helpers =
        std::min(kPrefaultHelpers, std::max(std::thread::hardware_concurrency(), 2u) - 1);
    // With no thread to be had, the filling thread faults the pages in itself.
    m_helpers.Make(helpers, [this](unsigned) { Run(); });
    m_helpers.LetGo();
}

void ArrayPrefault::Run() {
    while (!m_stop.load(std::memory_order_relaxed)) {
        const std::size_t i = m_next.fetch_add(1, std::memory_order_relaxed);
        if (i >= m_chunks.size()) return;
        // Kernels before 5.14 know no MADV_POPULATE_WRITE: then nothing is done ahead.
        if (::madvise(m_chunks[i].begin, m_chunks[i].length, MADV_POPULATE_WRITE) != 0 &&
            errno == EINVAL)
            return;
    }
}

void ArrayPrefault::Finish() {
    m_stop.store(true, std::memory_order_relaxed);
    m_helpers.Join();
    m_chunks.clear();
    m_next.store(0);
    m_stop.store(false);
}

void FailNextArrayAllocations(int count) { FailArrayAllocationsAfter(0, count); }

void FailArrayAllocationsAfter(int passing, int count) {
    g_allocationsBeforeFailures.store(passing);
    g_failuresToInject.store(count);
}

}  // namespace tarvex
