/*
 * Replaces the global new and delete, so every allocation through them updates a running maximum
 * of requested sizes that tests reset and read.
 */
#include "largest_new_request.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_largest{0};

void* Allocate(size_t size) {
  size_t seen = g_largest.load(std::memory_order_relaxed);
  // Retries only while this size is still larger. A failed exchange reloads seen, so concurrent
  // callers end with the largest size stored.
  while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void ResetLargestNewRequest() { g_largest = 0; }
size_t LargestNewRequest() { return g_largest; }

// The replaceable global forms; the nothrow and sized ones forward to these.
void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
