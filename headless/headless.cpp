/*
 * Advances the game in fixed-length frames and turns object paths into taps.
 */
#include "headless/headless.h"

namespace tidy {

void Headless::step() {
  std::vector<InputEvent> events;
  events.swap(queue_);
  game_.frame(frameTicks_, events);
}

void Headless::run(double seconds) {
  Ticks end = secondsToTicks(seconds);
  // Only whole frames run: time worth 2.5 frames steps twice and drops the rest.
  for (Ticks t = 0; t + frameTicks_ <= end; t += frameTicks_) step();
}

bool Headless::tap(std::string_view path) {
  SceneObject* o = game_.findPath(path);
  if (!o || !o->activeInHierarchy()) return false;
  tapAt(o->position());
  return true;
}

}  // namespace tidy
