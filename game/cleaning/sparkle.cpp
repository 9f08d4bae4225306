/*
 * Copies a template object and books the copy's removal in the same call.
 */
#include "game/cleaning/sparkle.h"

#include "platform/game.h"
#include "game/common/entries.h"

namespace tidy {

SceneObject* sparkle(Game& game, const SceneObject* tmpl, Vec2 at, SceneObject* parent, float lifetime) {
  if (!usable(tmpl)) return nullptr;
  SceneObject& copy = game.instantiate(*tmpl, at);
  copy.setRotation(0);
  copy.setActive(true);  // templates wait hidden in the scene
  if (usable(parent)) copy.setParent(parent, true);
  game.destroy(copy, lifetime);
  // The pointer is good only until the lifetime runs out.
  return &copy;
}

}  // namespace tidy
