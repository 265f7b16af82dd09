// AllocationCount: how many times the program has called operator new.
#include "tests/ai/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

int64_t Count = 0;

}

int64_t AllocationCount() { return Count; }

// Memory comes from malloc and goes back to free, so new and delete stay paired under the
// sanitizers. The array and aligned forms are left alone: they pair among themselves.
void* operator new(std::size_t size)
{
    ++Count;
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++Count;
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
