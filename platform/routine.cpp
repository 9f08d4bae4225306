#include "platform/routine.h"

#include "platform/scene_object.h"

namespace tidy {

void Scheduler::park(RoutineState& s, double seconds) {
  s.key = {clock_.now() + secondsToTicks(seconds), ++parkSerial_};
  s.parkedFrame = clock_.frame();
  s.parked = true;
  parked_.emplace(s.key, &s);
}

void Scheduler::unpark(RoutineState& s) {
  if (!s.parked) return;
  parked_.erase(s.key);
  s.parked = false;
}

int Scheduler::resumeDue() {
  due_.clear();
  const Ticks now = clock_.now();
  const auto frame = clock_.frame();
  for (const auto& [key, s] : parked_) {
    if (key.first > now) break;
    if (s->parkedFrame < frame) due_.push_back(key);
  }
  int resumed = 0;
  for (const auto& key : due_) {
    auto it = parked_.find(key);
    if (it == parked_.end()) continue;  // stopped by a sequence that ran before it
    RoutineState* s = it->second;
    parked_.erase(it);
    s->parked = false;
    run(*s);
    ++resumed;
  }
  return resumed;
}

void Scheduler::run(RoutineState& s) {
  s.running = true;
  s.leaf.resume();
  s.running = false;
  if (s.finished || s.cancelled) s.owner->dropRoutine(s);
}

}  // namespace tidy
