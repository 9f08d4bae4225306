#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace tidy {

// Plays nothing and remembers everything, so tests can ask what sounded.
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
    played.push_back({source, clip, volume, loop, volume > 0 && masterVolume > 0 && !masterPaused});
  }
  void stop(std::uint64_t source) override { stopped.push_back(source); }
  void setVolume(std::uint64_t, float) override {}
  void setMasterVolume(float v) override { masterVolume = v; }
  void setMasterPause(bool p) override { masterPaused = p; }

  std::vector<Played> played;
  std::vector<std::uint64_t> stopped;  // sources, in the order they were stopped
  float masterVolume = 1;
  bool masterPaused = false;
};

}  // namespace tidy
