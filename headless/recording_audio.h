#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace tidy {

// Plays nothing and remembers what played lately, so tests can ask what
// sounded. A long run plays thousands of clips (every brushing step is one):
// once kKept are held the older half is let go, so memory stays flat.
class RecordingAudio : public AudioDevice {
 public:
  struct Played {
    std::uint64_t source;
    std::string clip;
    float volume;
    bool loop;
    bool audible;  // volume and master volume above 0, master not paused
  };
  void play(std::uint64_t source, const std::string& clip, float volume, bool loop) override {
    remember(played, {source, clip, volume, loop, volume > 0 && masterVolume > 0 && !masterPaused});
  }
  void stop(std::uint64_t source) override { remember(stopped, source); }
  void setVolume(std::uint64_t, float) override {}
  void setMasterVolume(float v) override { masterVolume = v; }
  void setMasterPause(bool p) override { masterPaused = p; }

  static constexpr size_t kKept = 2048;
  std::vector<Played> played;  // oldest first
  std::vector<std::uint64_t> stopped;  // sources, in the order they were stopped
  float masterVolume = 1;
  bool masterPaused = false;

 private:
  template <class T>
  static void remember(std::vector<T>& list, T item) {
    if (list.size() >= kKept) list.erase(list.begin(), list.begin() + kKept / 2);
    list.push_back(std::move(item));
  }
};

}  // namespace tidy
