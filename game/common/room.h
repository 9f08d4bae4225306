#pragma once
// The room a level plays. The mode screen stores its number under "index"
// before it loads the level, and the level's objects read it to choose the
// room's script. The same number is the mode screen's unlock level, which
// the room-complete panel raises by one.
#include "platform/game.h"

namespace tidy {

enum class Room {
  None = 0,  // 0 at launch, and any number but 1 to 3: every room's rows pass it by
  Bathroom = 1,
  Kitchen = 2,
  Room = 3,
};

// The stored number itself, for the mode screen's unlock level.
inline int storedMode(Game& game) { return game.prefs().getInt("index"); }
inline void storeMode(Game& game, int mode) { game.prefs().setInt("index", mode); }

// The room the stored number names.
inline Room storedRoom(Game& game) {
  const int mode = storedMode(game);
  return mode >= 1 && mode <= 3 ? static_cast<Room>(mode) : Room::None;
}

}  // namespace tidy
