#pragma once
#include <cstdio>
#include <memory>

#include "app/options.h"
#include "platform/game.h"
#include "platform/registry.h"

namespace tidy {

// A game set up from the command line: classes registered, preferences open,
// --pref applied, the log file attached, the first scene loaded.
class Session {
 public:
  explicit Session(const Options& options);
  ~Session();
  // False (with the reason printed) when the first scene cannot be loaded.
  bool start();
  Game& game() { return *game_; }
  const Options& options() const { return options_; }
  // Game time has reached --max-seconds.
  bool outOfTime() const;

 private:
  Options options_;
  Registry registry_;
  std::unique_ptr<Game> game_;
  std::FILE* logFile_ = nullptr;
};

int runHeadless(const Options& options);
int runWindow(const Options& options);

}  // namespace tidy
