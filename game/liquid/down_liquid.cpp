// The liquid target's press: the gate, one row per mode and step, the close.
#include "game/liquid/down_liquid.h"

#include <array>
#include <string>

#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/common/anim_params.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/travel2.h"
#include "platform/game.h"
#include "game/common/entries.h"
#include "game/common/room.h"
#include "game/cleaning/scrubbing.h"
#include "game/cleaning/sparkle.h"
#include "game/waste/decorations.h"

namespace tidy {

namespace {

constexpr float kPlacementSparkle = 1.0f;

// A served target's ring turns clear through `c`; what the scene hung on it to
// point at it (the bobbing arrow) goes with it, or it would point at a
// finished task to the end of the room.
void hidePointers(SceneObject& target) {
  // Switches off every direct child, not just an arrow, so anything that must stay visible on the
  // target has to be parented to it after this runs. The finish sparkle depends on that order.
  for (auto& child : target.children()) child->setActive(false);
}

// The kind is read in four places: the switch in onPointerDown, the readiness test in takesPress,
// the answer of pressPours and the scene check in checkPlacementTargets. A new kind has to be
// considered in each of them.
enum class Row : unsigned char {
  Liquid,         // pour: the bottle or spray animates and the sequence starts
  Marker,         // only moves g
  Placement,      // reveals a decoration and removes the target
  PictureFinish,  // the bathroom picture's last press
};
// Chooses a log line only; nothing in the press itself depends on it.
enum class Says : unsigned char { Nothing, Step, TargetNumber, PinkFirst, StepMarker };
// A complete decoration group and what it raises.
enum class Group : unsigned char { None, FitOne, Fit, Fridge, RoomLast };
struct Param {
  int anim = -1;  // liquidAnim entry; -1: none
  const char* name = "";
};
using Sequence = Routine (DownLiquid::*)();
// One row serves an inclusive range of steps in one room. Which fields matter depends on the kind:
// sequence, params, itemHidden, extra, keepsTarget and clearsAnim are read for Liquid rows, and
// firstEntry, groupSize and group for Placement rows. The defaults mean "do nothing", so a row
// names just what it needs.
struct PressRow {
  Room room;
  int from, to;
  Row kind;
  Sequence sequence = nullptr;
  std::array<Param, 2> params{};
  bool itemHidden = false;                       // i[step] goes too
  SceneObject* UseCleaningItems::*extra = nullptr;  // shown with the pour
  // Covers this target's own flag alone. The controller's flag still closes after the press, so
  // another press has to wait until that one is open again.
  bool keepsTarget = false;  // the target takes presses after this one
  bool clearsAnim = false;
  Says says = Says::Nothing;
  // The entry is firstEntry + step - from. In the room, step 25 lies in the row from 23 with
  // firstEntry 4, so it reveals entry 4 + 25 - 23 = 6.
  int firstEntry = 0;  // the decoration revealed at `from`; one more per step
  int groupSize = 0;
  Group group = Group::None;
};

using U = UseCleaningItems;
// Ranges within a room must not overlap, because the lookup takes the first match and a second row
// for the same step would never be reached. A step with no row, such as bathroom step 10, gives
// its press no effect beyond closing the controller's gate.
constexpr PressRow kPressRows[] = {
    // Bathroom.
    {.room = Room::Bathroom, .from = 2, .to = 2, .kind = Row::Liquid, .sequence = &DownLiquid::LiquidOpenGreen,
     .params = {{{0, liquid::GreenBottle}}}, .says = Says::TargetNumber},
    {.room = Room::Bathroom, .from = 4, .to = 4, .kind = Row::Liquid, .sequence = &DownLiquid::LiquidOpenPink,
     .params = {{{1, liquid::PinkBottle}}}, .says = Says::PinkFirst},
    {.room = Room::Bathroom, .from = 5, .to = 5, .kind = Row::Marker, .says = Says::StepMarker},
    {.room = Room::Bathroom, .from = 6, .to = 6, .kind = Row::Liquid, .sequence = &DownLiquid::LiquidWaterSpray,
     .params = {{{2, liquid::Spray}}}},
    {.room = Room::Bathroom, .from = 7, .to = 8, .kind = Row::Marker},
    {.room = Room::Bathroom, .from = 9, .to = 9, .kind = Row::Liquid, .sequence = &DownLiquid::MirrorSpray,
     .params = {{{2, liquid::Spray}}}},
    {.room = Room::Bathroom, .from = 11, .to = 11, .kind = Row::Liquid, .sequence = &DownLiquid::LiquidBasinPink,
     .params = {{{1, liquid::PinkBottle}}}},
    {.room = Room::Bathroom, .from = 13, .to = 13, .kind = Row::Liquid, .sequence = &DownLiquid::BasinPinkSpray,
     .params = {{{1, liquid::PinkBottle}}}},
    {.room = Room::Bathroom, .from = 15, .to = 15, .kind = Row::Liquid, .sequence = &DownLiquid::BasinZoom,
     .params = {{{3, liquid::BasinGreen}}}, .itemHidden = true, .extra = &U::applyLiquid},
    {.room = Room::Bathroom, .from = 18, .to = 20, .kind = Row::Placement, .firstEntry = 1, .groupSize = 3,
     .group = Group::FitOne},
    {.room = Room::Bathroom, .from = 22, .to = 23, .kind = Row::Placement, .firstEntry = 4, .groupSize = 2,
     .group = Group::Fit},
    {.room = Room::Bathroom, .from = 24, .to = 24, .kind = Row::Liquid, .sequence = &DownLiquid::BathTub,
     .params = {{{8, liquid::Bath}}}, .itemHidden = true, .extra = &U::applyBathLiquid, .keepsTarget = true,
     .clearsAnim = true},
    {.room = Room::Bathroom, .from = 27, .to = 27, .kind = Row::Liquid, .sequence = &DownLiquid::ImageDelay,
     .params = {{{11, liquid::Picture}, {12, liquid::PictureApply}}}, .itemHidden = true,
     .extra = &U::applyLiquidImage},
    {.room = Room::Bathroom, .from = 29, .to = 29, .kind = Row::Liquid, .sequence = &DownLiquid::WaterSprayImage,
     .params = {{{2, liquid::Spray}}}},
    {.room = Room::Bathroom, .from = 31, .to = 31, .kind = Row::PictureFinish},
    // Kitchen.
    {.room = Room::Kitchen, .from = 8, .to = 8, .kind = Row::Liquid, .sequence = &DownLiquid::LiquidKitchenGreen,
     .params = {{{0, liquid::GreenBottle}}}, .says = Says::Step},
    {.room = Room::Kitchen, .from = 10, .to = 10, .kind = Row::Liquid, .sequence = &DownLiquid::KitchenLiquidWaterSpray,
     .params = {{{2, liquid::Spray}}}, .says = Says::Step},
    {.room = Room::Kitchen, .from = 14, .to = 14, .kind = Row::Liquid, .sequence = &DownLiquid::KitchenLiquidSinkSpray,
     .params = {{{3, liquid::Spray}}}, .says = Says::Step},
    {.room = Room::Kitchen, .from = 16, .to = 16, .kind = Row::Liquid, .sequence = &DownLiquid::KitchenLiquidGasSpray,
     .params = {{{3, liquid::Spray}}}, .says = Says::Step},
    {.room = Room::Kitchen, .from = 18, .to = 18, .kind = Row::Liquid, .sequence = &DownLiquid::KitchenLiquidGasSpray2,
     .params = {{{3, liquid::Spray}}}, .says = Says::Step},
    {.room = Room::Kitchen, .from = 21, .to = 21, .kind = Row::Liquid, .sequence = &DownLiquid::MicroWaveSpray,
     .params = {{{4, liquid::Spray}}}, .says = Says::Step},
    {.room = Room::Kitchen, .from = 23, .to = 23, .kind = Row::Liquid, .sequence = &DownLiquid::MicroWaveSpray2,
     .params = {{{4, liquid::Spray}}}, .says = Says::Step},
    {.room = Room::Kitchen, .from = 26, .to = 26, .kind = Row::Liquid, .sequence = &DownLiquid::KitchenLiquidFreezSpray,
     .params = {{{2, liquid::Spray}}}, .says = Says::Step},
    {.room = Room::Kitchen, .from = 29, .to = 34, .kind = Row::Placement, .firstEntry = 1, .groupSize = 6,
     .group = Group::Fridge},
    // Room.
    {.room = Room::Room, .from = 9, .to = 9, .kind = Row::Liquid, .sequence = &DownLiquid::LiquidRoomGreen,
     .params = {{{0, liquid::GreenBottle}}}, .says = Says::Step},
    {.room = Room::Room, .from = 11, .to = 11, .kind = Row::Liquid, .sequence = &DownLiquid::RoomLiquidWaterSpray,
     .params = {{{2, liquid::Spray}}}, .says = Says::Step},
    {.room = Room::Room, .from = 13, .to = 13, .kind = Row::Liquid, .sequence = &DownLiquid::RoomLiquidSpray,
     .params = {{{3, liquid::Spray}}}, .says = Says::Step},
    {.room = Room::Room, .from = 15, .to = 15, .kind = Row::Liquid, .sequence = &DownLiquid::RoomLiquidSpray2,
     .params = {{{3, liquid::Spray}}}, .says = Says::Step},
    {.room = Room::Room, .from = 20, .to = 22, .kind = Row::Placement, .firstEntry = 1, .groupSize = 3,
     .group = Group::Fit},
    {.room = Room::Room, .from = 23, .to = 30, .kind = Row::Placement, .firstEntry = 4, .groupSize = 8,
     .group = Group::RoomLast},
};

// The result points into the constant table, so it may be kept. Callers must handle null, which is
// the ordinary answer for steps that liquid targets do not serve.
const PressRow* pressRow(Room room, int step) {
  for (const PressRow& row : kPressRows)
    if (row.room == room && step >= row.from && step <= row.to) return &row;
  return nullptr;
}

}  // namespace

// True for bathroom step 24 (a pour) and step 31 (the picture's last press); false for step 18 (a
// placement), step 7 (a marker) and step 10, which has no row.
bool pressPours(Room room, int step) {
  const PressRow* row = pressRow(room, step);
  return row && (row->kind == Row::Liquid || row->kind == Row::PictureFinish);
}

// Runs once per placement row of the given room. Too few targets would leave the group unable to
// finish: each placement destroys its target, and the group completes on an exact count.
void checkPlacementTargets(SceneCheck& check, Room room, const UseCleaningItems& level) {
  for (const PressRow& row : kPressRows) {
    if (row.room != room || row.kind != Row::Placement) continue;
    // Each step places one decoration and uses its target up: the steps
    // need as many targets placing the row's decorations.
    const int places = row.to - row.from + 1;
    int targets = 0;
    check.forEach<DownLiquid>([&](const DownLiquid& t) {
      for (int k = row.firstEntry; k < row.firstEntry + places; ++k)
        if (t.img && entry(level.decorationSelectedItems, k) == &t.img->object()) {
          // Stops at the first matching entry, so a target counts once even if the same object
          // sits in two entries of the range.
          ++targets;
          break;
        }
    });
    // Spare targets are accepted; just a shortage fails. For room steps 23 to 30 that means at
    // least 8 targets whose images lie in entries 4 to 11.
    check.require(targets >= places,
                  "steps " + std::to_string(row.from) + " to " + std::to_string(row.to) + " place " +
                      std::to_string(places) + " decorations and the scene has " + std::to_string(targets) +
                      " targets for them (a DownLiquid whose img is decorationSelectedItems[" +
                      std::to_string(row.firstEntry) + "] to [" + std::to_string(row.firstEntry + places - 1) + "])");
    // And a child picks each of them up: a decoration of its number.
    for (int k = row.firstEntry; k < row.firstEntry + places; ++k) {
      bool pickable = false;
      check.forEach<Decorations>([&](const Decorations& d) { pickable = pickable || d.selectDecorationIndex == k; });
      check.require(pickable, "steps " + std::to_string(row.from) + " to " + std::to_string(row.to) +
                                  " place decoration " + std::to_string(k) +
                                  " and no Decorations in the scene has selectDecorationIndex " + std::to_string(k));
    }
  }
}

void DownLiquid::validate(SceneCheck& check) const {
  check.set(g, "g");
  check.set(img, "img");
  check.instance<UseCleaningItems>("the step a press serves");
  check.instance<TotalHealth>("the total bar the liquid sequences size");
}

void DownLiquid::onCreated() {
  Game& game = this->game();
  // A null here leaves the target inert: takesPress reports false and onPointerDown returns before
  // it reads the step.
  clean = game.instance<UseCleaningItems>();
  totalHealth = game.instance<TotalHealth>();
  travel = game.instance<travel2>();
  sound = game.instance<SoundControl1>();
}

void DownLiquid::onUpdate() {
  const bool ready = takesPress();
  // The animator is written only when readiness changes. readyKnown_ forces the write on the first
  // update, whatever value ready_ began with.
  if (readyKnown_ && ready == ready_) return;
  readyKnown_ = true;
  ready_ = ready;
  setParam(object().get<Animator>(), ready ? liquidTarget::Ready : liquidTarget::Waiting);
}

// Mirrors the gates of onPointerDown so that the target looks ready only when a press would do a
// task. Marker steps are the difference: a press there still moves g, yet the target shows as
// waiting. Keep the two methods in line when a gate changes.
bool DownLiquid::takesPress() const {
  if (!isActive || !clean || !clean->isActive) return false;
  const PressRow* row = pressRow(room(), step());
  return row && row->kind != Row::Marker && !(row->kind == Row::PictureFinish && clean->pictureFinished);
}

Room DownLiquid::room() const { return storedRoom(game()); }
// Reads clean without a test, so callers must have ruled out null first, as both gates do.
int DownLiquid::step() const { return clean->solutionsIndex; }

void DownLiquid::onPointerDown(const PointerEvent& e) {
  // Two flags guard a press. This target's own flag keeps a used target from serving twice, and
  // the controller's shuts all targets while a press is being worked through. In a step with two
  // targets, such as bathroom step 2, the second can still be pressed once the controller's flag
  // reopens.
  if (!isActive || !clean || !clean->isActive) return;
  UseCleaningItems& u = *clean;
  const PressRow* row = pressRow(room(), step());
  // Leaves before the last line, so a refused press does not touch the controller's flag.
  if (row && row->kind == Row::PictureFinish && u.pictureFinished) return;  // it counts once
  if (row) {
    int s = step();
    switch (row->kind) {
      case Row::Liquid:
        if (row->says == Says::PinkFirst) game().log("PinkLiquid............");
        if (g) g->setPosition(e.position);
        playEffect(game(), clip::Pour);
        setShown(u.dragImage, false);
        if (row->itemHidden) setShown(entry(u.i, s), false);
        if (row->extra) setShown(u.*row->extra, true);
        // Unused slots keep anim at -1 and are skipped. Bathroom step 27 fills both slots, so one
        // press drives entries 11 and 12.
        for (const Param& p : row->params)
          if (p.anim >= 0) setLiquidParam(p.anim, p.name, 1);
        if (img) img->color = c;
        hidePointers(object());
        if (!row->keepsTarget) isActive = false;
        if (row->clearsAnim) u.isAnim = false;
        // The target is not destroyed after a pour, unlike after a placement, because the sequence
        // is a member routine that goes on using this object through its waits.
        if (row->sequence) start((this->*row->sequence)());
        if (row->says == Says::TargetNumber) game().log("MousePosition............", l);
        if (row->says == Says::Step) game().log(s);
        break;
      case Row::Marker:
        if (g) g->setPosition(e.position);
        if (row->says == Says::StepMarker) game().log("clean.solutionsIndex : ", s);
        break;
      case Row::Placement: {
        placeDecoration(e, row->firstEntry + s - row->from);
        // Tests for equality, so the count must start each group at 0. Bathroom steps 18 to 20
        // bring it to 3; left there, steps 22 and 23 would make it 4 and 5 and never match their
        // group size of 2.
        bool complete = u.countForDecoration == row->groupSize;
        if (complete) {
          switch (row->group) {
            case Group::None: break;
            case Group::FitOne: u.isFitOne = true; break;
            case Group::Fit: u.isFit = true; break;
            case Group::Fridge:
              setShown(u.freezClosedBtn, true);
              // Here s is the step of the press that completed the group, so this turns off that
              // step's hint and no other.
              setParam(entry(u.anim, s), hint::Off);
              break;
            case Group::RoomLast:
              playEffect(game(), clip::RoomFanfare);
              u.isFit = true;
              break;
          }
        }
        // Comes after the group test, and nothing below uses this target's members: u refers to
        // the controller, which outlives it.
        game().destroy(object());
        break;
      }
      case Row::PictureFinish: finishPicture(e); break;
    }
  }
  // Reached for every press that passed the gates, even in a step without a row. Sequences that
  // need more presses must set the flag again, as BasinZoom and WaterSprayImage do; a sequence
  // that did so before its first wait could have it undone here.
  u.isActive = false;
}

// Needs a non-null clean, and k already worked out from the row. The decoration shown comes from
// k, while the colour and sparkle go to this target's img, so they meet on one object when img
// belongs to decoration k.
void DownLiquid::placeDecoration(const PointerEvent& e, int k) {
  UseCleaningItems& u = *clean;
  if (g) g->setPosition(e.position);
  playEffect(game(), clip::TaskDone);
  setShown(entry(u.i, step()), false);
  setShown(u.dragImage, false);
  SceneObject* decoration = entry(u.decorationSelectedItems, k);
  setShown(decoration, true);
  setShown(childOf(decoration, 0), true);
  if (img) img->color = c;
  sparkleOnImage();
  // Must happen before the caller compares the count with the group size, or the last placement
  // would not complete the group.
  ++u.countForDecoration;
  isActive = false;
  // Lets the next decoration be picked up.
  u.isDecoration = true;
}

// Has the effects of a placement without revealing or counting a decoration. The target stays
// alive because ImageComplete runs on it; 0.5 s later that routine hides the picture's view, sends
// the guide in again and counts the fixture.
void DownLiquid::finishPicture(const PointerEvent& e) {
  UseCleaningItems& u = *clean;
  u.pictureFinished = true;
  if (g) g->setPosition(e.position);
  playEffect(game(), clip::TaskDone);
  setShown(entry(u.i, step()), false);
  setShown(u.dragImage, false);
  if (img) img->color = c;
  hidePointers(object());  // before the sparkle, which it parents to the target
  sparkleOnImage();
  start(ImageComplete());
  isActive = false;
}

void DownLiquid::sparkleOnImage() {
  if (!img) return;
  // The sparkle is parented to the image's object. For a placement whose img is the revealed
  // decoration, it therefore stays when the pressed target is destroyed.
  sparkle(game(), clean->lightImage, img->object().position(), &img->object(), kPlacementSparkle);
}

}  // namespace tidy
