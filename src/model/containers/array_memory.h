// The memory behind the record containers. Every buffer (re)allocation of a TArray passes
// here, so tests can make it refuse and drive a container into its temporary file.
#pragma once

#include <cstddef>

namespace tarvex {

// Resizes a buffer of `oldBytes` (nullptr and 0 for a new one) to `newBytes`, keeping the
// first min(oldBytes, newBytes) bytes; what is added is undefined, as with realloc. nullptr
// when memory runs out, and the old buffer is then untouched. Survey-sized buffers are
// anonymous mappings on huge pages that grow without copying.
void* ArrayResize(void* block, std::size_t oldBytes, std::size_t newBytes);
// Releases a buffer of `bytes` from ArrayResize.
void ArrayFree(void* block, std::size_t bytes);

// Test hook: the next `count` calls of ArrayResize fail as if memory had run out.
void FailNextArrayAllocations(int count);

}  // namespace tarvex
