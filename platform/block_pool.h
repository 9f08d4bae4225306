#pragma once
// Small blocks kept for reuse: timed sequences start and end many times a
// second, and each takes two blocks (its coroutine frame and its state),
// which the general allocator makes dear. Under
// the address sanitizer every block goes straight to the allocator, so a
// use after free is still caught.

#include <cstddef>
#include <new>

namespace tidy {

namespace blocks {
void* take(std::size_t size);
void give(void* block, std::size_t size) noexcept;
}  // namespace blocks

}  // namespace tidy
