// The heap behind the record containers. Every buffer (re)allocation of a TArray passes
// here, so tests can make the heap refuse and drive a container into its temporary file.
#pragma once

#include <cstddef>

namespace tarvex {

// realloc that returns nullptr (and leaves the block alone) when the heap refuses.
void* ArrayRealloc(void* block, std::size_t bytes);
void ArrayFree(void* block);

// Test hook: the next `count` calls of ArrayRealloc fail as if memory had run out.
void FailNextArrayAllocations(int count);

}  // namespace tarvex
