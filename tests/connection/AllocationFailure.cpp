/*
 * Replaces the program's global operator new and delete with versions over malloc and free, so
 * that one allocation of a chosen thread can be made to throw. Arming sets the thread and the
 * count, Allocate counts that thread down, and stopping disarms and tells whether the count was
 * reached.
 */
#include "tests/connection/AllocationFailure.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};
std::atomic<bool> failed{false};
std::atomic<std::thread::id> failingThread{};
// Touched only by the failing thread while armed.
std::atomic<std::size_t> allocationsLeft{0};

void* Allocate(std::size_t size) {
  // fetch_sub gives the value before it: with n = 3 the calls see 3, 2 and 1, and the third
  // throws. The thread is tested first, so other threads use up nothing.
  if (armed.load() && std::this_thread::get_id() == failingThread.load() && allocationsLeft.fetch_sub(1) == 1) {
    // Disarmed before the throw, so that allocations made while handling the failure succeed.
    armed.store(false);
    failed.store(true);
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would pass for exhausted memory.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void FailNthAllocation(std::thread::id thread, std::size_t n) {
  armed.store(false);
  failed.store(false);
  failingThread.store(thread);
  allocationsLeft.store(n);
  // Armed last, once thread and count are in place; n = 0 leaves it off.
  armed.store(n > 0);
}

bool StopFailingAllocations() {
  armed.store(false);
  return failed.load();
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
