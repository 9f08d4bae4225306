/*
 * Runs forEachInParallel with no job, one, a few and many, counting the runs of each, then lets
 * one job throw and checks that the exception reaches the caller.
 */
#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace tidy {
namespace {

TEST(ForEachInParallel, runsEveryJobOnceAndHandsOnWhatAJobThrew) {
  for (size_t count : {0u, 1u, 3u, 200u}) {
    std::vector<std::atomic<int>> runs(count);
    forEachInParallel(count, [&](size_t k) { ++runs[k]; });
    for (size_t k = 0; k < count; ++k) EXPECT_EQ(runs[k], 1) << "job " << k << " of " << count;
  }
  // The others still finish: nothing of theirs is left running.
  std::atomic<int> done{0};
  EXPECT_THROW(forEachInParallel(50,
                                 [&](size_t k) {
                                   if (k == 7) throw std::runtime_error("job 7");
                                   ++done;
                                 }),
               std::runtime_error);
  // 49 is the 50 jobs less job 7, which throws before it counts itself.
  EXPECT_EQ(done, 49);
}

}  // namespace
}  // namespace tidy
