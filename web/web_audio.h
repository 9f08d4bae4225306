#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/audio.h"

namespace tidy {

// Sound through the page's WebAudio context: each source plays one clip at a
// time, as on a mixer channel of its own. Clips are decoded once, on first
// use, from the packed assets. The browser lets sound start only after the
// first touch, click or key (web/glue.js says what happens before it).
class WebAudio : public AudioDevice {
 public:
  explicit WebAudio(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

  void play(std::uint64_t source, const std::string& clip, float volume, bool loop) override;
  void stop(std::uint64_t source) override;
  void setVolume(std::uint64_t source, float volume) override;
  void setMasterVolume(float volume) override;
  void setMasterPause(bool paused) override;

  // The page was hidden or shown again; sound resumes only when neither this
  // nor the game's own master pause holds it.
  void setBackground(bool background);

 private:
  void applyPause();

  std::filesystem::path assetsDir_;
  bool masterPaused_ = false;
  bool background_ = false;
};

}  // namespace tidy
