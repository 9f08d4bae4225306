// The window run loop: the session's frames in the SDL window, with its
// mixer for sound.
#include <cstdio>
#include <cstdlib>

#include "app/session.h"
#include "platform/sanitizers.h"
#include "sdl/mixer_audio.h"
#include "sdl/system_browser.h"
#include "sdl/window.h"

namespace tidy {

namespace {

// Closing the audio device waits on its thread (some 60 ms), the renderer
// and the exit handlers of the window's hundred libraries take more: a
// child who quits waits for none of it. What lasts is written first: the
// preferences, the art being made for the disk cache, every stream. A leak
// check needs the whole teardown: sanitizer builds keep it.
void endNow(Session& session, Window& window, int status) {
  session.game().prefs().flush();
  window.finishArtWork();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

int runInWindow(const Options& options) {
  Session session(options);
  Game& game = session.game();
  // The window first, so the screen size is known before any behaviour runs.
  std::string error;
  std::unique_ptr<Window> window =
      Window::open(game, options.fullscreen, error, options.windowWidth, options.windowHeight);
  if (!window) {
    std::fprintf(stderr, "tidyup: cannot open a window: %s (try --headless)\n", error.c_str());
    return 2;
  }
  std::string whyNot;
  std::unique_ptr<MixerAudio> audio = MixerAudio::open(game.assetsDir(), game.diagnostics(), whyNot);
  if (audio) game.setAudio(audio.get());
  else game.diagnostics().warn("no sound device (" + whyNot + "); playing silently");
  window->setAudio(audio.get());
  SystemBrowser browser;
  game.setBrowser(&browser);
  // However the run ends, the game lets go of the device and the browser before they close.
  struct Detach {
    Game& game;
    ~Detach() {
      game.setAudio(nullptr);
      game.setBrowser(nullptr);
    }
  } detach{game};
  if (!session.start()) return 2;
  session.setFinger([&window](const InputEvent& e) { window->touch(e); });

  // With --autoplay the bot's finger enters as a touch does, so it plays
  // visibly and only where the picture and the input mapping agree.
  while (!session.over()) {
    if (!window->inBackground()) session.playerTurn();
    if (!window->frame()) break;
  }

  int status = session.finish();
  if (!options.screenshot.empty() && !window->saveScreenshot(options.screenshot, error)) {
    std::fprintf(stderr, "tidyup: cannot save the screenshot %s: %s\n", options.screenshot.c_str(), error.c_str());
    status = 1;
  }
  if (!kAddressSanitizer) endNow(session, *window, status);
  return status;
}

}  // namespace tidy

// Fontconfig (reached through librsvg's text layout) keeps its caches until
// the process ends; leak checks in sanitizer builds are told so here.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
