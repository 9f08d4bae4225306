#include "platform/routine.h"

#include <algorithm>

#include "platform/scene_object.h"

namespace tidy {

void Scheduler::park(RoutineState& s, double seconds) {
  s.key = {clock_.now() + secondsToTicks(seconds), ++parkSerial_};
  s.parkedFrame = clock_.frame();
  s.parked = true;
  // After every key not later than its own; the ones moved up are a short
  // copy of pointers.
  if (queue_.size() == head_ || !(s.key < queue_.back()->key)) {
    queue_.push_back(&s);
    return;
  }
  auto at = std::upper_bound(queue_.begin() + static_cast<std::ptrdiff_t>(head_), queue_.end(), s.key,
                             [](const auto& key, const RoutineState* q) { return key < q->key; });
  queue_.insert(at, &s);
}

void Scheduler::unpark(RoutineState& s) {
  if (!s.parked) return;
  s.parked = false;
  if (s.due) {
    due_[s.slot] = nullptr;  // stopped by a sequence that ran before it
    s.due = false;
    return;
  }
  auto at = std::lower_bound(queue_.begin() + static_cast<std::ptrdiff_t>(head_), queue_.end(), s.key,
                             [](const RoutineState* q, const auto& key) { return q->key < key; });
  if (at != queue_.end() && *at == &s) queue_.erase(at);
}

int Scheduler::resumeDue() {
  // Every due sequence is taken out first, in key order: what the first
  // ones do shows from the next frame on. Those parked this frame stay.
  due_.clear();
  const Ticks now = clock_.now();
  const auto frame = clock_.frame();
  size_t k = head_, kept = head_;
  for (; k < queue_.size() && queue_[k]->key.first <= now; ++k) {
    RoutineState* s = queue_[k];
    if (s->parkedFrame < frame) {
      s->due = true;
      s->slot = due_.size();
      due_.push_back(s);
    } else {
      queue_[kept++] = s;
    }
  }
  const auto at = [&](size_t i) { return queue_.begin() + static_cast<std::ptrdiff_t>(i); };
  if (kept == head_) head_ = k;
  else queue_.erase(at(kept), at(k));
  // The spent front is let go of once it is most of the list.
  if (head_ > 64 && head_ * 2 > queue_.size()) {
    queue_.erase(queue_.begin(), at(head_));
    head_ = 0;
  }
  int resumed = 0;
  for (size_t d = 0; d < due_.size(); ++d) {
    RoutineState* s = due_[d];
    if (!s) continue;
    s->due = false;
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
