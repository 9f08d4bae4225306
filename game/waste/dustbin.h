#pragma once
#include <vector>

#include "platform/behaviour.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace tidy {

class SoundControl1;
class UseCleaningItems;
class Waste;
class travel2;

// Where picked litter goes. A tap throws in the piece in the hand: its
// picture shows in the next slot of `InDustBin` and the next piece may be
// picked. The sixth piece of the first lot moves the level to step 7 and
// calls the guide; the third of the room's curtains calls it again.
class Dustbin : public Behaviour {
 public:
  bool isDustBin = false;  // a picked piece waits to be thrown in here
  int dustIndex = 0;       // that piece's `index`
  // Pieces thrown in. The first lot's end sets it to 16, so that the
  // curtains count 17, 18, 19 into their own slots.
  int count = 0;

 private:
  UseCleaningItems* clean = nullptr;
  Waste* waste = nullptr;      // not used
  travel2* travel = nullptr;   // not used: the guide call goes through the controller
  SoundControl1* sound = nullptr;  // not used: effects go through playEffect

 public:
  static void describe(ClassBuilder<Dustbin>& c) {
    c.field("isDustBin", &Dustbin::isDustBin)
        .field("dustIndex", &Dustbin::dustIndex)
        .field("count", &Dustbin::count)
        .ignored("dustBinItems", "the thrown pieces show in the controller's InDustBin instead");
  }
  void validate(SceneCheck& check) const override;

  // Created: every object of the scene exists; look the single instances up.
  void onCreated() override;
  // The throw.
  void onPointerDown(const PointerEvent& e) override;

  // After each throw: the highlight goes out, then the end of a lot.
  Routine Wait4Dustbin();
};

}  // namespace tidy
