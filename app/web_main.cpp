// The page's run loop: the session's frames in the browser's canvas, one or
// more per animation frame. The query string picks a bot run as --autoplay
// does (?autoplay=all, or bathroom, kitchen, room) and a game speed
// (?speed=16).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/page_options.h"
#include "app/session.h"
#include "web/page.h"

EM_JS(void, tidy_restore_prefs, (const char* dir), { Module.tidy.restorePrefs(UTF8ToString(dir)); });

namespace tidy {
namespace {

// Where the packed assets and the preferences live in the page's file system.
constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";
// Faster than real time the game steps as a headless run does, in frames no
// longer than a 60th of a second, so the bot taps and rubs as it does there.
constexpr Ticks kFastStep = kTicksPerSecond / 60;

struct Run {
  std::unique_ptr<Session> session;
  std::unique_ptr<Page> page;
  int speed = 1;
  bool held = false;
  bool botDone = false;  // the bot's run is over and reported
  bool over = false;     // the game quit: no more frames
};
Run run;

// A bot run that ends leaves the page playing: the child's turn, at real
// speed. A page cannot close itself, so only the game's own quit stops it.
void afterFrame() {
  Game& game = run.session->game();
  if (game.quitRequested()) {
    run.over = true;
    game.prefs().flush();
    if (!run.botDone) run.session->finish();
  } else if (!run.botDone && run.session->player() && run.session->over()) {
    run.botDone = true;
    run.speed = 1;
    run.session->finish();
  }
}

// `ticks` of game time in `frames` frames, the bot's finger before each, as
// in the other run loops. A hold asked for during one (from the page's
// JavaScript, by what the game just did) stops the rest.
void play(Ticks ticks, int frames) {
  const bool held = run.held;
  Ticks done = 0;
  for (int i = 0; i < frames && !run.over && run.held == held; ++i) {
    Ticks slice = (ticks - done) / (frames - i);
    done += slice;
    if (!run.botDone && !run.page->inBackground()) run.session->playerTurn();
    run.page->step(slice);
    afterFrame();
  }
}

int fastFrames(Ticks ticks) { return static_cast<int>(std::max<Ticks>(1, (ticks + kFastStep - 1) / kFastStep)); }

EM_BOOL animationFrame(double milliseconds, void*) {
  if (run.held || run.page->inBackground()) return !run.over;
  Ticks ticks = run.page->elapsed(milliseconds) * run.speed;
  play(ticks, run.speed > 1 ? fastFrames(ticks) : 1);
  if (!run.held) run.page->draw();
  return !run.over;
}

}  // namespace
}  // namespace tidy

// For the browser test and for looking closely: hold the game still (no
// frames, no drawing: the canvas keeps its last picture), step it by a
// stretch of game time while held and draw it (0: only draw), and read its
// clock.
extern "C" {
EMSCRIPTEN_KEEPALIVE void tidy_hold(int held) {
  using namespace tidy;
  if (!run.page || run.held == (held != 0)) return;
  run.held = held != 0;
  if (!run.held) run.page->restartClock();
}
EMSCRIPTEN_KEEPALIVE void tidy_advance(double seconds) {
  using namespace tidy;
  if (!run.page || !run.held || run.page->inBackground() || !(seconds >= 0)) return;
  Ticks ticks = secondsToTicks(std::min(seconds, 3600.0));
  if (ticks > 0) play(ticks, fastFrames(ticks));
  run.page->draw();
}
EMSCRIPTEN_KEEPALIVE double tidy_game_seconds() {
  using namespace tidy;
  return run.session ? ticksToSeconds(run.session->game().clock().now()) : 0;
}
}

int main() {
  using namespace tidy;
  tidy_restore_prefs(kData);
  std::string complaint;
  PageOptions page = pageOptions(emscripten_run_script_string("location.search"), complaint);
  if (!complaint.empty()) std::fprintf(stderr, "tidyup: %s\n", complaint.c_str());
  Options& options = page.game;
  options.assetsDir = kAssets;
  options.dataDir = kData;
  options.logFile = "/dev/stdout";  // the browser's console, line by line
  run.speed = page.speed;
  run.session = std::make_unique<Session>(options);
  // The page first, so the screen size is known before any behaviour runs.
  run.page = std::make_unique<Page>(run.session->game());
  if (!run.session->start()) return 2;
  emscripten_request_animation_frame_loop(animationFrame, nullptr);
  return 0;
}
