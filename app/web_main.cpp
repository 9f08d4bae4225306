// The page's run loop: the session's frames in the browser's canvas, one per
// animation frame. The query string picks a bot run as --autoplay does:
// ?autoplay=all (or bathroom, kitchen, room).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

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

struct Run {
  std::unique_ptr<Session> session;
  std::unique_ptr<Page> page;
};
Run run;

EM_BOOL animationFrame(double milliseconds, void*) {
  if (!run.page->inBackground()) run.session->playerTurn();
  run.page->frame(milliseconds);
  if (!run.session->over()) return EM_TRUE;
  run.session->game().prefs().flush();
  run.session->finish();
  return EM_FALSE;
}

}  // namespace
}  // namespace tidy

int main() {
  using namespace tidy;
  tidy_restore_prefs(kData);
  std::string complaint;
  Options options = pageOptions(emscripten_run_script_string("location.search"), complaint);
  if (!complaint.empty()) std::fprintf(stderr, "tidyup: %s\n", complaint.c_str());
  options.assetsDir = kAssets;
  options.dataDir = kData;
  options.logFile = "/dev/stdout";  // the browser's console, line by line
  run.session = std::make_unique<Session>(options);
  // The page first, so the screen size is known before any behaviour runs.
  run.page = std::make_unique<Page>(run.session->game());
  if (!run.session->start()) return 2;
  emscripten_request_animation_frame_loop(animationFrame, nullptr);
  return 0;
}
