/*
 * Fills the caller's registry with the engine's classes first, then five game classes, each under
 * a string equal to its C++ name.
 */
#include "game_classes.h"

#include "platform/registry.h"
#include "shell/camera_size.h"
#include "shell/lock_badge.h"
#include "shell/mode_selection.h"
#include "shell/pre_loader.h"

namespace tidy {

void registerAllClasses(Registry& r) {
  registerEngineClasses(r);
  r.add<PreLoader>("PreLoader");
  r.add<ModeSelection>("ModeSelection");
  r.add<SelectLevel>("SelectLevel");
  r.add<CameraSize>("CameraSize");
  r.add<LockBadge>("LockBadge");
}

}  // namespace tidy
