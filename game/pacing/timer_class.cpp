#include "game/pacing/timer_class.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "game/ads/navigation_ad.h"
#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/level/use_cleaning_items.h"
#include "platform/game.h"
#include "game/cleaning/check.h"
#include "game/common/entries.h"
#include "game/common/room.h"
#include "game/cleaning/scrubbing.h"

namespace tidy {

namespace {

constexpr std::uint64_t bits(std::initializer_list<int> entries) {
  std::uint64_t mask = 0;
  for (int k : entries) mask |= std::uint64_t{1} << k;
  return mask;
}
constexpr std::uint64_t upTo(int last) { return (std::uint64_t{1} << (last + 1)) - 1; }

// Which hint a retry turns back on: none, the first bathroom steps' shared
// one (entry 0), the step's own, or only the step's star.
enum class Cue { None, Entry0, Step, StarOnly };

// What a retry restores for a step: its countdown, its cue, the target
// markers (`btn`) shown again, the liquid marks (`liquidAdd`) given back
// their colour `c1`, and a solution picture or kitchen object shown again.
struct RestoreRow {
  Room room;
  int step;
  float countdown;
  Cue cue;
  std::uint64_t markers = 0;
  std::uint64_t marks = 0;
  int solution = 0;  // displaySolutions entry (and its highlight) to show, 0 for none
  int gasItem = 0;   // gasItems entry to show, 0 for none
};

constexpr std::array kRestore{
    RestoreRow{Room::Bathroom, 1, 60, Cue::Entry0},
    RestoreRow{Room::Bathroom, 3, 30, Cue::Entry0, 0, bits({0, 1})},
    RestoreRow{Room::Bathroom, 5, 15, Cue::None, 0, bits({0}), 5},
    RestoreRow{Room::Bathroom, 7, 30, Cue::Entry0, bits({28, 29}), bits({0, 1})},
    RestoreRow{Room::Bathroom, 8, 30, Cue::Step, bits({6, 7})},
    RestoreRow{Room::Bathroom, 9, 15, Cue::Step, bits({8}), bits({0})},
    RestoreRow{Room::Bathroom, 10, 15, Cue::Step, bits({9}), bits({0})},
    RestoreRow{Room::Bathroom, 12, 30, Cue::Step, bits({12, 13}), bits({0, 1})},
    RestoreRow{Room::Bathroom, 14, 15, Cue::Step, bits({15}), bits({0})},
    RestoreRow{Room::Bathroom, 16, 15, Cue::Step, bits({17})},
    RestoreRow{Room::Bathroom, 25, 15, Cue::Step, bits({19, 20})},
    RestoreRow{Room::Bathroom, 26, 15, Cue::Step, bits({21})},
    RestoreRow{Room::Bathroom, 28, 15, Cue::Step, bits({23})},
    RestoreRow{Room::Bathroom, 30, 15, Cue::Step, bits({25})},
    RestoreRow{Room::Kitchen, 7, 30, Cue::Step},
    RestoreRow{Room::Kitchen, 9, 45, Cue::Step, 0, bits({0, 1, 2})},
    RestoreRow{Room::Kitchen, 11, 120, Cue::Step, bits({9, 10, 11, 12, 13, 14, 18, 19}), upTo(7)},
    RestoreRow{Room::Kitchen, 12, 120, Cue::Step, bits({9, 10, 11, 12, 13, 14, 18, 19}), upTo(7)},
    RestoreRow{Room::Kitchen, 13, 15, Cue::Step, bits({15})},
    RestoreRow{Room::Kitchen, 15, 15, Cue::Step, bits({22}), bits({0})},
    RestoreRow{Room::Kitchen, 17, 30, Cue::StarOnly, bits({25, 26}), bits({0, 1}), 0, 2},
    RestoreRow{Room::Kitchen, 19, 15, Cue::StarOnly, bits({29}), bits({0, 1}), 0, 2},
    RestoreRow{Room::Kitchen, 20, 15, Cue::StarOnly, bits({29}), 0, 0, 3},
    RestoreRow{Room::Kitchen, 22, 15, Cue::Step, bits({31}), bits({0})},
    RestoreRow{Room::Kitchen, 24, 15, Cue::Step, bits({33}), bits({0})},
    RestoreRow{Room::Kitchen, 25, 15, Cue::Step, bits({34})},
    RestoreRow{Room::Kitchen, 27, 30, Cue::Step, bits({37, 38}), bits({0, 1})},
    RestoreRow{Room::Room, 7, 30, Cue::Step},
    RestoreRow{Room::Room, 8, 45, Cue::Step},
    RestoreRow{Room::Room, 10, 30, Cue::Step, 0, bits({0, 1})},
    RestoreRow{Room::Room, 12, 75, Cue::Step, bits({7, 8, 9, 10, 11}), upTo(4)},
    RestoreRow{Room::Room, 14, 30, Cue::Step, bits({14, 15}), bits({0, 1})},
    RestoreRow{Room::Room, 16, 15, Cue::Step, bits({17}), bits({0})},
};

constexpr const RestoreRow* restoreRow(Room room, int step) {
  for (const auto& row : kRestore)
    if (row.room == room && row.step == step) return &row;
  return nullptr;
}

// Surfaces whose picture a reset gives the colour `c2`, by mode and step.
struct FixedSurface {
  Room room;
  int step;
  int surface;  // brushCleanerItems entry
};
constexpr std::array kFixedSurfaces{FixedSurface{Room::Bathroom, 16, 17}, FixedSurface{Room::Bathroom, 25, 20},
                                    FixedSurface{Room::Bathroom, 28, 25}, FixedSurface{Room::Kitchen, 15, 23}};

// Steps whose hand-over gives them no countdown of their own: nothing
// writes one for the kitchen's step 12, and the 15 s written for 20 and 25
// beside their FinshTotalHealth is cleared by its Health a second later.
struct StepKey {
  Room room;
  int step;
};
constexpr std::array kLeftWithoutBudget{StepKey{Room::Kitchen, 12}, StepKey{Room::Kitchen, 20},
                                        StepKey{Room::Kitchen, 25}};

constexpr bool leftWithoutBudget(Room room, int step) {
  for (const auto& k : kLeftWithoutBudget)
    if (k.room == room && k.step == step) return true;
  return false;
}

void setColour(SceneObject* o, Color c) {
  if (Image* image = usable(o) ? o->get<Image>() : nullptr) image->color = c;
}

}  // namespace

void TimerClass::describe(ClassBuilder<TimerClass>& c) {
  c.field("gameTimer", &TimerClass::gameTimer)
      .field("timerString", &TimerClass::timerString)
      .field("timerText", &TimerClass::timerText)
      .field("isTimer", &TimerClass::isTimer)
      .field("reTryPanel", &TimerClass::reTryPanel)
      .required()
      .field("playAgainPanel", &TimerClass::playAgainPanel)
      .field("c1", &TimerClass::c1)
      .field("c2", &TimerClass::c2)
      .field("anim", &TimerClass::anim)
      .field("counterForTimerfail", &TimerClass::counterForTimerfail)
      .ignored("waitTimer", "a wait the countdown never had")
      .op("Retry", &TimerClass::Retry)
      .op("RetryForFail", &TimerClass::RetryForFail)
      .op("Home", &TimerClass::Home)
      .op("Mode", &TimerClass::Mode);
}

void TimerClass::validate(SceneCheck& check) const {
  check.entries(anim, "anim", 3, "the retry, play-again and pause panels");
  check.filled(anim, "anim", 3);
}

// Every frame: one tick while the countdown runs.
void TimerClass::onUpdate() {
  if (!warningLooked_) {
    warning_ = game().instance<WarningSound>();
    warningLooked_ = true;
  }
  if (!isTimer) {
    if (warning_) warning_->SoundWarning();
    return;
  }
  TimerMethod();
  if (warning_) warning_->WainingSoundStop();
}

void TimerClass::Retry() {
  setParam(entry(anim, 0), panel::Close);
  start(WaitRetry());
  showNavigationAd(game());
}

// The play-again panel: the level again from its start, with an
// interstitial if one is loaded and no rewarded video in its place.
void TimerClass::RetryForFail() {
  game().reloadScene();
  showInterstitialIfLoaded(game());
}

void TimerClass::Home() {
  game().setTimeScale(1);
  game().loadScene("Home");
  showNavigationAd(game());
}

void TimerClass::Mode() {
  game().loadScene("Mode");
  showNavigationAd(game());
}

void TimerClass::startStep(Room room, int step) {
  const bool firstPress = step != startedStep_;
  startedStep_ = step;
  isTimer = true;
  const float seconds = budget(room, step);
  if (seconds > 0 && ((firstPress && leftWithoutBudget(room, step)) || gameTimer <= 1)) gameTimer = seconds;
}

float TimerClass::budget(Room room, int step) {
  const RestoreRow* row = restoreRow(room, step);
  return row ? row->countdown : 0;
}

void TimerClass::TimerMethod() {
  const float t = gameTimer - game().deltaTime();
  gameTimer = t;
  // The step fails when the countdown reaches 1 s, so the last text before
  // the failure is "0:1".
  if (t <= 1) {
    gameTimer = 0;
    FailWindow();
  }
  timerString = format(t);
  if (timerText) timerText->text = timerString;
}

std::string TimerClass::format(float seconds) {
  const int minutes = static_cast<int>(seconds / 60);
  const int rest = static_cast<int>(seconds - static_cast<float>(minutes) * 60);
  return std::to_string(minutes) + ":" + std::to_string(rest);
}

void TimerClass::FailWindow() {
  Reset();
  ++counterForTimerfail;
  game().log("counterForTimerfail : ", counterForTimerfail);
  if (counterForTimerfail > 2) {
    playEffect(game(), clip::FailAgain);
    setShown(playAgainPanel, true);
    setParam(entry(anim, 1), panel::Open);
  } else {
    playEffect(game(), clip::FailRetry);
    setParam(entry(anim, 0), panel::Open);
    setShown(reTryPanel, true);
  }
  UseCleaningItems* level = clean();
  if (!level) return;
  setShown(entry(level->i, level->solutionsIndex), false);
  setShown(childOf(level->helpImage, 0), false);
  setShown(childOf(level->helpImage, 1), false);
  level->FinshTotalHealth();
}

// Undoes the scrubbing of the current step's armed surfaces.
void TimerClass::Reset() {
  UseCleaningItems* level = clean();
  if (!level) return;
  const Room room = storedRoom(game());
  const int step = level->solutionsIndex;
  for (SceneObject* surface : level->brushCleanerItems) {
    Check* check = usable(surface) ? surface->get<Check>() : nullptr;
    if (!check || check->inCheckIndex != step || !check->isBrushCleaning) continue;
    if (auto* h = surface->get<Health4Glass>()) {
      if (h->bar) h->bar->setValue(0);
      h->isHealth = false;
    }
    setColour(surface->child(0), c1);
    if (auto* area = surface->get<OverlapArea>()) area->enabled = true;
    level->count = 0;
    for (const auto& fixed : kFixedSurfaces)
      if (fixed.room == room && fixed.step == step)
        setColour(childOf(entry(level->brushCleanerItems, fixed.surface), 0), c2);
  }
}

// Half a second after the retry press: the step's countdown and cues again.
Routine TimerClass::WaitRetry() {
  co_await tidy::wait(0.5f);
  setShown(reTryPanel, false);
  UseCleaningItems* level = clean();
  if (!level) co_return;
  restoreStep(storedRoom(game()), level->solutionsIndex);
  level->isAnim = false;
}

UseCleaningItems* TimerClass::clean() const { return game().instance<UseCleaningItems>(); }

// A step without a row keeps the countdown (0) and cues it failed with.
void TimerClass::restoreStep(Room room, int step) {
  const RestoreRow* row = restoreRow(room, step);
  UseCleaningItems* level = clean();
  if (!row || !level) return;
  gameTimer = row->countdown;
  const int k = row->cue == Cue::Entry0 ? 0 : step;
  if (row->cue == Cue::Entry0 || row->cue == Cue::Step) setParam(entry(level->anim, k), hint::On);
  if (row->cue != Cue::None) setParam(entry(level->stars, k), star::Show);
  for (int b = 0; b < 64; ++b)
    if (row->markers >> b & 1) setShown(entry(level->btn, b), true);
  for (int m = 0; m < 64; ++m)
    if (row->marks >> m & 1) setColour(entry(level->liquidAdd, m), c1);
  if (row->solution) {
    SceneObject* solution = entry(level->displaySolutions, row->solution);
    setShown(childOf(solution, 0), true);
    setShown(solution, true);
  }
  if (row->gasItem) setShown(entry(level->gasItems, row->gasItem), true);
}

void WarningSound::describe(ClassBuilder<WarningSound>& c) {
  c.op("SoundWarning", &WarningSound::SoundWarning).op("WainingSoundStop", &WarningSound::WainingSoundStop);
}

void WarningSound::onFirstRun() { a = object().get<AudioSource>(); }

}  // namespace tidy
