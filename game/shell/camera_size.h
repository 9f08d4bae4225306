#pragma once
#include "platform/behaviour.h"
#include "platform/registry.h"

namespace tidy {

// Picks the camera's orthographic size from the screen's aspect ratio, once.
class CameraSize : public Behaviour {
 public:
  static void describe(ClassBuilder<CameraSize>&) {}
  void validate(SceneCheck& check) const override;
  void onFirstRun() override;

  // The size for a screen, or a negative number when its ratio is not in the table.
  static float sizeFor(float widthPixels, float heightPixels);
};

}  // namespace tidy
