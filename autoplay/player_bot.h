#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game.h"

namespace tidy {

class Button;
class OverlapArea;
class UseCleaningItems;
class travel2;

// Where a bot run is headed: one room, entered directly with its mode
// stored, or the whole game from the splash through the screens' buttons.
enum class AutoplayRun { All, Bathroom, Kitchen, Room };
std::optional<AutoplayRun> autoplayRun(std::string_view name);
// The mode a room run stores before it enters the level; 0 for All.
int autoplayMode(AutoplayRun run);

// A player bot that plays like a child with one finger. After every frame it
// looks at what is on screen and what is armed, and gives the finger's input
// for the next frame: it closes open panels, takes the tool the level offers
// (the hinted one first), rubs the item where it covers the most dirt until
// all is clean, taps the liquid targets, waste, dustbins, decorations and
// fixtures, and tries buttons it has not pressed when nothing else is to be
// done (a tap twice, once it is back). A tool with nothing left to clean or
// pour on is left alone. It never changes the game's state itself.
//
// It stops when its goal is reached, or when nothing it does has changed
// anything for kStuckSeconds of game time; then report() says where it is.
class PlayerBot {
 public:
  static constexpr double kStuckSeconds = 30;

  // How this child likes to play.
  struct Likes {
    // The fixtures of a choice it takes first, by the names of their
    // objects, in this order; the others after, as the level lists them.
    std::vector<std::string> choices;
  };

  PlayerBot(Game& game, AutoplayRun run, Likes likes = {});

  // After a frame: the finger's input for the next one.
  void think(std::vector<InputEvent>& out);

  bool reached() const { return reached_; }
  bool stuck() const { return stuck_; }
  bool finished() const { return reached_ || stuck_; }
  // How the run ended, or where it stands.
  std::string report() const;

  // The level's steps in the order they came, with the game time of each.
  struct StepChange {
    double time;
    int step;
  };
  const std::vector<StepChange>& steps() const { return steps_; }

 private:
  // What the finger is doing across frames.
  enum class Gesture { None, Tap, Hold };

  bool look();
  void observe();
  bool goalReached() const;
  void watchProgress();
  std::uint64_t signature() const;

  void decide(std::vector<InputEvent>& out);
  void hold(std::vector<InputEvent>& out);
  void tap(SceneObject& target, std::vector<InputEvent>& out, const std::string& what);
  void press(SceneObject& tool, std::vector<InputEvent>& out);
  void lift(std::vector<InputEvent>& out);

  // What is on screen.
  SceneObject* panelButton(const SceneObject** panel);
  SceneObject* armedTool(bool hintedOnly) const;
  bool hinted(const SceneObject& tool) const;
  SceneObject* heldItem() const;
  std::vector<SceneObject*> dirtySurfaces() const;
  std::vector<SceneObject*> rubSpot(const OverlapArea& item, const std::vector<SceneObject*>& dirty);
  SceneObject* readyTarget() const;
  SceneObject* wasteToPick() const;
  SceneObject* dustbinToFill() const;
  SceneObject* decorationToPick() const;
  SceneObject* choiceToTake() const;
  SceneObject* untriedButton() const;
  bool busy() const;
  bool watching();
  bool reachable(const SceneObject& o) const;
  int mode() const;
  double now() const;

  Game& game_;
  AutoplayRun run_;
  Likes likes_;
  std::vector<const SceneObject*> roots_;  // the roots last seen: new ones are a new screen
  std::uint64_t sceneLoads_ = 0;           // the scene last seen
  std::vector<SceneObject*> shown_;        // every object shown, in scene order, as of this frame
  UseCleaningItems* level_ = nullptr;
  travel2* guide_ = nullptr;
  bool wasInRoomLevel_ = false;  // the room's level was played (its end is the home screen)

  Gesture gesture_ = Gesture::None;
  Vec2 finger_;
  bool fingerDown_ = false;
  int holdStep_ = 0;
  std::string heldTool_;
  std::set<std::string> fruitless_;
  std::set<const SceneObject*> targetsSeen_;  // liquid targets shown since the step began  // tools that had nothing to pour on, since the last step or tap
  Vec2 rubAt_;  // the middle of the circles the item makes
  double lastThink_ = -1;
  double watched_ = 0;  // real seconds looked at the screen: a full-screen card stops game time

  double idleSince_ = -1;  // since when only unhinted tools were left to take
  double busySince_ = -1;  // since when the guide or the clock has been busy
  // Panels a button was pressed on, and when: a closing panel is given time
  // to go before it is pressed again.
  std::map<const SceneObject*, double> panelsPressed_;
  // When each open panel was first seen: it is let open before a press.
  std::map<const SceneObject*, double> panelsSeen_;
  std::set<std::string> tried_;  // buttons pressed since the last progress

  std::uint64_t lastSignature_ = 0;
  double lastProgress_ = 0;
  bool reached_ = false;
  bool stuck_ = false;
  std::string lastAction_ = "nothing yet";
  std::string saw_;  // what the last look found, for the report
  std::vector<StepChange> steps_;
};

}  // namespace tidy
