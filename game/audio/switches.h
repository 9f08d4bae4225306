#pragma once
// What the music and effects switches share: reading a switch (an absent
// key becomes on) and storing it with its "On"/"Off" label, and showing the
// result on a button picture.
#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/components.h"
#include "platform/prefs.h"
#include "platform/scene_object.h"

namespace tidy {

// The switches survive relaunches: "sound" is the music, "sound1" the
// effects.
inline constexpr int kSwitchOn = 4;
inline constexpr int kSwitchOff = 5;

struct SwitchKeys {
  const char* value;  // kSwitchOn or kSwitchOff
  const char* label;  // "On" or "Off", written with every write of value
};
inline constexpr SwitchKeys kMusicSwitch{"sound", "soundImag"};
inline constexpr SwitchKeys kEffectsSwitch{"sound1", "soundImag1"};

// The stored value; an absent key is stored as on first.
inline int readSwitch(Preferences& prefs, SwitchKeys keys) {
  if (prefs.getInt(keys.value) == 0) prefs.setInt(keys.value, kSwitchOn);
  return prefs.getInt(keys.value);
}

inline void storeSwitch(Preferences& prefs, SwitchKeys keys, bool on) {
  prefs.setString(keys.label, on ? "On" : "Off");
  prefs.setInt(keys.value, on ? kSwitchOn : kSwitchOff);
}

inline void showPicture(Image* image, const Sprite& sprite) {
  if (image && image->object().alive()) image->sprite = sprite;
}

// A persistent object must not hold references into the scenes it outlives.
inline bool sameTree(const Behaviour& self, const Behaviour* other) {
  if (!other) return true;
  const SceneObject* a = &self.object();
  const SceneObject* b = &other->object();
  while (a->parent()) a = a->parent();
  while (b->parent()) b = b->parent();
  return a == b;
}

}  // namespace tidy
