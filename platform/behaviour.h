#pragma once
#include <array>
#include <atomic>
#include <string>
#include <type_traits>
#include <vector>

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
  // The registered class's number, the same for every behaviour of the class.
  unsigned classSerial() const { return classSerial_; }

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
  unsigned classSerial_ = 0;
  bool started_ = false;
};

namespace detail {
// By class serial: 0 not known yet, 1 yes, -1 no. At namespace scope, so a
// lookup pays no guard of a function's static; of a fixed size and atomic,
// so the launch check's threads may fill it at once (each writes the same
// answer).
inline constexpr unsigned kClassTable = 1024;
template <class T>
inline std::array<std::atomic<signed char>, kClassTable> isClass{};
}  // namespace detail

// Whether a behaviour is a T. The answer depends only on its class, so it is
// worked out by a type search once per class and read from a table after
// that: lookups by type run every frame in behaviours and the bot.
template <class T>
T* behaviourAs(Behaviour& b) {
  static_assert(std::is_base_of_v<Behaviour, T>);
  if constexpr (std::is_same_v<std::remove_const_t<T>, Behaviour>) {
    return &b;
  } else {
    auto& isT = detail::isClass<std::remove_const_t<T>>;
    const unsigned k = b.classSerial();
    // Serial 0: not made through a registry.
    if (k == 0 || k >= detail::kClassTable) return dynamic_cast<T*>(&b);
    signed char is = isT[k].load(std::memory_order_relaxed);
    if (is == 0) isT[k].store(is = dynamic_cast<T*>(&b) ? 1 : -1, std::memory_order_relaxed);
    return is > 0 ? static_cast<T*>(&b) : nullptr;
  }
}
template <class T>
const T* behaviourAs(const Behaviour& b) {
  return behaviourAs<T>(const_cast<Behaviour&>(b));
}

}  // namespace tidy
