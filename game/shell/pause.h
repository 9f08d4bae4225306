#pragma once
#include "platform/behaviour.h"
#include "platform/registry.h"

namespace tidy {

// The level's pause menu. The back key (or a pause button) freezes game
// time and shows the overlay; pressing back again hides it and resumes.
// Every way out sets the time scale back to 1 before its scene load.
class Pause : public Behaviour {
 public:
  bool pause = false;                      // not read
  SceneObject* canvas = nullptr;           // the overlay
  bool pauseWin = false;                   // the pause window has been shown
  SceneObject* pauseWindowManu = nullptr;  // the pause window, if the scene sets one

  static void describe(ClassBuilder<Pause>& c) {
    c.field("pause", &Pause::pause)
        .field("canvas", &Pause::canvas)
        .field("pauseWin", &Pause::pauseWin)
        .field("pauseWindowManu", &Pause::pauseWindowManu)
        .op("OnPause", &Pause::OnPause)
        .op("PauseWindow", &Pause::PauseWindow)
        .op("QuitHomePage", &Pause::QuitHomePage)
        .op("LevelPage", &Pause::LevelPage)
        .op("Restart", &Pause::Restart);
  }
  void validate(SceneCheck& check) const override;

  void onFirstRun() override;
  // Every frame, paused or not: the back key is read at time scale 0 too.
  void onUpdate() override;

  void OnPause();
  void PauseWindow();

  // Buttons on the overlay.
  void QuitHomePage();
  void LevelPage();
  void Restart();
};

}  // namespace tidy
