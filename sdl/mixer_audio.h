#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"
#include "sdl/sdl_handles.h"

namespace tidy {

// Sound through SDL2_mixer: each source plays on a mixer channel of its own,
// so playing a source again replaces only what that source was playing.
// Clips are loaded once and kept.
class MixerAudio : public AudioDevice {
 public:
  // Opens the audio device; null, with the reason in `whyNot`, when there is
  // none (a server without a sound card). The game then runs silent.
  static std::unique_ptr<MixerAudio> open(std::filesystem::path assetsDir, Diagnostics& diagnostics,
                                          std::string& whyNot);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void play(std::uint64_t source, const std::string& clip, float volume, bool loop) override;
  void stop(std::uint64_t source) override;
  void setVolume(std::uint64_t source, float volume) override;
  void setMasterVolume(float volume) override;
  void setMasterPause(bool paused) override;

  // The app went to the background or came back. Independent of the game's
  // own master pause: sound resumes only when neither holds it.
  void setBackground(bool background);

 private:
  MixerAudio(std::filesystem::path assetsDir, Diagnostics& diagnostics);
  Mix_Chunk* chunk(const std::string& clip);
  int channelOf(std::uint64_t source) const;  // -1: none
  int claimChannel(std::uint64_t source);
  void applyPause();

  std::filesystem::path assetsDir_;
  Diagnostics& diagnostics_;
  std::map<std::string, SdlPtr<Mix_Chunk>> chunks_;  // null: the clip could not be loaded
  std::unordered_map<std::uint64_t, int> channels_;   // source → channel
  std::vector<std::uint64_t> owners_;                 // channel → source, 0 for none
  bool masterPaused_ = false;
  bool background_ = false;
  struct LastStart {
    Uint32 at;  // SDL ticks
    std::uint64_t source;
  };
  static constexpr Uint32 kInStepMs = 30;
  std::map<std::string, LastStart> lastStarts_;  // by one-shot clip
};

}  // namespace tidy
