#pragma once
#include <cstdint>
#include <string>

namespace tidy {

// The sound output a front end provides. Sources are numbered by the engine;
// clip paths are relative to the assets folder.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void play(std::uint64_t source, const std::string& clip, float volume, bool loop) = 0;
  virtual void stop(std::uint64_t source) = 0;
  virtual void setVolume(std::uint64_t source, float volume) = 0;
  virtual void setMasterVolume(float volume) = 0;
  virtual void setMasterPause(bool paused) = 0;
};

// No sound device: every call is accepted and nothing sounds. The game
// starts with it until a front end gives it a real device or a recorder.
class SilentAudio : public AudioDevice {
 public:
  void play(std::uint64_t, const std::string&, float, bool) override {}
  void stop(std::uint64_t) override {}
  void setVolume(std::uint64_t, float) override {}
  void setMasterVolume(float) override {}
  void setMasterPause(bool) override {}
};

}  // namespace tidy
