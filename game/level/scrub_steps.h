#pragma once
#include <array>

namespace tidy {

// The scrub steps of every room: a tool press there shows the total
// progress panel and starts the countdown, and the step is done when
// `surfaces` of its surfaces are finished. The rest of a room's steps are
// liquid, waste, decoration and fixture steps, driven by their own classes.
struct ScrubStep {
  int mode;
  int step;
  int surfaces;
};

inline constexpr std::array kScrubSteps{
    // Bathroom.
    ScrubStep{1, 1, 3}, ScrubStep{1, 3, 2}, ScrubStep{1, 5, 1}, ScrubStep{1, 7, 2}, ScrubStep{1, 8, 2},
    ScrubStep{1, 10, 1}, ScrubStep{1, 12, 2}, ScrubStep{1, 14, 1}, ScrubStep{1, 16, 3}, ScrubStep{1, 25, 3},
    ScrubStep{1, 26, 1}, ScrubStep{1, 28, 3}, ScrubStep{1, 30, 1},
    // Kitchen: 17 to 20 count on across the steps (the thresholds include
    // the surfaces finished at the earlier ones).
    ScrubStep{2, 7, 2}, ScrubStep{2, 9, 3}, ScrubStep{2, 11, 8}, ScrubStep{2, 12, 8}, ScrubStep{2, 13, 1},
    ScrubStep{2, 15, 2}, ScrubStep{2, 17, 2}, ScrubStep{2, 19, 3}, ScrubStep{2, 20, 4}, ScrubStep{2, 22, 1},
    ScrubStep{2, 24, 1}, ScrubStep{2, 25, 1}, ScrubStep{2, 27, 2},
    // Room.
    ScrubStep{3, 7, 2}, ScrubStep{3, 8, 3}, ScrubStep{3, 10, 2}, ScrubStep{3, 12, 5}, ScrubStep{3, 14, 2},
    ScrubStep{3, 16, 1},
};

// The row of a scrub step, or null for any other step.
constexpr const ScrubStep* scrubStep(int mode, int step) {
  for (const auto& row : kScrubSteps)
    if (row.mode == mode && row.step == step) return &row;
  return nullptr;
}

}  // namespace tidy
