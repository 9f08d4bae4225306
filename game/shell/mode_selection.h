#pragma once
#include <vector>

#include "platform/behaviour.h"
#include "platform/components.h"

namespace tidy {

// The mode screen: three room buttons, opened as earlier rooms are finished.
// "index" holds both the chosen mode and the unlock level.
class ModeSelection : public Behaviour {
 public:
  std::vector<Button*> btn;       // by mode number, entries 0 to 3
  std::vector<SceneObject*> img;  // unlock marks, entries 0 to 3

  static void describe(ClassBuilder<ModeSelection>& c) {
    c.field("btn", &ModeSelection::btn)
        .field("img", &ModeSelection::img)
        .op("ModeSelecting", &ModeSelection::ModeSelecting)
        .op("LockModes", &ModeSelection::LockModes)
        .op("Home", &ModeSelection::Home);
  }
  void validate(SceneCheck& check) const override;

  void onFirstRun() override;

  // Bound to the room buttons with i = 1, 2, 3.
  void ModeSelecting(int i);
  void LockModes();
  void Home();
};

// The level page: a copy of the template for the current "index".
class SelectLevel : public Behaviour {
 public:
  std::vector<SceneObject*> modeSelecting;

  static void describe(ClassBuilder<SelectLevel>& c) {
    c.field("modeSelecting", &SelectLevel::modeSelecting).op("ModeSelecting", &SelectLevel::ModeSelecting);
  }

  void onFirstRun() override;
  void ModeSelecting(int index);
};

}  // namespace tidy
