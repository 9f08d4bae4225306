#pragma once
#include <cstdint>
#include <string>

#include "app/options.h"

namespace tidy {

class Game;
class Pause;
class UseCleaningItems;

// What must hold after every frame of any play: the step is one the room's
// script has, the level's counters are not negative, no timed sequence
// outlives its owner, time runs at its own pace unless the pause menu or an
// ad is up, and the live sequences stay bounded. The scene's pause menu and
// level are looked up once per scene load.
class Invariants {
 public:
  // Live timed sequences beyond this are a leak: the level's watchers start
  // a few every frame and each lives well under a second.
  static constexpr size_t kMostLiveSequences = 2000;
  // "" or what broke.
  std::string broken(Game& game);

 private:
  std::uint64_t seenLoads_ = ~std::uint64_t{0};
  Pause* pause_ = nullptr;
  UseCleaningItems* level_ = nullptr;
};

// The monkey: random taps, drags, long presses, back-key presses, rapid
// navigation and trips to the background on whatever screen is up, for
// `--monkey N` events from `--seed S`. After every frame it checks what must
// always hold; a quit is a relaunch. Returns "" or what broke, with the seed
// and the event.
std::string runMonkeyEvents(const Options& options, std::string& summary);

// The command-line run: 0 when every invariant held, 1 with what broke.
int runMonkey(const Options& options);

}  // namespace tidy
