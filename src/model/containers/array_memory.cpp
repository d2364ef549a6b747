#include "model/containers/array_memory.h"

#include <atomic>
#include <cstdlib>

namespace tarvex {

namespace {
std::atomic<int> g_failuresToInject{0};
}

void* ArrayRealloc(void* block, std::size_t bytes) {
    if (g_failuresToInject.load(std::memory_order_relaxed) > 0 &&
        g_failuresToInject.fetch_sub(1, std::memory_order_relaxed) > 0) {
        return nullptr;
    }
    return std::realloc(block, bytes);
}

void ArrayFree(void* block) { std::free(block); }

void FailNextArrayAllocations(int count) { g_failuresToInject.store(count); }

}  // namespace tarvex
