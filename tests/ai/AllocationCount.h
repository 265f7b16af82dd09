// AllocationCount: how many times the program has called operator new.
#pragma once

#include <cstdint>

// The AI test executable replaces the global operator new to count, so a test can show that a
// piece of code allocates nothing.
int64_t AllocationCount();
