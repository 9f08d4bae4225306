#pragma once
#include <cstdint>
#include <string>

#include "app/options.h"

namespace tidy {

// The monkey: random taps, drags, long presses, back-key presses, rapid
// navigation and trips to the background on whatever screen is up, for
// `--monkey N` events from `--seed S`. After every frame it checks what must
// always hold; a quit is a relaunch. Returns "" or what broke, with the seed
// and the event.
std::string runMonkeyEvents(const Options& options, std::string& summary);

// The command-line run: 0 when every invariant held, 1 with what broke.
int runMonkey(const Options& options);

}  // namespace tidy
