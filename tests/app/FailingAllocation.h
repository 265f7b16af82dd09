// FailingAllocation: makes the next operator new on this thread throw std::bad_alloc.
#pragma once

// Running out of memory is the one failure that can strike inside any tick's work: the
// computer's search is created afresh on the heap for every turn, and its plan is copied into a
// growing list. The test executable replaces the global operator new to stage that failure.
void FailNextAllocation();
