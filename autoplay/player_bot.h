#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/screen.h"
#include "platform/game.h"

namespace tidy {

// Where a bot run is headed: one room, entered directly with its mode
// stored, or the whole game from the splash through the screens' buttons.
enum class AutoplayRun { All, Bathroom, Kitchen, Room };
std::optional<AutoplayRun> autoplayRun(std::string_view name);
// The mode a room run stores before it enters the level; 0 for All.
int autoplayMode(AutoplayRun run);

// A player bot that plays like a child with one finger, by sight. After
// every frame it looks at what is drawn and gives the finger's input for the
// next one. It closes panels with the button that carries on, takes what a
// ring, a glow, a star or an arrow points at, rubs a held brush over dirt
// whose bar is not full, and taps the targets the markers show. A press
// tells it what it touched: when something comes under the finger it has
// taken a tool and keeps holding it, otherwise the press was a tap.
//
// Where nothing drawn shows where to act, it waits as a child would, then
// tries what answers a touch in turn; each such moment is kept and said at
// the end ("no cue at step N for S s"). It stops at its goal, or when
// nothing it does changes the screen for kStuckSeconds of game time.
//
// It reads no game behaviour: the step and counters of its messages come
// from the progress line the game offers through the engine.
class PlayerBot {
 public:
  static constexpr double kStuckSeconds = 30;
  // How long a child waits with nothing to go by before trying things.
  static constexpr double kPatience = 4;

  // How this child likes to play.
  struct Likes {
    // The pictures of the choices it takes first, in this order (a fixture
    // choice's frame holds its fixture's picture beneath it); the others
    // after, as they are drawn.
    std::vector<std::string> choices;
  };

  PlayerBot(Game& game, AutoplayRun run, Likes likes = {});

  // After a frame: the finger's input for the next one, in canvas units.
  void think(std::vector<InputEvent>& out);

  bool reached() const { return reached_; }
  bool stuck() const { return stuck_; }
  bool finished() const { return reached_ || stuck_; }
  // How the run ended, or where it stands, with the moments without a cue.
  std::string report() const;

  // What led each act: the cue, at the step the game's progress line gave.
  struct Act {
    double time;
    int step;
    std::string cue;   // "ring", "arrow", "star", "glow", "hand", "bar", "panel button", ... or "none"
    std::string what;  // what the finger did, and where
  };
  const std::vector<Act>& acts() const { return acts_; }
  // A stretch with nothing drawn to go by.
  struct Uncued {
    int step;
    double from, seconds;
  };
  const std::vector<Uncued>& uncued() const { return uncued_; }
  // What it sees now, a line per drawn thing: to read where a run stopped.
  std::string sight() const;

 private:
  // A thing on screen that shows where to act.
  struct Cue {
    std::string_view kind;
    Vec2 spot;                     // where it points
    const Drawn* mark = nullptr;   // the marker itself
    SceneObject* target = nullptr;  // what answers a touch there; null for dirt
  };
  struct Dirt {
    const Drawn* picture;
    const Drawn* bar;
  };
  enum class Gesture { None, Probe, Tap, Hold };

  void watchGoal();
  void watchProgress();
  void decide(std::vector<InputEvent>& out);
  bool closePanel(std::vector<InputEvent>& out);
  void hold(std::vector<InputEvent>& out);
  void touch(Vec2 at, const std::string& cue, const std::string& what, std::vector<InputEvent>& out);
  void lift(std::vector<InputEvent>& out);
  void letGo(const std::string& why, std::vector<InputEvent>& out);
  void moveFinger(Vec2 goal, std::vector<InputEvent>& out);
  void endUncued();

  const std::vector<Cue>& cues() const;
  std::optional<Cue> cueOf(const Drawn& d) const;
  const std::vector<Dirt>& dirt() const;
  const Dirt* dirtAt(const std::vector<Dirt>& all, Vec2 p) const;
  const std::vector<const Drawn*>& panels() const;
  // What a drawn picture is to the bot: a marker, a button that leads on, ...
  std::uint32_t sortOf(const Drawn& d) const {
    return d.pictureId < sorts_.size() && sorts_[d.pictureId] ? sorts_[d.pictureId] : firstSortOf(d);
  }
  std::uint32_t firstSortOf(const Drawn& d) const;
  bool inPanel(const SceneObject& o) const;
  const Drawn* heldItem() const;
  bool tried(Vec2 spot) const;
  size_t touches(Vec2 spot) const;
  std::uint64_t cueSet() const;
  std::string where() const;
  int step() const { return game_.progress().step; }
  double now() const;

  Game& game_;
  Screen screen_;
  AutoplayRun run_;
  Likes likes_;
  std::uint64_t sceneLoads_ = 0;
  double sceneSince_ = 0;  // watched_ time: a card may stop game time as the scene comes
  bool wasInLevel_ = false;

  Gesture gesture_ = Gesture::None;
  Vec2 finger_;
  bool fingerDown_ = false;
  std::string touchCue_, touchWhat_;
  bool touchDraggable_ = false;  // what the finger pressed on answers a drag
  double lastThink_ = -1;
  double lastLook_ = -1;    // watched_ time of the last look
  std::uint64_t looks_ = 0;
  mutable std::uint64_t dirtLook_ = ~0ull;  // the look dirt_ was found in
  mutable std::vector<Dirt> dirt_;
  mutable std::uint64_t cuesLook_ = ~0ull;
  mutable const SceneObject* cuesHeld_ = nullptr;
  mutable std::vector<Cue> cues_;
  mutable std::uint64_t panelsLook_ = ~0ull;
  mutable std::vector<const Drawn*> panels_;
  mutable std::vector<std::uint32_t> sorts_;  // by picture id
  // Kept between looks for their memory.
  std::vector<Cue> found_;
  std::vector<Dirt> holdDirt_;
  std::vector<const SceneObject*> cued_;
  std::vector<Vec2> spots_;
  std::vector<int> sure_;
  std::vector<float> cosOf_, sinOf_;
  std::vector<size_t> under_, bestUnder_;
  std::string rubbed_;
  double lastLookAt_ = -1;  // game time of the last look
  double liftedAt_ = 0;  // watched_ time of the last tap's release

  // Holding: the thing under the finger and what rubbing it does.
  const SceneObject* held_ = nullptr;
  double holdSince_ = 0;
  double lastGrowth_ = 0;  // the last time a bar grew under it
  bool grewOnce_ = false;   // it filled a bar: it is a brush
  std::set<unsigned> grewOn_;  // the pictures of the dirt it cleaned, by id
  Vec2 rubAt_;
  std::set<const SceneObject*> rubbedInVain_;  // dirt whose bar this hold did not fill
  std::map<const SceneObject*, std::pair<float, double>> rubbing_;  // dirt → its fill and when it last grew

  // Spots touched, with the markers that were up then.
  struct Tried {
    Vec2 spot;
    std::uint64_t cueSet;
    double time;
  };
  std::vector<Tried> triedSpots_;
  std::uint64_t cueSet_ = 0;
  // Panels by when they were first seen and last pressed, in watched_ time.
  std::map<const SceneObject*, double> panelsSeen_, panelsPressed_;
  double watched_ = 0;  // real seconds looked at the screen: a full-screen card stops game time

  double idleSince_ = -1;  // since when nothing drawn showed where to act
  double lastTry_ = -1;
  int idleStep_ = 0;
  bool openUncued_ = false;  // the last of uncued_ still lasts

  std::vector<Act> acts_;
  std::vector<Uncued> uncued_;
  std::uint64_t lastSignature_ = 0;
  double lastProgress_ = 0;
  bool reached_ = false;
  bool stuck_ = false;
  std::string lastAction_ = "nothing yet";
  std::string saw_ = "nothing yet";
};

}  // namespace tidy
