#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "tests/support/test_game.h"

namespace tidy {
class UseCleaningItems;
}

namespace tidy::test {

// A skeleton of the level scene: every object the level controller and the
// level classes index, so that a test states only what it is about. Built
// as JSON; change fields and add objects, then load `text()`.
//
// Layout (paths):
//   /Sound                  the effect player (SoundControl1), real clips
//   /Timer                  TimerClass, with its three panel animators
//   /Total                  TotalHealth on its own Slider, maximum 1
//   /Guide                  travel2, standing still (walking false)
//   /Level                  UseCleaningItems
//   /Level/Anim/a<k>        anim[k], k 0..34          (Animator)
//   /Level/Liquid/q<k>      liquidAnim[k], k 0..13    (Animator)
//   /Level/Stars/s<k>       stars[k], k 0..31         (Animator)
//   /Level/Items/i<k>       i[k], k 0..34, hidden, far off screen
//   /Level/Btn/b<k>         btn[k], k 0..38, hidden
//   /Level/Sol/d<k>         displaySolutions[k], k 0..7, each with child "hl"
//   /Level/Surfaces/w<k>    brushCleanerItems[k], k 0..25: Check (step 99,
//                           never armed), Health4Glass, OverlapArea, Slider
//                           (maximum 1), AudioSource, child "dirt" (Image)
//   /Level/Marks/liq<k>     liq[k], k 0..3, hidden templates with an Image
//   /Level/Views/v<k>       selectedItemsView[k], k 0..3
//   /Level/Choices/c<k>     selectingItems[k], k 0..3, with child "hl"
//   /Level/DecoSel/f<k>     decorationSelectedItems[k], k 0..11, with child "hl"
//   /Level/Gas/gas<k>       gasItems[k], k 0..7
//   /Level/Drag             dragImage, a DragHandler (armed for step 1)
//   /Level/BrushTool, /Level/GasClean, /Level/GasTool, /Level/MicroLiquid,
//   /Level/MicroHenky       the other tool handles (DragHandler)
//   /Level/Light            lightImage, a hidden sparkle template
//   /Level/Canvas           InCanvas; /Level/Clock clockPanel;
//   /Level/HelpImage        with children hint0..hint2
//   and one plain object per other controller field, named after it.
class LevelFixture {
 public:
  using Json = nlohmann::json;
  LevelFixture();

  // The object at a path, as built so far.
  Json& object(std::string_view path);
  // The component of a type on that object (added when missing).
  Json& component(std::string_view path, std::string_view type);
  Json& controller() { return component("/Level", "UseCleaningItems"); }
  // Adds an object under the object at `parentPath` ("" for the root).
  Json& add(Json object, std::string_view parentPath = "");

  std::string text() const;

 private:
  Json scene_;
};

// The level fixture loaded as "WashRoom" in a headless game at 50 frames
// per second, so that every frame runs exactly one physics step. The mode
// is stored first and the help panel counts as seen; the first frame has
// run when the constructor returns.
class LevelGame {
 public:
  static constexpr int kFps = 50;
  explicit LevelGame(int mode, const std::function<void(LevelFixture&)>& setup = {});

  TestGame t;
  Game& game() { return t.game(); }
  UseCleaningItems& clean() { return *clean_; }
  SceneObject& at(std::string_view path) { return t.at(path); }
  bool shown(std::string_view path) { return t.at(path).activeSelf(); }
  // How often effect clip `clip` has been asked for so far.
  int clipCount(int clip);

 private:
  UseCleaningItems* clean_ = nullptr;
};

}  // namespace tidy::test
