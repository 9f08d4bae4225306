#include "game/level/idle_hint.h"

#include <cmath>
#include <memory>

#include "game/cleaning/check.h"
#include "game/cleaning/drag_handler.h"
#include "game/cleaning/scrubbing.h"
#include "game/level/select_any_one.h"
#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"
#include "game/pacing/travel2.h"
#include "game/waste/decorations.h"
#include "game/waste/waste.h"
#include "platform/components.h"
#include "platform/game.h"

namespace tidy {

namespace {

constexpr float kPulse = 0.07f;           // of its size, either way
constexpr double kPulseSeconds = 1.2;     // one gentle breath
constexpr double kGlideSeconds = 1.4;     // the hand's way from the tool, then it starts again
constexpr float kHandSize = 84;
constexpr const char* kHandPicture = "art/level/idle_hand.svg";

bool shown(const SceneObject* o) { return o && o->alive() && o->activeInHierarchy(); }

// The whole canvas takes a tool's touch once it is taken: not a thing to point at.
bool wholeCanvas(const SceneObject& o) {
  const Vec2 s = o.size() * o.worldScale();
  return s.x >= kCanvasWidth && s.y >= kCanvasHeight;
}

template <class T, class Test>
SceneObject* firstShown(Game& game, Test test) {
  SceneObject* found = nullptr;
  game.forEachObject([&](SceneObject& o) {
    if (const T* b = o.get<T>(); b && shown(&o) && test(*b)) found = &o;
    return found == nullptr;
  });
  return found;
}

}  // namespace

void IdleHint::update(UseCleaningItems& level, const travel2* guide) {
  Game& game = level.game();
  const double now = ticksToSeconds(game.clock().now());
  const Game::Progress& p = game.progress();
  const bool moved = p.step != step_ || p.detail != detail_;
  // The guide walking in (its stage 1) or the clock going round; a guide
  // left standing in its walk is not busy.
  const bool busy = (guide && guide->walking && guide->Inde == 1) || shown(level.clockPanel);
  if (moved || busy || game.pointerHeld()) {
    step_ = p.step;
    detail_ = p.detail;
    quietSince_ = now;
    if (thing_) end(game);
    return;
  }
  if (!thing_ && now - quietSince_ >= kAfter) {
    SceneObject* dragTo = nullptr;
    if (SceneObject* thing = nextThing(level, &dragTo)) {
      begin(game, *thing, dragTo);
      shownAt_ = now;
    }
  }
  if (!thing_) return;
  if (!thing_->alive()) {
    thing_ = nullptr;
    end(game);
    return;
  }
  const double t = now - shownAt_;
  thing_->setScale(thingScale_ * (1 + kPulse * static_cast<float>(std::sin(2 * 3.14159265358979 * t / kPulseSeconds))));
  if (hand_ && hand_->alive()) {
    const float f = static_cast<float>(std::fmod(t, kGlideSeconds) / kGlideSeconds);
    hand_->setPosition(handFrom_ + (handTo_ - handFrom_) * f);
  }
}

// What the level waits for: the step's tool (and where its drag goes), a
// fixture choice, a liquid target, a decoration, a piece of waste.
SceneObject* IdleHint::nextThing(UseCleaningItems& level, SceneObject** dragTo) const {
  Game& game = level.game();
  const int step = level.solutionsIndex;
  *dragTo = nullptr;
  // An open panel or card is what the player has to deal with first.
  if (game.modal() || firstShown<TouchBlocker>(game, [](const TouchBlocker&) { return true; })) return nullptr;
  SceneObject* tool = firstShown<DragHandler>(game, [&](const DragHandler& h) {
    return h.showSolutionIndex == step && !wholeCanvas(h.object());
  });
  if (tool) {
    // A brush's way: to the step's first dirt not clean yet.
    *dragTo = firstShown<Check>(game, [&](const Check& c) {
      const Health4Glass* glass = c.object().get<Health4Glass>();
      return (c.isBrushCleaning || c.inCheckIndex == step) && glass && !glass->isHealth;
    });
    return tool;
  }
  if (level.isSelect)
    if (SceneObject* c = firstShown<SelectAnyOne>(game, [](const SelectAnyOne& s) { return s.isSelectAnyOne; }))
      return c;
  if (level.isActive)
    if (SceneObject* t = firstShown<DownLiquid>(game, [](const DownLiquid& d) { return d.isActive; })) return t;
  if (level.isDecoration)
    if (SceneObject* d = firstShown<Decorations>(game, [](const Decorations& d) { return d.isSelect; })) return d;
  if (level.isWaste)
    if (SceneObject* w = firstShown<Waste>(game, [](const Waste& w) { return w.isWaste; })) return w;
  return nullptr;
}

void IdleHint::begin(Game& game, SceneObject& thing, SceneObject* dragTo) {
  thing_ = &thing;
  thingScale_ = thing.scale();
  if (!dragTo) return;
  const ClassInfo* imageClass = game.registry().find(typeid(Image));
  if (!imageClass) return;
  hand_ = &game.createRoot("IdleHand");
  hand_->setSize({kHandSize, kHandSize});
  auto image = std::make_unique<Image>();
  image->sprite.path = kHandPicture;
  hand_->addBehaviour(std::move(image), *imageClass);
  // The fingertip is the picture's top left: the hand sits below and right.
  const Vec2 tip{kHandSize * 0.4f, kHandSize * 0.4f};
  handFrom_ = thing.position() + tip;
  handTo_ = dragTo->position() + tip;
  hand_->setPosition(handFrom_);
}

void IdleHint::end(Game& game) {
  if (thing_ && thing_->alive()) thing_->setScale(thingScale_);
  thing_ = nullptr;
  if (hand_ && hand_->alive()) game.destroy(*hand_);
  hand_ = nullptr;
}

}  // namespace tidy
