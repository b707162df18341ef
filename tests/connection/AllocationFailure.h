#pragma once
// Makes one chosen allocation of one thread fail, as when memory runs out
// at that very point. Linking this file into a test program replaces the
// program's operator new, so it lives only in the programs that sweep
// allocation failures.
#include <cstddef>
#include <thread>

// From now on, the `n`th allocation (counting from 1) that `thread` makes
// throws std::bad_alloc; every other allocation succeeds.
void FailNthAllocation(std::thread::id thread, std::size_t n);

// Stops counting; true when the chosen allocation was reached and failed.
bool StopFailingAllocations();
