#pragma once
#include <array>

#include "game/common/room.h"

namespace tidy {

// The scrub steps of every room: a tool press there shows the total
// progress panel and starts the countdown, and the step is done when
// `surfaces` of its surfaces are finished. The rest of a room's steps are
// liquid, waste, decoration and fixture steps, driven by their own classes.
struct ScrubStep {
  Room room;
  int step;
  int surfaces;
};

inline constexpr std::array kScrubSteps{
    // Bathroom.
    ScrubStep{Room::Bathroom, 1, 3}, ScrubStep{Room::Bathroom, 3, 2}, ScrubStep{Room::Bathroom, 5, 1}, ScrubStep{Room::Bathroom, 7, 2}, ScrubStep{Room::Bathroom, 8, 2},
    ScrubStep{Room::Bathroom, 10, 1}, ScrubStep{Room::Bathroom, 12, 2}, ScrubStep{Room::Bathroom, 14, 1}, ScrubStep{Room::Bathroom, 16, 3}, ScrubStep{Room::Bathroom, 25, 3},
    ScrubStep{Room::Bathroom, 26, 1}, ScrubStep{Room::Bathroom, 28, 3}, ScrubStep{Room::Bathroom, 30, 1},
    // Kitchen: 17 to 20 count on across the steps (the thresholds include
    // the surfaces finished at the earlier ones).
    ScrubStep{Room::Kitchen, 7, 2}, ScrubStep{Room::Kitchen, 9, 3}, ScrubStep{Room::Kitchen, 11, 8}, ScrubStep{Room::Kitchen, 12, 8}, ScrubStep{Room::Kitchen, 13, 1},
    ScrubStep{Room::Kitchen, 15, 2}, ScrubStep{Room::Kitchen, 17, 2}, ScrubStep{Room::Kitchen, 19, 3}, ScrubStep{Room::Kitchen, 20, 4}, ScrubStep{Room::Kitchen, 22, 1},
    ScrubStep{Room::Kitchen, 24, 1}, ScrubStep{Room::Kitchen, 25, 1}, ScrubStep{Room::Kitchen, 27, 2},
    // Room.
    ScrubStep{Room::Room, 7, 2}, ScrubStep{Room::Room, 8, 3}, ScrubStep{Room::Room, 10, 2}, ScrubStep{Room::Room, 12, 5}, ScrubStep{Room::Room, 14, 2},
    ScrubStep{Room::Room, 16, 1},
};

// The row of a scrub step, or null for any other step.
constexpr const ScrubStep* scrubStep(Room room, int step) {
  for (const auto& row : kScrubSteps)
    if (row.room == room && row.step == step) return &row;
  return nullptr;
}

}  // namespace tidy
