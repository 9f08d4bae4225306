// The dustbin: the throw, and after it the end of a lot of litter.
#include "game/waste/dustbin.h"

#include <string>

#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "game/pacing/travel2.h"
#include "platform/components.h"
#include "platform/game.h"
#include "game/common/entries.h"
#include "game/common/room.h"
#include "game/waste/waste.h"

namespace tidy {

namespace {

constexpr int kFirstLotSize = 6;
constexpr int kFirstLotNextStep = 7;
constexpr float kFirstLotNextCountdown = 30;
constexpr int kSecondLotFromCount = 16;  // the curtains count 17, 18, 19
constexpr int kSecondLotFullCount = 19;
constexpr int kFirstLotHighlight = 0;    // InDustBin entries
constexpr int kSecondLotHighlight = 20;
constexpr int kGuideAfterFirstLot = 2;   // the guide's stages
constexpr int kGuideAfterSecondLot = 7;

bool inFirstLot(int step) { return step <= 6; }
bool inSecondLot(int step) { return step >= 16; }

// The highlight a throw at this step lights, or -1 between the lots.
int highlightOf(int step) {
  if (inFirstLot(step)) return kFirstLotHighlight;
  if (inSecondLot(step)) return kSecondLotHighlight;
  return -1;
}

// A picture's name: its file name without folder and extension.
std::string nameOf(const Sprite& sprite) {
  const std::string& path = sprite.path;
  size_t start = path.find_last_of('/');
  start = start == std::string::npos ? 0 : start + 1;
  size_t dot = path.find_last_of('.');
  return path.substr(start, dot == std::string::npos || dot < start ? std::string::npos : dot - start);
}

}  // namespace

void Dustbin::validate(SceneCheck& check) const {
  check.instance<UseCleaningItems>("the step a throw reads");
  check.instance<travel2>("the guide a full dustbin calls");
}

void Dustbin::onCreated() {
  Game& g = game();
  clean = g.instance<UseCleaningItems>();
  waste = g.instance<Waste>();
  travel = g.instance<travel2>();
  sound = g.instance<SoundControl1>();
}

void Dustbin::onPointerDown(const PointerEvent&) {
  if (!isDustBin || !clean) return;
  UseCleaningItems& u = *clean;
  const int step = u.solutionsIndex;
  setShown(u.dragImage, false);
  setShown(entry(u.i, step), false);
  // The curtains come with a dustbin of their own, which the first lot's end
  // never reached: they count on from 16 wherever they are thrown, so the
  // third one ends the lot.
  if (inSecondLot(step) && count < kSecondLotFromCount) count = kSecondLotFromCount;
  ++count;
  Sprite picture;
  if (dustIndex >= 0 && static_cast<size_t>(dustIndex) < u.sprite.size()) picture = u.sprite[dustIndex];
  SceneObject* slot = entry(u.InDustBin, count);
  if (Image* image = usable(slot) ? slot->get<Image>() : nullptr) image->sprite = picture;
  game().log("INDustbin : ", nameOf(picture));
  if (int k = highlightOf(step); k >= 0) setShown(entry(u.InDustBin, k), true);
  isDustBin = false;
  u.isWaste = true;
  playEffect(game(), clip::TaskDone);
  start(Wait4Dustbin());
  game().log(" DustBin : ", object().name(), "waste : ", dustIndex, "count : ", count);
}

Routine Dustbin::Wait4Dustbin() {
  UseCleaningItems& u = *clean;
  // The highlight this throw lit goes out, even when a quicker throw after
  // it has already ended the lot and moved the step on.
  const int highlight = highlightOf(u.solutionsIndex);
  co_await wait(0.3);
  setShown(entry(u.InDustBin, highlight), false);
  co_await wait(0.5);
  if (inFirstLot(u.solutionsIndex) && count == kFirstLotSize) {
    setParam(entry(u.anim, 0), tub::Off);
    setParam(entry(u.anim, 5), tub::Off);
    u.setStep(kFirstLotNextStep);
    if (auto* timer = game().instance<TimerClass>()) timer->gameTimer = kFirstLotNextCountdown;
    u.guideReset(kGuideAfterFirstLot, true);
    count = kSecondLotFromCount;
    if (storedRoom(game()) == Room::Room) {
      setShown(entry(u._curtains, 0), false);
      setShown(entry(u._curtains, 1), true);
    }
    u.isWaste = false;
  }
  // A curtain numbered 16 leaves the step at 16 and ends nothing.
  if (u.solutionsIndex <= 16 || count != kSecondLotFullCount) co_return;
  setParam(entry(u.liquidAnim, 8), basket::Close);
  setParam(entry(u.liquidAnim, 9), basket::Close);
  co_await wait(0.2);
  u.guideReset(kGuideAfterSecondLot, true);
  // The curtains' dustbin sits inside: this sequence ends with this step.
  setShown(entry(u._curtains, 1), false);
  game().log("...........................");
}

}  // namespace tidy
