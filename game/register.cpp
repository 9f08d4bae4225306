/*
 * Supplies the two lists the program starts from: the scene names and the classes a scene may
 * name. registerAllClasses adds the engine's classes and then ties each game class to a text name;
 * a header may supply several of them, as mode_selection.h does with ModeSelection and
 * SelectLevel.
 */
#include "game/register.h"

#include "game/ads/morvelink_sdk.h"
#include "game/audio/music.h"
#include "game/audio/sound_control.h"
#include "game/level/select_any_one.h"
#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"
#include "game/pacing/timer_class.h"
#include "game/pacing/travel2.h"
#include "platform/registry.h"
#include "game/shell/camera_size.h"
#include "game/shell/home_page.h"
#include "game/shell/lock_badge.h"
#include "game/shell/locked_tap.h"
#include "game/shell/mode_selection.h"
#include "game/shell/parental_gate.h"
#include "game/shell/pause.h"
#include "game/shell/pre_loader.h"
#include "game/cleaning/check.h"
#include "game/cleaning/drag_handler.h"
#include "game/cleaning/scrubbing.h"
#include "game/waste/decorations.h"
#include "game/waste/dustbin.h"
#include "game/waste/waste.h"

namespace tidy {

const std::vector<std::string>& gameScenes() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid. A scene newly passed to loadScene belongs here too, or the launch check will not cover
  // it.
  static const std::vector<std::string> scenes = {"Splash", "Home", "Mode", "LevelsMode1", "WashRoom"};
  return scenes;
}

void registerAllClasses(Registry& r) {
  registerEngineClasses(r);
  r.add<PreLoader>("PreLoader");
  r.add<ModeSelection>("ModeSelection");
  r.add<SelectLevel>("SelectLevel");
  r.add<CameraSize>("CameraSize");
  r.add<LockBadge>("LockBadge");
  r.add<LockedTap>("LockedTap");
  r.add<HomePage>("HomePage");
  r.add<ParentalGate>("ParentalGate");
  r.add<Pause>("Pause");
  r.add<Music>("Music");
  r.add<SoundControl1>("SoundControl1");
  r.add<SoundCheck>("SoundCheck");
  r.add<BGSoundScript>("BGSoundScript");
  r.add<MorvelinkSdk>("MorvelinkSdk");
  r.add<UseCleaningItems>("UseCleaningItems");
  r.add<SelectAnyOne>("SelectAnyOne");
  r.add<TimerClass>("TimerClass");
  r.add<WarningSound>("WarningSound");
  r.add<travel2>("travel2");
  r.add<DragHandler>("DragHandler");
  r.add<Brush>("Brush");
  r.add<Check>("Check");
  r.add<Health4Glass>("Health4Glass");
  r.add<TotalHealth>("TotalHealth");
  // The text is the name a scene uses, so it must keep this exact spelling even if the C++ class
  // is renamed.
  r.add<AinmationForBrushPick>("AinmationForBrushPick");
  r.add<AnimationTiming>("AnimationTiming");
  r.add<DownLiquid>("DownLiquid");
  r.add<AnimationForLiquid>("AnimationForLiquid");
  r.add<Decorations>("Decorations");
  r.add<SpiderWebBool>("SpiderWebBool");
  r.add<Waste>("Waste");
  r.add<WasteDown>("WasteDown");
  r.add<Dustbin>("Dustbin");
}

}  // namespace tidy
