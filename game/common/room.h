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

inline constexpr const char* kModeKey = "index";

// The room a stored number names.
constexpr Room roomOf(int mode) { return mode >= 1 && mode <= 3 ? static_cast<Room>(mode) : Room::None; }

// Each room's script runs from step 1 to its last step: the entries its
// step tables and its controller's arrays are indexed by.
constexpr int lastStep(Room room) {
  switch (room) {
    case Room::Bathroom: return 31;
    case Room::Kitchen: return 34;
    case Room::Room: return 30;
    case Room::None: break;
  }
  return 0;
}

// The stored number itself, for the mode screen's unlock level.
inline int storedMode(Game& game) { return game.prefs().getInt(kModeKey); }
inline void storeMode(Game& game, int mode) { game.prefs().setInt(kModeKey, mode); }

inline Room storedRoom(Game& game) { return roomOf(storedMode(game)); }

}  // namespace tidy
