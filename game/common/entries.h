#pragma once
// Reaching into the level controller's arrays from the step tables. The
// scene validator checks the entries the level uses; these stay quiet on a
// missing or destroyed entry, so a half-built scene shows less instead of
// crashing.
#include <string>
#include <string_view>
#include <vector>

#include "game/common/anim_params.h"
#include "platform/animator.h"
#include "platform/scene_object.h"

namespace tidy {

template <class T>
T* entry(const std::vector<T*>& array, int k) {
  if (k < 0 || static_cast<size_t>(k) >= array.size()) return nullptr;
  return array[k];
}

inline bool usable(const SceneObject* o) { return o && o->alive(); }

inline void setShown(SceneObject* o, bool shown) {
  if (usable(o)) o->setActive(shown);
}

inline SceneObject* childOf(SceneObject* o, size_t k) { return usable(o) ? o->child(k) : nullptr; }

// By view: the parameters are the game's constant names, and hints are set every frame.
inline void setParam(Animator* a, std::string_view parameter, int value) {
  if (a && a->object().alive()) a->setInteger(parameter, value);
}
inline void setParam(Animator* a, AnimValue state) { setParam(a, state.parameter, state.value); }

}  // namespace tidy
