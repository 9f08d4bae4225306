#pragma once
#include <string>
#include <string_view>

#include "app/options.h"

namespace tidy {

// The fastest the page plays: a whole game run in about a minute.
inline constexpr int kFastestPageSpeed = 64;

// What the page's address asks for.
struct PageOptions {
  Options game;
  // Game time per real time. Above 1 the page runs several short frames per
  // animation frame, as a headless run steps without waiting, so a bot run
  // can be watched (or tested) quickly.
  int speed = 1;
};

// The page's options from its address's query string ("?autoplay=all").
// Only a bot run (by its known names: all, bathroom, kitchen, room) and a
// speed (1 to kFastestPageSpeed) are read: the address is anyone's to write,
// so nothing in it names a file, a scene or a preference. Anything else it
// asks for is said in `complaint`.
PageOptions pageOptions(std::string_view query, std::string& complaint);

}  // namespace tidy
