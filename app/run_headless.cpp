// The headless run loop: the session's frames on the fixed-step front end.
#include "app/session.h"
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
  return session.finish();
}

}  // namespace tidy
