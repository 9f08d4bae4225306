#pragma once
// The level's actions: what a row of a step table does to the level. The
// tool press rows of the drag handler and the completion rows of the scrub
// steps are lists of these, applied in order by applyAct.
#include <vector>

#include "game/common/anim_params.h"
#include "game/level/use_cleaning_items.h"
#include "platform/animator.h"
#include "platform/scene_object.h"

namespace tidy {

class Game;
class travel2;

enum class Do : unsigned char {
  None,  // ends a row's list
  // Objects the controller names.
  Show,         // `object`
  Hide,         // `object`
  ArmTool,      // the handle on `object` armed for step `a`
  Play,         // `object` shown and its particles started
  ShowTool,     // dragImage and the step's item picture
  HideTool,     // dragImage and the step's item picture
  // Entries a..b of an array of the controller (`a` alone when `b` is
  // below it); kThisStep stands for the step's own entry.
  ShowEntries,  // `array`
  HideEntries,  // `array`
  AreaOn,       // the overlap area of `array`[a]
  AreaOff,      // the overlap area of `array`[a]
  ShowHelp,     // child `a` of helpImage
  HideHelp,     // child `a` of helpImage
  Param,        // `parameter` = `value` on `animators`[a]
  DropMarks,    // liquidAdd[a..b] destroyed and their slots cleared
  // The level's state.
  NextStep,     // step `a`, and the main tool armed for it
  SetStep,      // step `a` alone
  Countdown,    // `a` seconds on the level clock
  AnimOff,
  AnimOn,
  ActiveOn,     // the liquid targets may be pressed
  TapOpensNext, // basinTapOnIndex 1
  BasinBrushIn,
  FinishBar,    // the controller's FinshTotalHealth
  // The guide.
  ShortGuideCall,  // guide reset items 1 to 4
  GuideReset,      // guide reset items 1 to 5; the errand before it gave the stage
  WalkIn,          // guide reset items 4 and 5
  Errand,          // the guide's stage `a`, entering; count back to 0
  // The surfaces and the log.
  CloseTask,     // hide the armed surfaces, with the log line
  LogClean,      // the log line alone
  HideSurfaces,  // hide the armed surfaces, without the log line
  LogSelf,       // the acting object's name
  // The kitchen's gas stove ending: a timed sequence of its own, which the
  // completion rows await; applyAct passes it by.
  StoveFinished,
};

// Which one-shot of a tool handle gates an action: its first press
// (`isNot`), or the room's first countdown (`isT`).
enum class Once : unsigned char { Always, FirstPress, RoomClock };

inline constexpr int kThisStep = -1;

using ObjectField = SceneObject* UseCleaningItems::*;
using ObjectsField = std::vector<SceneObject*> UseCleaningItems::*;
using AnimatorsField = std::vector<Animator*> UseCleaningItems::*;

struct Act {
  Do what = Do::None;
  int a = 0;
  int b = -1;
  ObjectField object = nullptr;
  ObjectsField array = nullptr;
  AnimatorsField animators = nullptr;
  const char* parameter = nullptr;
  int value = 0;
  Once once = Once::Always;
};

// Who acts: the level, the guide its errands go to, and the object whose
// row it is.
struct Actor {
  Game& game;
  UseCleaningItems& level;
  SceneObject& self;
  travel2* guide = nullptr;
};

void applyAct(const Act& act, const Actor& actor);

// Destroys liquidAdd[first..last] and empties their slots, so that a later
// brushing finds nothing to tint rather than a destroyed object.
void dropMarks(Game& game, UseCleaningItems& level, int first, int last);

// The rows' words.
namespace act {
constexpr Act errand(int stage) { return {Do::Errand, stage}; }
constexpr Act next(int step) { return {Do::NextStep, step}; }
constexpr Act setStep(int step) { return {Do::SetStep, step}; }
constexpr Act arm(ObjectField tool, int step) { return {.what = Do::ArmTool, .a = step, .object = tool}; }
constexpr Act countdown(int seconds) { return {Do::Countdown, seconds}; }
constexpr Act showObject(ObjectField f) { return {.what = Do::Show, .object = f}; }
constexpr Act hideObject(ObjectField f) { return {.what = Do::Hide, .object = f}; }
constexpr Act play(ObjectField f) { return {.what = Do::Play, .object = f}; }
constexpr Act showEntries(ObjectsField f, int first, int last = -1) {
  return {.what = Do::ShowEntries, .a = first, .b = last, .array = f};
}
constexpr Act hideEntries(ObjectsField f, int first, int last = -1) {
  return {.what = Do::HideEntries, .a = first, .b = last, .array = f};
}
constexpr Act hideHelp(int k) { return {Do::HideHelp, k}; }
constexpr Act showHelp(int k) { return {Do::ShowHelp, k}; }
constexpr Act dropMarks(int first, int last = -1) { return {Do::DropMarks, first, last}; }
constexpr Act param(AnimatorsField f, int k, AnimValue state) {
  return {.what = Do::Param, .a = k, .animators = f, .parameter = state.parameter, .value = state.value};
}
constexpr Act kFinishBar{Do::FinishBar}, kShowTool{Do::ShowTool}, kHideTool{Do::HideTool},
    kShortGuideCall{Do::ShortGuideCall}, kGuideReset{Do::GuideReset}, kWalkIn{Do::WalkIn}, kAnimOff{Do::AnimOff},
    kAnimOn{Do::AnimOn}, kActiveOn{Do::ActiveOn}, kBasinBrushIn{Do::BasinBrushIn}, kTapOpensNext{Do::TapOpensNext},
    kCloseTask{Do::CloseTask}, kLogClean{Do::LogClean}, kHideSurfaces{Do::HideSurfaces}, kLogSelf{Do::LogSelf},
    kStoveFinished{Do::StoveFinished};
using U = UseCleaningItems;
constexpr Act showMarkers(int first, int last = -1) { return showEntries(&U::btn, first, last); }
constexpr Act hideMarkers(int first, int last = -1) { return hideEntries(&U::btn, first, last); }
constexpr Act showSolution(int k) { return showEntries(&U::displaySolutions, k); }
constexpr Act hideSolution(int k) { return hideEntries(&U::displaySolutions, k); }
constexpr Act showItem(int k) { return showEntries(&U::i, k); }
constexpr Act hideItem(int k) { return hideEntries(&U::i, k); }
constexpr Act itemAreaOn(int k) { return {.what = Do::AreaOn, .a = k, .array = &U::i}; }
constexpr Act itemAreaOff(int k) { return {.what = Do::AreaOff, .a = k, .array = &U::i}; }
constexpr Act showGas(int k) { return showEntries(&U::gasItems, k); }
constexpr Act hideGas(int k) { return hideEntries(&U::gasItems, k); }
constexpr Act stars(int k, AnimValue state) { return param(&U::stars, k, state); }
constexpr Act anim(int k, AnimValue state) { return param(&U::anim, k, state); }
constexpr Act kShowDrag = showObject(&U::dragImage), kHideDrag = hideObject(&U::dragImage);
// An action done only while the handle's one-shot holds.
constexpr Act once(Act a, Once which = Once::FirstPress) {
  a.once = which;
  return a;
}
}  // namespace act

}  // namespace tidy
