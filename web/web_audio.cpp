/*
 * Forwards the engine's sound calls to the page's JavaScript, which does the playing. The only
 * state kept here is the clip folder and two separate reasons for silence, which are combined into
 * one pause signal.
 */
#include "web/web_audio.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// The sound side of web/glue.js. Sources are numbers of the engine's; they
// fit a double exactly.
EM_JS(void, tidy_audio_play, (double source, const char* file, float volume, int loop),
      { Module.tidy.audio.play(source, UTF8ToString(file), volume, loop); });
EM_JS(void, tidy_audio_stop, (double source), { Module.tidy.audio.stop(source); });
EM_JS(void, tidy_audio_volume, (double source, float volume), { Module.tidy.audio.volume(source, volume); });
EM_JS(void, tidy_audio_master, (float volume), { Module.tidy.audio.master(volume); });
EM_JS(void, tidy_audio_pause, (int paused), { Module.tidy.audio.pause(paused); });

namespace tidy {

void WebAudio::play(std::uint64_t source, const std::string& clip, float volume, bool loop) {
  // The path is a temporary that lasts only for this call, so the JavaScript side gets it already
  // decoded into a string of its own.
  tidy_audio_play(static_cast<double>(source), (assetsDir_ / clip).c_str(), volume, loop);
}

void WebAudio::stop(std::uint64_t source) { tidy_audio_stop(static_cast<double>(source)); }

void WebAudio::setVolume(std::uint64_t source, float volume) {
  tidy_audio_volume(static_cast<double>(source), volume);
}

void WebAudio::setMasterVolume(float volume) { tidy_audio_master(volume); }

void WebAudio::setMasterPause(bool paused) {
  masterPaused_ = paused;
  applyPause();
}

void WebAudio::setBackground(bool background) {
  background_ = background;
  applyPause();
}

// Both flags are kept so that ending one pause cannot cancel the other: if the game paused itself
// and the page is then hidden and shown, the result is still paused.
void WebAudio::applyPause() { tidy_audio_pause(masterPaused_ || background_); }

}  // namespace tidy
