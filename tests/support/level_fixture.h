#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_game.h"

namespace tidy {
class Animator;
class TimerClass;
class TotalHealth;
class UseCleaningItems;
class travel2;
}  // namespace tidy

namespace tidy::test {

// The path of an effect clip's file, as the recorder keeps it.
std::string clipPath(int clip);

// How the level skeleton is built and started. The defaults give a level
// that stands still, at 50 frames per second so that every frame runs
// exactly one physics step: the guide does not walk, nothing is armed but
// the main tool for step 1, and the first frame has run.
struct LevelOptions {
  int fps = 50;
  bool helpSeen = true;      // the first-visit help panel counts as seen
  bool firstFrame = true;    // the constructor runs the first frame
  bool guideWalks = false;   // the guide walks in from the first frame
  int wasteCount = 0;        // entries of `waste`
  bool liquidMarks = false;  // liquidAdd starts with 15 marks, else empty
  int surfaces = 26;         // entries of `brushCleanerItems`
  // Leaves one indexed entry unset (its path null), for the scene check:
  // {"btn", 38}.
  std::string nullField;
  int nullEntry = -1;

  // The level as a visit starts it, at 60 frames per second: the guide walks
  // in from the first frame, which the test runs itself, and fifteen liquid
  // marks stand ready.
  static LevelOptions visit();
};

// A skeleton of the level scene: every object the level controller and the
// level classes index, so that a test states only what it is about. Built
// as JSON; change fields and add objects, then load `text()`.
//
// Layout (paths):
//   /Sound                  the effect player (SoundControl1), real clips
//   /Timer                  TimerClass: child "text" (Text), panels "retry"
//                           and "again" (hidden) and "pause" (Animators)
//   /Total                  TotalHealth on its own Slider, maximum 1
//   /Guide                  travel2, with hidden children stage1..stage9
//   /Level                  UseCleaningItems
//   /Level/Anim/a<k>        anim[k], k 0..34          (Animator)
//   /Level/Liquid/q<k>      liquidAnim[k], k 0..13    (Animator)
//   /Level/Stars/s<k>       stars[k], k 0..31         (Animator)
//   /Level/Waste/waste<k>   waste[k], as many as asked (Animator)
//   /Level/Items/i<k>       i[k], k 0..34, hidden, far off screen
//   /Level/Btn/b<k>         btn[k], k 0..38, hidden pictures, each a DownLiquid
//   /Level/Sol/d<k>         displaySolutions[k], k 0..7, each with child "hl"
//   /Level/Surfaces/w<k>    brushCleanerItems[k], k 0..25: Check (step 99,
//                           never armed), Health4Glass, OverlapArea, Slider
//                           (maximum 1), AudioSource, child "dirt" (Image)
//   /Level/Marks/liq<k>     liq[k], k 0..3, hidden templates with an Image
//   /Level/Added/add<k>     liquidAdd[k], k 0..14, when asked (Image)
//   /Level/Views/v<k>       selectedItemsView[k], k 0..3
//   /Level/Choices/c<k>     selectingItems[k], k 0..3, with child "hl";
//                           SelectAnyOne numbered k
//   /Level/DecoSel/f<k>     decorationSelectedItems[k], k 0..11, with child "hl"
//   /Level/PlaceTargets/t<k> hidden DownLiquid targets placing f<k>
//   /Level/StepTools        hidden, a DragHandler for every step 1..34
//   /Level/Gas/gas<k>       gasItems[k], k 0..7
//   /Level/Drag             dragImage, a DragHandler (armed for step 1)
//   /Level/BrushTool, /Level/StarTool, /Level/GasClean, /Level/GasTool,
//   /Level/MicroLiquid, /Level/MicroHenky   the other tool handles
//   /Level/Light            lightImage, a hidden sparkle template
//   /Level/Help, /Level/Charater            the help panel's and the
//                           guide's Animators
//   /Level/BtnMusic, /Level/BtnSound        the switch buttons
//   /Level/HelpImage        with children hint0..hint2
//   and one hidden object per other controller field, named after it
//   (/Level/InCanvas, /Level/clockPanel, /Level/bathRoomComplete, ...).
class LevelFixture {
 public:
  using Json = nlohmann::json;
  explicit LevelFixture(const LevelOptions& options = {});

  // The object at a path, as built so far.
  Json& object(std::string_view path);
  // The component of a type on that object (added when missing).
  Json& component(std::string_view path, std::string_view type);
  Json& controller() { return component("/Level", "UseCleaningItems"); }
  // Adds an object under the object at `parentPath` ("" for the root).
  Json& add(Json object, std::string_view parentPath = "");

  // Liquid targets "/T1".."/Tn" in rows of five, each tinting its own grey
  // picture blue and numbered l 1..n unless `numbers` says otherwise, and
  // the spot "/Pour" that every press moves; the level waits at `step`.
  void liquidTargets(int count, int step, const std::vector<int>& numbers = {});
  static std::string target(int k) { return "/T" + std::to_string(k); }

  // The path an indexed controller field holds at entry k.
  std::string entryPath(const std::string& field, int k) const;

  std::string text() const;

  // Objects a test has shown from the start, shown once the level is loaded:
  // the launch check wants what a step shows later to start hidden.
  std::vector<std::string> shownOnLoad;

 private:
  Json scene_;
};

// The level fixture loaded as "WashRoom" in a headless game. The mode is
// stored first, both sound switches are on and, unless asked otherwise, the
// help panel counts as seen and the first frame has run when the
// constructor returns.
class LevelGame {
 public:
  using Setup = std::function<void(LevelFixture&)>;
  explicit LevelGame(int mode, const Setup& setup = {}) : LevelGame(mode, LevelOptions{}, setup) {}
  LevelGame(int mode, const LevelOptions& options, const Setup& setup = {});

  TestGame t;
  Game& game() { return t.game(); }
  Headless& headless() { return t.headless(); }
  UseCleaningItems& clean() { return *clean_; }
  travel2& guide() { return *guide_; }
  TimerClass& timer() { return *timer_; }
  TotalHealth& total() { return *total_; }
  SceneObject& at(std::string_view path) { return t.at(path); }
  bool shown(std::string_view path) { return t.at(path).activeSelf(); }

  // Whole frames in that many seconds at this game's rate.
  int frames(double seconds) const { return static_cast<int>(seconds * fps_ + 0.5); }
  // Taps the object and runs the frame that takes the press; returns the
  // game time after it.
  double press(std::string_view path);
  // Runs frames until liquid targets take presses again (at most 10 s).
  void untilReArmed();
  // Holds the guide back, so that only the arrivals a test makes happen.
  void stopGuide();

  // Entry k of an indexed controller field, and an integer parameter of the
  // Animator there or at a path.
  SceneObject& entry(const std::string& field, int k) { return at(scene_.entryPath(field, k)); }
  int param(const std::string& field, int k, const std::string& name);
  int param(std::string_view path, const std::string& name);
  // The step a tool handle is armed for, the seconds left on the countdown
  // and the total bar's maximum.
  int armedAt(std::string_view path);
  float countdown();
  float barMaximum();

  // How often effect clip `clip` has been asked for so far.
  int clipCount(int clip);
  // The effect clips played since the last call.
  std::vector<std::string> clips();

 private:
  int fps_;
  LevelFixture scene_;
  UseCleaningItems* clean_ = nullptr;
  travel2* guide_ = nullptr;
  TimerClass* timer_ = nullptr;
  TotalHealth* total_ = nullptr;
  size_t clipsSeen_ = 0;
};

}  // namespace tidy::test
