#pragma once
// Independent jobs spread over the machine's cores. The page has one thread,
// so there they run one after another.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tidy {

// Calls job(0) ... job(count - 1), each once, in any order and on any thread;
// returns when all are done, throwing the first exception a job threw. Jobs
// must not touch what another job writes.
inline void forEachInParallel(size_t count, const std::function<void(size_t)>& job) {
#ifdef __EMSCRIPTEN__
  for (size_t i = 0; i < count; ++i) job(i);
#else
  const size_t threads = std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
  if (threads <= 1) {
    for (size_t i = 0; i < count; ++i) job(i);
    return;
  }
  std::atomic<size_t> next{0};
  std::exception_ptr failed;
  std::mutex failing;
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < count;) try {
        job(i);
      } catch (...) {
        std::lock_guard<std::mutex> hold(failing);
        if (!failed) failed = std::current_exception();
      }
  };
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
  if (failed) std::rethrow_exception(failed);
#endif
}

}  // namespace tidy
