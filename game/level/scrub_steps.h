#pragma once
#include <array>
#include <span>

#include "game/common/room.h"
#include "game/level/level_actions.h"

namespace tidy {

// The scrub steps of every room, and how each ends. A tool press there shows
// the total progress panel and starts the countdown, and the step is done
// when `surfaces` of its surfaces are finished: at once the tool goes and
// the clock stops; 0.9 s later the `tidy` actions run; 1 s after the finish
// the `end` actions end the task. The rest of a room's steps are liquid,
// waste, decoration and fixture steps, driven by their own classes.
struct ScrubStep {
  Room room;
  int step;
  int surfaces;
  std::array<Act, 11> tidy;
  std::array<Act, 11> end;
};

// Every row, in the order the completion checks test them.
std::span<const ScrubStep> scrubSteps();

// The row of a scrub step, or null for any other step.
const ScrubStep* scrubStep(Room room, int step);

}  // namespace tidy
