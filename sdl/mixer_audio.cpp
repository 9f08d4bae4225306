#include "sdl/mixer_audio.h"

#include <algorithm>

#include "platform/assets.h"

namespace tidy {

namespace {
// The rate every sound of the game is made at: a clip plays as it was
// loaded, not resampled on loading (the music loop's took 50 ms of the
// launch's first frame).
constexpr int kSampleRate = 22050;
constexpr int kChunkSamples = 512;  // 23 ms from a tap to its sound
constexpr int kFirstChannels = 32;  // grows when every channel is busy

int mixerVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::filesystem::path assetsDir, Diagnostics& diagnostics,
                                             std::string& whyNot) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
    // Audio stays initialised until SDL quits: quitting it here waits for
    // SDL's device-watching thread to wake, up to 100 ms before the first
    // frame of a machine without sound.
    whyNot = Mix_GetError();
    return nullptr;
  }
  return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(assetsDir), diagnostics));
}

MixerAudio::MixerAudio(std::filesystem::path assetsDir, Diagnostics& diagnostics)
    : assetsDir_(std::move(assetsDir)), diagnostics_(diagnostics) {
  owners_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
}

MixerAudio::~MixerAudio() {
  // Chunks may be freed only once no channel plays them.
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::play(std::uint64_t source, const std::string& clip, float volume, bool loop) {
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  // The same one-shot clip that another source has just started (three
  // surfaces finishing in one physics step each ring their chime): a copy in
  // step would only add up to a louder chime, so the first one plays alone.
  if (!loop) {
    const Uint32 now = SDL_GetTicks();
    auto [last, first] = lastStarts_.try_emplace(clip, LastStart{now, source});
    if (!first && last->second.source != source && now - last->second.at < kInStepMs) return;
    last->second = {now, source};
  }
  int ch = claimChannel(source);
  Mix_HaltChannel(ch);
  Mix_Volume(ch, mixerVolume(volume));
  if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return;
  // Playing un-pauses a channel; a paused game stays silent.
  if (masterPaused_ || background_) Mix_Pause(ch);
}

void MixerAudio::stop(std::uint64_t source) {
  if (int ch = channelOf(source); ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudio::setVolume(std::uint64_t source, float volume) {
  if (int ch = channelOf(source); ch >= 0) Mix_Volume(ch, mixerVolume(volume));
}

void MixerAudio::setMasterVolume(float volume) { Mix_MasterVolume(mixerVolume(volume)); }

void MixerAudio::setMasterPause(bool paused) {
  masterPaused_ = paused;
  applyPause();
}

void MixerAudio::setBackground(bool background) {
  background_ = background;
  applyPause();
}

void MixerAudio::applyPause() {
  if (masterPaused_ || background_) Mix_Pause(-1);
  else Mix_Resume(-1);
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second.get();
  SdlPtr<Mix_Chunk> loaded(Mix_LoadWAV((assetsDir_ / clip).c_str()));
  if (!loaded) diagnostics_.warn("sound \"" + clip + "\" cannot be played: " + Mix_GetError());
  else if (std::string problem = wavProblem(assetsDir_ / clip); !problem.empty())
    diagnostics_.warn("sound \"" + clip + "\" " + problem + "; it plays cut short");
  return chunks_.emplace(clip, std::move(loaded)).first->second.get();
}

int MixerAudio::channelOf(std::uint64_t source) const {
  auto it = channels_.find(source);
  return it == channels_.end() ? -1 : it->second;
}

int MixerAudio::claimChannel(std::uint64_t source) {
  if (int ch = channelOf(source); ch >= 0) return ch;
  // A channel that no source owns, or whose source has finished playing.
  int free = -1;
  for (size_t i = 0; i < owners_.size() && free < 0; ++i)
    if (owners_[i] == 0 || !Mix_Playing(static_cast<int>(i))) free = static_cast<int>(i);
  if (free < 0) {
    free = static_cast<int>(owners_.size());
    owners_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(owners_.size()) * 2)), 0);
  }
  if (std::uint64_t previous = owners_[static_cast<size_t>(free)]) channels_.erase(previous);
  owners_[static_cast<size_t>(free)] = source;
  channels_[source] = free;
  return free;
}

}  // namespace tidy
