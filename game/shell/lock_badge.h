#pragma once
#include "platform/behaviour.h"
#include "platform/components.h"

namespace tidy {

// Shows its first child (a padlock) while a button is not interactable, so a
// locked room reads as locked to a child who cannot read.
class LockBadge : public Behaviour {
 public:
  Button* button = nullptr;
  static void describe(ClassBuilder<LockBadge>& c) { c.field("button", &LockBadge::button); }
  void validate(SceneCheck& check) const override {
    check.set(button, "button");
    check.require(object().childCount() > 0, "needs a child to show (the padlock picture)");
  }
  void onUpdate() override {
    if (button && object().child(0)) object().child(0)->setActive(!button->interactable);
  }
};

}  // namespace tidy
