// A surface's life up to its finish: arming, brushing, the colour hand-off
// to the liquid marks, and hiding its target marker.
#include "game/cleaning/check.h"

#include <array>
#include <climits>

#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/audio/switches.h"
#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"
#include "game/pacing/travel2.h"
#include "platform/game.h"
#include "game/common/entries.h"
#include "game/common/room.h"
#include "game/cleaning/scrubbing.h"
#include "game/cleaning/sparkle.h"

namespace tidy {

namespace {

// Paired with INT_MAX as the upper end, this makes a row match every `l`, zero and negative
// numbers included.
constexpr int kAnyL = INT_MIN;

// What brushing hands on, by mode, step and the surface's `l`. Every
// matching row applies, in order.
enum class Tint { FadeIn, Mark0, Mark1, MarkL, Marks0And1 };
// Lists shorter than four are filled with zeros, which listed() skips, so a row cannot name step
// 0.
struct TintRow {
  Room room;
  std::array<int, 4> steps;  // 0 ends the list
  int lFrom, lTo;
  Tint tint;
};
// Kitchen step 15 with `l` 1 matches two rows: the second picture fades in, and marks 0 and 1 take
// the dirt colour too.
constexpr TintRow kTintRows[] = {
    {Room::Bathroom, {16, 25, 28}, kAnyL, INT_MAX, Tint::FadeIn},
    {Room::Bathroom, {3, 7, 12}, 1, 1, Tint::Mark0},
    {Room::Bathroom, {3, 7, 12}, 2, 2, Tint::Mark1},
    {Room::Bathroom, {5, 10, 14, 30}, kAnyL, INT_MAX, Tint::Mark0},
    {Room::Kitchen, {9}, 1, 3, Tint::MarkL},
    {Room::Kitchen, {11}, 1, 8, Tint::MarkL},
    {Room::Kitchen, {15}, kAnyL, INT_MAX, Tint::FadeIn},
    {Room::Kitchen, {15}, 1, 1, Tint::Marks0And1},
    {Room::Kitchen, {17}, 1, 1, Tint::Mark0},
    {Room::Kitchen, {17}, 2, 2, Tint::Mark1},
    {Room::Kitchen, {19}, 1, 1, Tint::Marks0And1},
    {Room::Kitchen, {22, 24}, kAnyL, INT_MAX, Tint::Mark0},
    {Room::Kitchen, {27}, 1, 1, Tint::Mark0},
    {Room::Kitchen, {27}, 2, 2, Tint::Mark1},
    {Room::Room, {10}, 1, 2, Tint::MarkL},
    {Room::Room, {12}, 1, 5, Tint::MarkL},
    {Room::Room, {14}, 1, 2, Tint::MarkL},
    {Room::Room, {16}, 1, 1, Tint::Mark0},
};

// The target marker a finished surface hides: `btn` entry, plus `l` where
// the marker follows the surface's number. The first matching row applies.
struct MarkerRow {
  Room room;
  int step;
  int lFrom, lTo;
  int btn;
  bool plusL = false;
};
// In the kitchen at step 11, surface 3 hides btn entry 8 + 3 = 11 and surface 6 hides entry 14,
// while surfaces 7 and 8 use the fixed entries 18 and 19.
constexpr MarkerRow kMarkerRows[] = {
    {Room::Bathroom, 5, kAnyL, INT_MAX, 27}, {Room::Bathroom, 7, 1, 1, 28}, {Room::Bathroom, 7, 2, 2, 29},
    {Room::Bathroom, 8, 1, 1, 6}, {Room::Bathroom, 8, 2, 2, 7}, {Room::Bathroom, 10, kAnyL, INT_MAX, 9},
    {Room::Bathroom, 12, 1, 1, 12}, {Room::Bathroom, 12, 2, 2, 13}, {Room::Bathroom, 13, kAnyL, INT_MAX, 14},
    {Room::Bathroom, 14, kAnyL, INT_MAX, 15}, {Room::Bathroom, 15, kAnyL, INT_MAX, 16},
    {Room::Bathroom, 16, kAnyL, INT_MAX, 17}, {Room::Bathroom, 24, kAnyL, INT_MAX, 18},
    {Room::Bathroom, 26, kAnyL, INT_MAX, 21}, {Room::Bathroom, 27, kAnyL, INT_MAX, 22},
    {Room::Bathroom, 28, kAnyL, INT_MAX, 23}, {Room::Bathroom, 29, kAnyL, INT_MAX, 24},
    {Room::Bathroom, 30, kAnyL, INT_MAX, 25}, {Room::Bathroom, 31, kAnyL, INT_MAX, 26},
    {Room::Kitchen, 11, 1, 6, 8, true}, {Room::Kitchen, 12, 1, 6, 8, true}, {Room::Kitchen, 11, 7, 7, 18},
    {Room::Kitchen, 11, 8, 8, 19}, {Room::Kitchen, 12, 7, 7, 18}, {Room::Kitchen, 12, 8, 8, 19},
    {Room::Kitchen, 13, kAnyL, INT_MAX, 15}, {Room::Kitchen, 17, 1, 1, 25}, {Room::Kitchen, 17, 2, 2, 26},
    {Room::Kitchen, 19, kAnyL, INT_MAX, 29}, {Room::Kitchen, 20, kAnyL, INT_MAX, 29},
    {Room::Kitchen, 22, kAnyL, INT_MAX, 31}, {Room::Kitchen, 24, kAnyL, INT_MAX, 33},
    {Room::Kitchen, 25, kAnyL, INT_MAX, 34}, {Room::Kitchen, 27, 1, 1, 37}, {Room::Kitchen, 27, 2, 2, 38},
    {Room::Room, 12, 1, 5, 6, true}, {Room::Room, 14, 1, 1, 14}, {Room::Room, 14, 2, 2, 15}, {Room::Room, 16, 1, 1, 17},
};

bool listed(const std::array<int, 4>& steps, int step) {
  for (int s : steps)
    if (s != 0 && s == step) return true;
  return false;
}

void tintMark(UseCleaningItems& clean, int k, Color color) {
  SceneObject* mark = entry(clean.liquidAdd, k);
  if (!usable(mark)) return;  // never recorded, or wiped with its task
  if (auto* image = mark->get<Image>()) image->color = color;
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

void Check::validate(SceneCheck& check) const {
  check.require(object().get<Health4Glass>() != nullptr, "a surface needs a Health4Glass on the same object");
  check.require(object().get<OverlapArea>() != nullptr, "a surface needs an OverlapArea on its object");
  check.require(object().childCount() > 0, "a surface needs a child 0: its sparkle shows there");
  check.instance<UseCleaningItems>("the step that arms the surface");
}

void Check::onCreated() {
  Game& g = game();
  audio = object().get<AudioSource>();
  travel = g.instance<travel2>();
  clean = g.instance<UseCleaningItems>();
  downLiquid = g.instance<DownLiquid>();
  totalHealth = g.instance<TotalHealth>();
  sound = g.instance<SoundControl1>();
}

Room Check::room() const { return storedRoom(game()); }

void Check::onUpdate() {
  if (!clean) return;
  // A surface is armed once, at its step, and the surfaces' steps stay
  // what the scene gave them: at the same step a walk finds nothing new.
  if (clean->armedOnce && clean->armedStep == clean->solutionsIndex) return;
  clean->armedOnce = true;
  clean->armedStep = clean->solutionsIndex;
  BooleanCheck();
  // Runs at steps that arm nothing too, so the bars of the step just left are hidden.
  showBarsOfStep(*clean);
}

// A bar shows only while its surface is the one to clean, so the screen
// never asks for every surface at once.
void Check::showBarsOfStep(UseCleaningItems& level) {
  for (SceneObject* surface : level.brushCleanerItems) {
    Check* check = usable(surface) ? surface->get<Check>() : nullptr;
    Health4Glass* glass = check ? surface->get<Health4Glass>() : nullptr;
    if (!glass || !glass->bar) continue;
    SceneObject& bar = glass->bar->object();
    if (&bar == surface) continue;  // a bar drawn by the surface itself goes with it
    const bool shown = check->inCheckIndex == level.solutionsIndex;
    if (bar.activeSelf() != shown) bar.setActive(shown);
  }
}

void Check::BooleanCheck() {
  if (!clean) return;
  for (SceneObject* surface : clean->brushCleanerItems) {
    Check* check = usable(surface) ? surface->get<Check>() : nullptr;
    // isBooleanActive is cleared once and not set again here, so coming back to a step does not
    // arm its surfaces twice. isBrushCleaning stays set because hideArmedSurfaces uses it to
    // choose what to hide.
    if (!check || clean->solutionsIndex != check->inCheckIndex || !check->isBooleanActive) continue;
    check->isBrushCleaning = true;
    check->isBooleanActive = false;
    game().log("............", surface->name());
  }
}

void Check::IncreaseHealthBar(Health4Glass& h) {
  if (!isBrushCleaning || !isC || h.isHealth || !h.bar || !h.spiderWebImage || !clean) return;
  store_Color = c = h.spiderWebImage->color;
  h.bar->setValue(h.bar->value + TotalHealth::kIncrement);
  // Each brushing step takes 0.002 off the alpha: 100 steps bring 1 down to about 0.8. The clamp
  // stops it at 0 if the bar needs more steps than the fade.
  c.a = clamp01(c.a - kFade);
  h.spiderWebImage->color = c;
  // Passes the colour already lowered, so the liquid marks match the dirt at this same step.
  ForMode(h, c);
  playEffect(game(), clip::Scrub);
  // A bar within kFullSlack of its maximum counts as full; finish() then sets it to the maximum
  // itself.
  if (h.bar->value < h.bar->maximum - TotalHealth::kFullSlack) return;
  finish(h);
}

// Order matters here. The count must go up before the completion checks, because each compares it
// with the number of surfaces its step needs. With two surfaces, the first finish makes it 1 and
// CountFinish1 does nothing; the second makes it 2 and the tool goes. The other two checks wait
// 0.9 s and 1 s and read the count only then.
void Check::finish(Health4Glass& h) {
  h.bar->value = h.bar->maximum;
  if (auto* area = object().get<OverlapArea>()) area->enabled = false;
  if (SceneObject* spot = object().child(0))
    y = sparkle(game(), clean->lightImage, spot->position(), spot, kSparkleLifetime);
  Mode(h);
  ++clean->count;
  // This source belongs to the surface and bypasses playEffect, so the effects switch has to be
  // tested here.
  if (audio && game().prefs().getInt(kEffectsSwitch.value) == kSwitchOn) audio->play();
  start(CountFinished());
  start(CountFinish());
  CountFinish1();
  game().log("Count : ", clean->count);
  // From now on IncreaseHealthBar returns early for this surface, so it is counted once.
  h.isHealth = true;
}

void Check::ForMode(Health4Glass& h, Color color) {
  const Room m = room();
  int step = clean->solutionsIndex;
  for (const TintRow& row : kTintRows) {
    // There is no early exit after a match, since several rows may apply to one surface. The range
    // test also keeps `l` at 1 or more for the MarkL rows.
    if (row.room != m || !listed(row.steps, step) || h.l < row.lFrom || h.l > row.lTo) continue;
    switch (row.tint) {
      case Tint::FadeIn:
        // The second picture gains alpha at the rate the dirt loses it, so one replaces the other
        // as the brush moves.
        if (Image* picture = h.For_16IndexImage) picture->color.a = clamp01(picture->color.a + kFade);
        break;
      case Tint::Mark0: tintMark(*clean, 0, color); break;
      case Tint::Mark1: tintMark(*clean, 1, color); break;
      // Surfaces are numbered from 1 and marks from 0: kitchen step 11, surface 8 colours mark 7.
      case Tint::MarkL: tintMark(*clean, h.l - 1, color); break;
      case Tint::Marks0And1:
        tintMark(*clean, 0, color);
        tintMark(*clean, 1, color);
        break;
    }
  }
}

void Check::Mode(Health4Glass& h) {
  const Room m = room();
  int step = clean->solutionsIndex;
  for (const MarkerRow& row : kMarkerRows) {
    if (row.room != m || row.step != step || h.l < row.lFrom || h.l > row.lTo) continue;
    setShown(entry(clean->btn, row.btn + (row.plusL ? h.l : 0)), false);
    // At most one marker is hidden per finish. A step without a row, such as bathroom step 3,
    // hides none.
    return;
  }
}

}  // namespace tidy
