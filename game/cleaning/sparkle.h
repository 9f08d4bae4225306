#pragma once
#include "platform/math.h"

namespace tidy {

class Game;
class SceneObject;

// A sparkle: a copy of the template at a canvas point, put under `parent`
// where it stands on screen (so it moves with it), gone after `lifetime`
// seconds or with its parent. The copy shows even when the template waits
// hidden in the scene. Returns the copy, or null without a template.
SceneObject* sparkle(Game& game, const SceneObject* tmpl, Vec2 at, SceneObject* parent, float lifetime);

}  // namespace tidy
