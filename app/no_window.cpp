#include <cstdio>

#include "app/session.h"

namespace tidy {

// Builds without SDL have only the headless front end.
int runWindow(const Options&) {
  std::fprintf(stderr, "tidyup: this build has no window; run with --headless\n");
  return 2;
}

}  // namespace tidy
