#pragma once
#include "platform/behaviour.h"
#include "platform/components.h"
#include "platform/routine.h"

namespace tidy {

// Answers a tap on a locked room or level: the button gives a small shake and
// a soft knock, so a child sees it is shut rather than broken. Sits on the
// button's own object; an open button is left to do its work.
class LockedTap : public Behaviour {
 public:
  Button* button = nullptr;  // its own Button when not set

  static void describe(ClassBuilder<LockedTap>& c) { c.field("button", &LockedTap::button); }
  void validate(SceneCheck& check) const override;

  // Created: the button's resting place, which every shake returns to.
  void onCreated() override;
  void onPointerUp(const PointerEvent& e) override;

 private:
  Routine shake();

  Vec2 rest_;
  RoutineId shaking_{};
};

}  // namespace tidy
