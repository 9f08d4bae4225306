// The headless run loop: the session's frames on the fixed-step front end.
#include <cstdio>

#include "app/session.h"
#include "app/window_module.h"
#include "headless/headless.h"

namespace tidy {

int runHeadless(const Options& options) {
  Session session(options);
  if (!session.start()) return 2;
  Headless headless(session.game(), options.fps);
  while (!session.over()) {
    session.playerTurn();
    headless.step();
  }
  int status = session.finish();
  std::string error;
  if (!options.screenshot.empty() && !saveHeadlessScreenshot(session.game(), options.screenshot, error)) {
    std::fprintf(stderr, "tidyup: cannot save the screenshot %s: %s\n", options.screenshot.c_str(), error.c_str());
    status = 1;
  }
  return status;
}

}  // namespace tidy
