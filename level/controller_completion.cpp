// How a room ends: the fixture choice's completion check that the guide
// starts on each arrival after a fixture, and the end of the room.
#include "audio/sound_control.h"
#include "level/use_cleaning_items.h"
#include "platform/game.h"
#include "tools/entries.h"

namespace tidy {

Routine UseCleaningItems::CleanBathroom() {
  co_await tidy::wait(1.5f);
  switch (mode()) {
    case 1:
      if (selectAnyOneCounter != 3) break;
      setShown(bathRoomComplete, true);
      playEffect(game(), 13);
      game().log("...........Clean BathRoom........................", selectAnyOneCounter);
      break;
    case 2:
      if (selectAnyOneCounter != 3) break;
      setShown(freezBtn, true);  // on to the fridge
      game().log("Sink ..................... Gas ............... MicroWave Cleaned");
      break;
    case 3:
      game().loadScene("Home");
      game().log("..................Cleaned Room.........................");
      break;
    default:
      break;
  }
}

}  // namespace tidy
