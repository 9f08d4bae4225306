// The step catalogue of the scrub steps.
#include "game/level/scrub_steps.h"

namespace tidy {

namespace {

using namespace act;

// Each row is keyed by room and step, and its last list holds the completion actions. Lists run
// left to right, and the order carries meaning. In Kitchen 17, kHideTool stands before setStep(18)
// because it hides the item of the current step, 17. Its completion list drops marks 0 and 1
// again, which is harmless for slots already emptied and catches marks added since. Where
// kGuideReset appears, an errand comes earlier in the list to set the guide's stage. A
// single-argument dropMarks(0) clears slot 0 alone, while dropMarks(0, 4) clears five. Rows ending
// in kLogClean write the closing line but leave the armed surfaces showing.
constexpr ScrubStep kScrubSteps[] = {
    // Bathroom.
    {Room::Bathroom, 1, 3,
     {kHideTool, kShortGuideCall},
     {kFinishBar, hideHelp(0), kWalkIn, errand(2), kHideSurfaces}},
    {Room::Bathroom, 3, 2,
     {kHideTool, kShortGuideCall},
     {kFinishBar, hideHelp(1), kWalkIn, errand(3), kCloseTask}},
    {Room::Bathroom, 5, 1,
     {kHideDrag, showSolution(5), hideItem(5), kShortGuideCall, hideMarkers(27), itemAreaOff(5)},
     {kFinishBar, kWalkIn, errand(4), kCloseTask}},
    {Room::Bathroom, 7, 2,
     {kHideDrag, hideSolution(7), hideItem(7), kShortGuideCall},
     {kFinishBar, kWalkIn, errand(5), kCloseTask}},
    {Room::Bathroom, 8, 2,
     {kHideTool},
     {kFinishBar, errand(0), kHideDrag, kAnimOff, next(9), countdown(15), hideMarkers(0, 2), kBasinBrushIn,
      kCloseTask}},
    {Room::Bathroom, 10, 1,
     {kHideTool, hideMarkers(9)},
     {kFinishBar, errand(0), kHideDrag, kAnimOff, next(11), countdown(120), kBasinBrushIn, kActiveOn, dropMarks(0),
      kCloseTask}},
    {Room::Bathroom, 12, 2,
     {kHideTool, hideMarkers(9)},
     {kFinishBar, errand(0), kHideDrag, kAnimOff, next(13), countdown(15), kBasinBrushIn, kActiveOn, dropMarks(0, 1),
      kCloseTask}},
    {Room::Bathroom, 14, 1,
     {kHideTool, hideMarkers(15)},
     {kFinishBar, errand(0), kHideDrag, kAnimOff, next(15), kActiveOn, dropMarks(0), showObject(&U::basinTapClick),
      kCloseTask}},
    {Room::Bathroom, 16, 3,
     {kHideTool, hideMarkers(17)},
     {kFinishBar, errand(0), kHideDrag, showObject(&U::basinTapActive), kLogClean}},
    {Room::Bathroom, 25, 3,
     {kFinishBar, kHideTool, hideMarkers(20), hideMarkers(19)},
     {kFinishBar, errand(0), kHideDrag, showObject(&U::bathTubClick), kTapOpensNext, kLogClean}},
    {Room::Bathroom, 26, 1,
     {kFinishBar, kHideTool, hideMarkers(21)},
     {kFinishBar, errand(0), kHideDrag, next(27), kAnimOff, kBasinBrushIn, kCloseTask}},
    {Room::Bathroom, 28, 3,
     {kFinishBar, kHideTool, hideMarkers(23)},
     {kFinishBar, errand(0), kHideDrag, hideMarkers(23), showObject(&U::arrowImage), kLogClean}},
    {Room::Bathroom, 30, 1,
     {kFinishBar, kHideTool, hideMarkers(25)},
     {kFinishBar, errand(0), kHideDrag, dropMarks(0), hideMarkers(25), next(31), kAnimOff, kActiveOn, kBasinBrushIn,
      kCloseTask}},
    // Kitchen: 17 and 19 move the level on before the task's end can reset
    // the count, which therefore runs on across steps 17 to 20.
    {Room::Kitchen, 7, 2,
     {kFinishBar, kHideTool},
     {kFinishBar, hideHelp(0), errand(0), next(8), kAnimOff, kBasinBrushIn, kCloseTask}},
    {Room::Kitchen, 9, 3,
     {kFinishBar, kHideTool},
     {kFinishBar, hideHelp(1), errand(3), kGuideReset, kCloseTask}},
    {Room::Kitchen, 11, 8,
     {kFinishBar, kHideTool},
     {kFinishBar, errand(0), dropMarks(0, 7), next(12), kAnimOff, kBasinBrushIn, kCloseTask}},
    {Room::Kitchen, 12, 8,
     {kFinishBar, kHideTool},
     {kFinishBar, errand(4), kGuideReset, kCloseTask}},
    {Room::Kitchen, 13, 1,
     {kFinishBar, kHideTool, hideMarkers(15)},
     {kFinishBar, errand(5), kGuideReset, kCloseTask}},
    {Room::Kitchen, 15, 2,
     {kFinishBar, kHideTool},
     {kFinishBar, errand(0), dropMarks(0, 1), hideMarkers(22), showObject(&U::basinTapActive), kLogClean}},
    {Room::Kitchen, 17, 2,
     {kFinishBar, kHideTool, dropMarks(0, 1), setStep(18), arm(&U::gasClean, 18), arm(&U::dragImage, 18), stars(18, star::Show),
      showGas(2)},
     {kFinishBar, errand(0), dropMarks(0, 1), kCloseTask}},
    {Room::Kitchen, 19, 3,
     {kFinishBar, kHideTool, dropMarks(0, 1), setStep(20), arm(&U::gasClean, 20), countdown(15),
      arm(&U::dragImage, 20), stars(20, star::Show), showGas(2)},
     {kFinishBar, errand(0), dropMarks(0, 1), kCloseTask}},
    {Room::Kitchen, 20, 4,
     {kFinishBar, kHideTool, showGas(3)},
     {kStoveFinished}},
    {Room::Kitchen, 22, 1,
     {kFinishBar, kHideTool},
     {kFinishBar, errand(0), dropMarks(0), showObject(&U::microWaveBtn), kCloseTask}},
    {Room::Kitchen, 24, 1,
     {kFinishBar, kHideTool},
     {kFinishBar, errand(0), dropMarks(0), next(25), countdown(15), anim(25, hint::On), stars(25, star::Show),
      arm(&U::microWaveHenky, 25), kCloseTask}},
    {Room::Kitchen, 25, 1,
     {kFinishBar, kHideTool},
     {kFinishBar, errand(0), showObject(&U::microBtn), kCloseTask}},
    {Room::Kitchen, 27, 2,
     {kFinishBar, kHideTool},
     {kFinishBar, errand(0), next(28), anim(28, hint::On), kCloseTask}},
    // Room.
    {Room::Room, 7, 2,
     {kFinishBar, kHideTool},
     {kFinishBar, hideHelp(0), errand(3), kGuideReset, kCloseTask}},
    {Room::Room, 8, 3,
     {kFinishBar, kHideTool},
     {kFinishBar, hideHelp(1), errand(0), next(9), kAnimOff, kBasinBrushIn, kCloseTask}},
    {Room::Room, 10, 2,
     {kFinishBar, kHideTool},
     {kFinishBar, hideHelp(2), errand(4), dropMarks(0, 1), kGuideReset, kCloseTask}},
    {Room::Room, 12, 5,
     {kFinishBar, kHideTool},
     {kFinishBar, errand(5), dropMarks(0, 4), kGuideReset, kCloseTask}},
    {Room::Room, 14, 2,
     {kFinishBar, kHideTool},
     {kFinishBar, errand(5), dropMarks(0, 1), next(15), kAnimOff, kBasinBrushIn, kCloseTask}},
    {Room::Room, 16, 1,
     {kFinishBar, kHideTool},
     {kFinishBar, errand(6), dropMarks(0), kGuideReset, kCloseTask}},
};

}  // namespace

// The span views the table itself, without a copy. The table is constant and lives as long as the
// program, so callers may keep the span or pointers to its rows. Rows come in the order written
// above, grouped by room, with steps ascending inside each group.
std::span<const ScrubStep> scrubSteps() { return kScrubSteps; }

// Both keys are needed because rooms share step numbers: step 7 has a row in the bathroom, the
// kitchen and the room, each with different actions. The result points into the constant table, so
// the caller doesn't own it and must not free it. The row doesn't follow the level: after a step
// change it has to be looked up again.
const ScrubStep* scrubStep(Room room, int step) {
  // The first match wins, so a second row with the same room and step would never be found here,
  // though scrubSteps would still list it. A plain scan is enough for a table this short.
  for (const ScrubStep& row : kScrubSteps)
    if (row.room == room && row.step == step) return &row;
  // Null is an ordinary answer, since not every step has a row: Kitchen 18 has none, for example,
  // though Kitchen 17's own actions set that step. Callers have to test for it before reading the
  // row.
  return nullptr;
}

}  // namespace tidy
