// FailingAllocation: makes the next operator new on this thread throw std::bad_alloc.
#pragma once

// Running out of memory is the one failure that can strike inside any tick's work: the
// computer's plan is copied into a list that grows on the heap the first time a play is that
// long, and a new game's level may make a new player. The test executable replaces the global
// operator new to stage that failure.
void FailNextAllocation();
