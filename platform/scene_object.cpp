/*
 * Maintains a tree of scene nodes in which each parent owns its children, behaviours and running
 * sequences. Changes of activity travel down the tree and are reported to the game, while hook
 * masks travel up it. World position and scale are computed on demand from the parent chain and
 * cached against one epoch shared by all objects. Moving a node means detaching it, passing its
 * ownership to the new parent or the game, then refreshing its activity.
 */
#include "platform/scene_object.h"

#include <algorithm>

#include "platform/game.h"
#include "platform/registry.h"

namespace tidy {

Game& Behaviour::game() const { return object_->game(); }

RoutineId Behaviour::start(Routine routine) { return object_->startRoutine(std::move(routine)); }
void Behaviour::stop(RoutineId id) { object_->stopRoutine(id); }

SceneObject::SceneObject(Game& game, std::string name) : game_(&game), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Sequences first: their frames may still reference the behaviours.
  routines_.clear();
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : "/" + name_;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// A dead object counts as inactive whatever its own flag says. The game hears of this object
// before its children, and the children are visited even when nothing changed here, so a newly
// attached subtree is still brought into line.
void SceneObject::refreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_ && alive_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (now) game_->objectActivated(*this);
    else game_->objectDeactivated(*this);
  }
  for (auto& c : children_) c->refreshActiveInHierarchy(activeInHierarchy_);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// The walk starts at the object itself, so an object counts as its own descendant; setParent
// relies on this to refuse cycles.
bool SceneObject::isDescendantOf(const SceneObject& other) const {
  for (const SceneObject* p = this; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPosition) {
  if (newParent == parent_ || (newParent && newParent->isDescendantOf(*this))) return;
  // Both world values are read before detaching, because afterwards the old parent no longer
  // contributes to them.
  Vec2 world = position();
  float worldScale = this->worldScale();
  std::unique_ptr<SceneObject> self = parent_ ? parent_->detachChild(*this) : game_->detachRoot(*this);
  if (!self) return;
  SceneObject& me = newParent ? newParent->addChild(std::move(self)) : game_->adoptRoot(std::move(self));
  if (keepWorldPosition) {
    float parentScale = me.parent_ ? me.parent_->worldScale() : 1.0f;
    // The local scale is solved from the saved world scale: 2 under a parent of world scale 4
    // becomes 0.5. It is set before the position, and a parent of scale zero is not divided by.
    me.scale_ = parentScale != 0 ? worldScale / parentScale : worldScale;
    moved();
    me.setPosition(world);
  }
  me.refreshActiveInHierarchy(me.parent_ ? me.parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshWorld() const {
  // A matching epoch means nothing has moved since the last computation. Otherwise the parent is
  // refreshed first: with it at (100, 50) and scale 2, a local (10, 0) gives (120, 50).
  if (worldEpoch_ == transformEpoch_) return;
  if (parent_) {
    parent_->refreshWorld();
    worldPosition_ = parent_->worldPosition_ + local_ * parent_->worldScale_;
    worldScale_ = parent_->worldScale_ * scale_;
  } else {
    worldPosition_ = local_;
    worldScale_ = scale_;
  }
  worldEpoch_ = transformEpoch_;
}

Vec2 SceneObject::position() const {
  refreshWorld();
  return worldPosition_;
}

void SceneObject::setPosition(Vec2 world) {
  if (!parent_) {
    local_ = world;
    moved();
    return;
  }
  float s = parent_->worldScale();
  // Inverse of refreshWorld: world (120, 50) under a parent at (100, 50) with scale 2 gives local
  // (10, 0).
  local_ = (world - parent_->position()) / (s != 0 ? s : 1.0f);
  moved();
}

float SceneObject::worldScale() const {
  refreshWorld();
  return worldScale_;
}

bool SceneObject::contains(Vec2 p) const {
  Vec2 c = position();
  float s = worldScale();
  float hw = size_.x * s * 0.5f, hh = size_.y * s * 0.5f;
  // Edges count as inside, and a size or scale of zero or less is never hit. A 100 × 40 object at
  // scale 0.5 reaches 25 and 10 units from its centre.
  return hw > 0 && hh > 0 && p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh;
}

Behaviour& SceneObject::addBehaviour(std::unique_ptr<Behaviour> b, const ClassInfo& info) {
  b->object_ = this;
  b->info_ = &info;
  b->classSerial_ = info.serial;
  // Climbing stops at the first ancestor that already has these bits, which is enough because a
  // parent's mask includes those of its children.
  for (SceneObject* o = this; o && (o->hooksBelow_ | info.hooks) != o->hooksBelow_; o = o->parent_)
    o->hooksBelow_ |= info.hooks;
  behaviours_.push_back(std::move(b));
  return *behaviours_.back();
}

bool SceneObject::inScene() const {
  const SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->inScene_;
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> child) {
  if (inScene()) game_->treeChanged();
  child->parent_ = this;
  for (SceneObject* o = this; o && (o->hooksBelow_ | child->hooksBelow_) != o->hooksBelow_; o = o->parent_)
    o->hooksBelow_ |= child->hooksBelow_;
  moved();
  children_.push_back(std::move(child));
  SceneObject& c = *children_.back();
  c.refreshActiveInHierarchy(activeInHierarchy_);
  return c;
}

// Hands ownership to the caller, or returns null when the object is not a direct child. Activity
// is left as it was until the object is attached again.
std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  if (inScene()) game_->treeChanged();
  std::unique_ptr<SceneObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  moved();
  return out;
}

RoutineId SceneObject::startRoutine(Routine routine) {
  // An inactive or dead object starts nothing and returns an empty id.
  if (!alive_ || !activeInHierarchy_) return {};
  auto handle = routine.release();
  auto state = std::make_unique<RoutineState>();
  state->top = handle;
  state->leaf = handle;
  state->owner = this;
  state->scheduler = &game_->scheduler();
  state->id = game_->scheduler().nextId();
  handle.promise().state = state.get();
  // The id is copied out first, since the sequence may end inside run and take its state with it.
  RoutineId id{state->id};
  RoutineState& s = *state;
  routines_.push_back(std::move(state));
  Scheduler::run(s);
  return id;
}

void SceneObject::dropRoutine(RoutineState& s) {
  // Unparked before the state is freed, so the scheduler keeps no pointer to it.
  s.scheduler->unpark(s);
  // A busy object holds some sixty sequences, and the one ending is most
  // often in the later part of the list: looked for from the back. The last
  // one takes the gap instead of all of them moving up (their order means
  // nothing).
  auto it = std::find_if(routines_.rbegin(), routines_.rend(), [&](auto& r) { return r.get() == &s; });
  if (it == routines_.rend()) return;
  std::swap(*it, routines_.back());
  routines_.pop_back();
}

void SceneObject::stopRoutine(RoutineId id) {
  for (auto& r : routines_) {
    if (r->id != id.value) continue;
    if (r->running) r->cancelled = true;  // dropped when it next parks or returns
    else dropRoutine(*r);
    // Returning at once matters: dropRoutine has changed the vector this loop walks.
    return;
  }
}

void SceneObject::stopAllRoutines() {
  // A sequence may be deactivating its own object: that one is only marked.
  for (size_t i = 0; i < routines_.size();) {
    RoutineState& r = *routines_[i];
    if (r.running) {
      r.cancelled = true;
      ++i;
    } else {
      // The index stays put because the last sequence fills the gap: dropping A from A, B, C
      // leaves C, B, and C is next.
      dropRoutine(r);
    }
  }
}

}  // namespace tidy
