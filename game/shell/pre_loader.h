#pragma once
#include "platform/behaviour.h"
#include "platform/components.h"

namespace tidy {

// The splash: the logo fades out during the first second, stays hidden up to
// 3 s, fades back in, and "Home" is requested on the first frame at or after
// 4 s of game time.
class PreLoader : public Behaviour {
 public:
  FadingGroup* fadeGroup = nullptr;  // looked up at first run
  float loadTime = 0;
  float minimumLogoTime = 3;

  static void describe(ClassBuilder<PreLoader>& c) {
    c.field("fadeGroup", &PreLoader::fadeGroup)
        .field("loadTime", &PreLoader::loadTime)
        .field("minimumLogoTime", &PreLoader::minimumLogoTime);
  }
  void validate(SceneCheck& check) const override;

  void onFirstRun() override;
  void onUpdate() override;
};

}  // namespace tidy
