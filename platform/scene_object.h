#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace tidy {

class Game;

enum class Layer { Canvas, World };

// A node of the loaded scene. Positions are in canvas units; a child's local
// position is relative to its parent's position and scaled by the parent.
class SceneObject {
 public:
  SceneObject(Game& game, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  Game& game() const { return *game_; }
  // False once destroyed; the memory stays valid for a while so that stale
  // references read a dead object instead of freed memory.
  bool alive() const { return alive_; }
  std::string path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  SceneObject* parent() const { return parent_; }
  // The hooks of every class on this object and below it (never fewer; a
  // detached child may leave some): the hit test skips subtrees without a
  // pointer hook.
  unsigned hooksBelow() const { return hooksBelow_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  SceneObject* findChild(std::string_view name) const;
  // Re-parents; with keepWorldPosition the object stays where it is on screen.
  // Null moves it to the scene's root.
  void setParent(SceneObject* parent, bool keepWorldPosition = true);
  bool isDescendantOf(const SceneObject& other) const;

  Vec2 localPosition() const { return local_; }
  void setLocalPosition(Vec2 p) {
    // Animators hold their last key every frame: the same bits move nothing.
    if (std::memcmp(&local_, &p, sizeof p) != 0) moved();
    local_ = p;
  }
  // Anchored position: the offset from the parent's centre, as UI layouts use it.
  Vec2 anchoredPosition() const { return local_; }
  void setAnchoredPosition(Vec2 p) { setLocalPosition(p); }
  Vec2 position() const;
  void setPosition(Vec2 world);

  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; }
  float scale() const { return scale_; }
  void setScale(float s) {
    if (std::memcmp(&scale_, &s, sizeof s) != 0) moved();
    scale_ = s;
  }
  float worldScale() const;
  float rotation() const { return rotation_; }
  void setRotation(float degrees) { rotation_ = degrees; }
  // Multiplies the object's and its children's opacity when drawn.
  float alpha() const { return alpha_; }
  void setAlpha(float a) { alpha_ = a; }
  Layer layer() const { return layer_; }
  void setLayer(Layer l) { layer_ = l; }
  // The on-screen rectangle: centre at position(), size × world scale.
  bool contains(Vec2 canvasPoint) const;

  template <class T>
  T* get() const {
    for (auto& b : behaviours_)
      if (auto* t = behaviourAs<T>(*b)) return t;
    return nullptr;
  }
  // First behaviour of the class on this object or its active children,
  // depth-first.
  template <class T>
  T* getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (auto& c : children_)
      if (c->activeSelf_)
        if (auto* t = c->getInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

  // Engine side: building and tearing down.
  Behaviour& addBehaviour(std::unique_ptr<Behaviour> b, const ClassInfo& info);
  SceneObject& addChild(std::unique_ptr<SceneObject> child);
  std::unique_ptr<SceneObject> detachChild(SceneObject& child);

  // Timed sequences owned by this object.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  size_t routineCount() const { return routines_.size(); }
  void dropRoutine(RoutineState& s);

 private:
  friend class Game;
  void refreshActiveInHierarchy(bool parentActive);
  // World positions and scales are read far more often than anything moves
  // (the physics step, hit tests, drawing, the bot), so each object keeps
  // its own, good until any object anywhere moves, scales or changes parent.
  static void moved() { ++transformEpoch_; }
  void refreshWorld() const;
  static inline std::uint64_t transformEpoch_ = 1;
  mutable std::uint64_t worldEpoch_ = 0;
  mutable Vec2 worldPosition_;
  mutable float worldScale_ = 1;

  Game* game_;
  std::string name_;
  bool alive_ = true;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  unsigned hooksBelow_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  std::vector<std::unique_ptr<RoutineState>> routines_;
  Vec2 local_;
  Vec2 size_;
  float scale_ = 1;
  float rotation_ = 0;
  float alpha_ = 1;
  Layer layer_ = Layer::Canvas;
  bool persistent_ = false;
  bool inScene_ = false;  // a root of the game's scene
  // Part of the game's scene: its root is one of the game's roots. Trees
  // being built (on the launch check's threads too) are not.
  bool inScene() const;
};

}  // namespace tidy
