#include "game_classes.h"

#include "ads/morvelink_sdk.h"
#include "audio/music.h"
#include "audio/sound_control.h"
#include "level/select_any_one.h"
#include "level/use_cleaning_items.h"
#include "liquid/down_liquid.h"
#include "pacing/timer_class.h"
#include "pacing/travel2.h"
#include "platform/registry.h"
#include "shell/camera_size.h"
#include "shell/home_page.h"
#include "shell/lock_badge.h"
#include "shell/mode_selection.h"
#include "shell/pause.h"
#include "shell/pre_loader.h"
#include "tools/check.h"
#include "tools/drag_handler.h"
#include "tools/scrubbing.h"
#include "waste/decorations.h"
#include "waste/dustbin.h"
#include "waste/waste.h"

namespace tidy {

void registerAllClasses(Registry& r) {
  registerEngineClasses(r);
  r.add<PreLoader>("PreLoader");
  r.add<ModeSelection>("ModeSelection");
  r.add<SelectLevel>("SelectLevel");
  r.add<CameraSize>("CameraSize");
  r.add<LockBadge>("LockBadge");
  r.add<HomePage>("HomePage");
  r.add<Pause>("Pause");
  r.add<TouchBlocker>("TouchBlocker");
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
