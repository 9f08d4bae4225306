#pragma once
#include <initializer_list>
#include <vector>

#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/registry.h"

namespace tidy {

// The home screen: play, quit with a confirmation, and the shop and help
// panels. A panel opens with "ExitPanel" 1 on its animator and closes with
// 2, and is deactivated 0.4 s after it starts closing. The particles hide
// while a panel is open.
class HomePage : public Behaviour {
 public:
  SceneObject* exitPanel = nullptr;
  SceneObject* shopPanel = nullptr;
  SceneObject* helpPanel = nullptr;
  std::vector<Animator*> anim;           // [0] exit panel, [1] shop panel, [2] help panel
  std::vector<SceneObject*> particles;   // 0 to 2
  int indexSet = 1;                      // not read

  static void describe(ClassBuilder<HomePage>& c) {
    c.field("exitPanel", &HomePage::exitPanel)
        .field("shopPanel", &HomePage::shopPanel)
        .field("helpPanel", &HomePage::helpPanel)
        .field("anim", &HomePage::anim)
        .field("particles", &HomePage::particles)
        .field("indexSet", &HomePage::indexSet)
        .ignored("particle", "the particles that hide with a panel are in particles")
        .op("Play", &HomePage::Play)
        .onButton()
        .op("Exit", &HomePage::Exit)
        .op("ExitPanel", &HomePage::ExitPanel)
        .op("No", &HomePage::No)
        .onButton("exitPanel")
        .op("ShopPanel", &HomePage::ShopPanel)
        .op("ShopPanelExit", &HomePage::ShopPanelExit)
        .onButton("shopPanel")
        .op("HelpPanel", &HomePage::HelpPanel)
        .op("HelpPageClose", &HomePage::HelpPageClose)
        .onButton("helpPanel")
        .op("MoreGames", &HomePage::MoreGames);
  }
  void validate(SceneCheck& check) const override;

  // First run: on the first visit of this installation the help page opens
  // by itself.
  void onFirstRun() override;

  // Buttons.
  void Play();
  void Exit();
  void ExitPanel();
  void No();
  void ShopPanel();
  void ShopPanelExit();
  void HelpPanel();
  void HelpPageClose();
  void MoreGames();

  // Timed sequences, each started by its panel's close.
  Routine waitForNo();
  Routine ShopPanelExitWait();
  Routine waitForHelp();

 private:
  void openPanel(SceneObject* panel, int animIndex, std::initializer_list<int> hide);
  void closePanel(int animIndex, Routine after);
  void setParticles(std::initializer_list<int> which, bool active);

  RoutineId closing_[3];  // by panel, the close that is waiting to deactivate it
};

}  // namespace tidy
