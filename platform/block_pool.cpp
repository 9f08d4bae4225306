/*
 * Returned blocks wait in per-thread lists, one for each 32-byte step of size, and the next
 * request in that step takes the block returned last. The size given back must be the size asked
 * for, since it alone picks the list or the plain allocator.
 */
#include "platform/block_pool.h"

#include <array>
#include <vector>

#include "platform/sanitizers.h"

namespace tidy::blocks {

namespace {

constexpr bool kPooled = !kAddressSanitizer;

constexpr std::size_t kGrain = 32;
constexpr std::size_t kLargest = 2048;

// Per thread, and never freed: blocks may come back while the program ends.
using FreeLists = std::array<std::vector<void*>, kLargest / kGrain + 1>;
FreeLists& freeLists() {
  thread_local FreeLists* lists = new FreeLists();
  return *lists;
}

}  // namespace

void* take(std::size_t size) {
  if (!kPooled || size > kLargest) return ::operator new(size);
  const std::size_t grains = (size + kGrain - 1) / kGrain;
  std::vector<void*>& list = freeLists()[grains];
  // A fresh block is as large as its step allows, so it fits later requests in the same list: 33
  // to 64 bytes all get 64.
  if (list.empty()) return ::operator new(grains * kGrain);
  void* block = list.back();
  list.pop_back();
  return block;
}

void give(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kPooled || size > kLargest) return ::operator delete(block);
  try {
    freeLists()[(size + kGrain - 1) / kGrain].push_back(block);
  } catch (...) {
    ::operator delete(block);
  }
}

}  // namespace tidy::blocks
