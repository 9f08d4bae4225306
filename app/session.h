#pragma once
#include <cstdio>
#include <functional>
#include <memory>

#include "app/options.h"
#include "platform/game.h"
#include "platform/registry.h"

namespace tidy {

class PlayerBot;

// A game set up from the command line: classes registered, preferences open,
// --pref applied, the log file attached, the first scene loaded.
class Session {
 public:
  explicit Session(const Options& options);
  ~Session();
  // False (with the reason printed) when the first scene cannot be loaded.
  bool start();
  // Every scene the game can load, in every room: false, with the problems
  // printed, when the install is damaged. start() runs it unless
  // Options::checkInstall is off.
  bool checkInstall();
  Game& game() { return *game_; }
  const Options& options() const { return options_; }
  // Game time has reached --max-seconds, or has stood still (paused) for
  // that long in real time.
  bool outOfTime() const;

  // The player bot of --autoplay, attached by start(); null without one.
  PlayerBot* player() { return player_.get(); }
  // Before each frame, in either front end: the bot's finger for that frame.
  // It joins the game's input directly, or through `finger` when a front end
  // gives one (a window puts it where a touch enters).
  void playerTurn();
  void setFinger(std::function<void(const InputEvent&)> finger) { finger_ = std::move(finger); }
  // The run is over: the game quit, --max-seconds passed, or the bot is done.
  bool over() const;
  // How the run ends: 0, or 1 when the bot did not reach its goal or met a
  // moment where nothing drawn showed where to act (said on standard output
  // either way).
  int finish();

 private:
  bool standingStill() const;

  Options options_;
  Registry registry_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<PlayerBot> player_;
  std::function<void(const InputEvent&)> finger_;
  std::FILE* logFile_ = nullptr;
};

int runHeadless(const Options& options);
// In the program: loads the window module and runs the game there
// (app/window_module.h).
int runWindow(const Options& options);
// In the window module: the window run loop itself.
int runInWindow(const Options& options);
// First thing in a program that opens a window, before any thread: its art
// is made on many threads, and glibc gives a thread that allocates while
// others do an arena of its own, which keeps what that thread freed. A first
// launch held some 40 MB more for the rest of its run; four arenas make the
// art as fast.
void fewerAllocatorArenas();
// --describe-classes: prints every class's field table as JSON; 0.
int printClassTables(const Options& options);

}  // namespace tidy
