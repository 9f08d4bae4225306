#pragma once
#include <string>

#include "platform/math.h"
#include "platform/routine.h"

namespace tidy {

class Game;
class SceneObject;
class SceneCheck;
struct ClassInfo;

struct PointerEvent {
  Vec2 position;  // canvas units
  Vec2 delta;     // movement since the previous pointer event, canvas units
};

// A class attached to a scene object. The engine calls its hooks in this
// order of life:
//   onCreated   - when its scene loads (every object, active or not, in
//                 scene-file order) or when its object is copied. Other
//                 objects of the scene exist but may not be created yet.
//   onFirstRun  - once, before the first onUpdate, in the first frame the
//                 object is active. Every onCreated of the scene has run.
//   onUpdate    - every frame while the object is active.
//   pointer and drag hooks - when the player touches the object.
//   overlap hooks - once per physics step (50 per second of game time).
//   onDeactivated - when its object stops being active in the hierarchy
//                 (it or a parent was deactivated, or it is destroyed).
// A class pays per frame only for the hooks it overrides.
class Behaviour {
 public:
  Behaviour() = default;
  // Copies (of a template) take the fields, never the runtime links.
  Behaviour(const Behaviour&) : Behaviour() {}
  Behaviour& operator=(const Behaviour&) { return *this; }
  virtual ~Behaviour() = default;

  SceneObject& object() const { return *object_; }
  Game& game() const;
  const ClassInfo& classInfo() const { return *info_; }
  bool hasRun() const { return started_; }

  virtual void onCreated() {}
  virtual void onFirstRun() {}
  virtual void onUpdate() {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onDragBegin(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onDragEnd(const PointerEvent&) {}
  virtual void onOverlapEnter(SceneObject& /*other*/) {}
  virtual void onOverlapStay(SceneObject& /*other*/) {}
  virtual void onOverlapExit(SceneObject& /*other*/) {}
  virtual void onDeactivated() {}

  // Scene validation: check the entries this class will index. Runs once
  // the whole scene file is loaded, before any hook.
  virtual void validate(SceneCheck&) const {}

  // Starts a timed sequence owned by this behaviour's object. Its first step
  // runs now; it ends when the object is destroyed or deactivated, or its
  // scene unloads. Starting on an inactive object does nothing.
  RoutineId start(Routine routine);
  void stop(RoutineId id);

 private:
  friend class SceneObject;
  friend class Game;
  friend class Registry;
  SceneObject* object_ = nullptr;
  const ClassInfo* info_ = nullptr;
  bool started_ = false;
};

}  // namespace tidy
