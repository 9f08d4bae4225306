#include "app/window_module.h"

#include <dlfcn.h>

#include <cstdio>

#include "app/session.h"
#include "app/window_entry.h"

namespace tidy {

namespace {

// The module sits beside the program.
std::filesystem::path modulePath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(".") : self.parent_path()) / kWindowModuleFile;
}

// Null with the reason in `error`. The module stays loaded for the rest of
// the run: its code may be on the stack until main returns.
void* entry(const char* name, std::string& error) {
  static void* module = nullptr;
  if (!module) {
    std::filesystem::path path = modulePath();
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* why = dlerror();
      error = "the window front end " + path.string() + " cannot be loaded (" + (why ? why : "no reason given") + ")";
      return nullptr;
    }
  }
  void* fn = dlsym(module, name);
  if (!fn) error = std::string("the window front end has no ") + name;
  return fn;
}

}  // namespace

int runWindow(const Options& options) {
  fewerAllocatorArenas();
  std::string error;
  auto* run = reinterpret_cast<RunWindowFn*>(entry(kRunWindowEntry, error));
  if (!run) {
    std::fprintf(stderr, "tidyup: cannot open a window: %s (try --headless)\n", error.c_str());
    return 2;
  }
  return run(options);
}

bool saveHeadlessScreenshot(Game& game, const std::filesystem::path& file, std::string& error) {
  auto* save = reinterpret_cast<ScreenshotFn*>(entry(kScreenshotEntry, error));
  return save && save(game, file, error);
}

}  // namespace tidy
