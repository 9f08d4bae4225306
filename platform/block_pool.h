#pragma once
// Small blocks kept for reuse: timed sequences start and end many times a
// second, and each takes three blocks (its coroutine frame, its state, its
// place among the parked), which the general allocator makes dear. Under
// the address sanitizer every block goes straight to the allocator, so a
// use after free is still caught.

#include <cstddef>
#include <new>

namespace tidy {

namespace blocks {
void* take(std::size_t size);
void give(void* block, std::size_t size) noexcept;
}  // namespace blocks

// For standard containers whose nodes come and go at that pace.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(blocks::take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { blocks::give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

}  // namespace tidy
