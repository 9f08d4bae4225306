#pragma once
#include "platform/behaviour.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace tidy {

enum class Room;
class TotalHealth;
class UseCleaningItems;

// One offered fixture of the bathroom's and the kitchen's fixture choice.
// A press on it opens that fixture's first step; each fixture is chosen once.
// The bathroom basin waits for one more press, on its water button
// (`ButtonClick`), before its first step begins.
class SelectAnyOne : public Behaviour {
 public:
  bool isSelectAnyOne = true;   // not chosen yet
  int indexForSelectedOne = 0;  // the fixture number, 1 to 3

 private:
  UseCleaningItems* clean = nullptr;
  TotalHealth* totalHealth = nullptr;

 public:
  bool isBtn = true;      // the basin's arrow may still be shown
  SceneObject* waterFlow = nullptr;  // the basin's water picture, hidden by the water button

  static void describe(ClassBuilder<SelectAnyOne>& c) {
    c.field("isSelectAnyOne", &SelectAnyOne::isSelectAnyOne)
        .field("indexForSelectedOne", &SelectAnyOne::indexForSelectedOne).required()
        .field("isBtn", &SelectAnyOne::isBtn)
        .field("waterFlow", &SelectAnyOne::waterFlow)
        .ignored("isOffTap", "a tap flag that nothing reads")
        .op("ButtonClick", &SelectAnyOne::ButtonClick);
  }
  void validate(SceneCheck& check) const override;

  // Created: every object of the scene exists; look the single instances up.
  void onCreated() override;
  // The choice: opens this fixture's first step while the choice is open.
  void onPointerDown(const PointerEvent& e) override;

  // The basin's water button.
  void ButtonClick();

  // Timed sequences, started by the press (and the water button) on this item.
  Routine BasinDelay(int unused);
  Routine ImageDelay();
  Routine BathTubDelay();
  Routine SinkDelay();
  Routine ButtonClickWait();

 private:
  Room room() const;
  // The chosen fixture's first step shows its hint and star.
  void showFirstHint();

  bool waterOpened_ = false;  // the water button has started the basin
};

}  // namespace tidy
