/*
 * Builds a complete game inside a test, and runs shell commands for tests that need the real
 * program. The constructor fills the registry, moves preferences to memory and starts capturing
 * the log. Scenes are loaded after that, and their problems become non-fatal failures, so the test
 * body carries on.
 */
#include "tests/support/test_game.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "game/register.h"

namespace tidy::test {

namespace {
// Returns the same registry so that registration can happen in the initializer list, before Game
// is constructed from it. An empty `extra` is skipped because calling an empty std::function
// throws.
Registry& withClasses(Registry& r, const std::function<void(Registry&)>& extra) {
  registerAllClasses(r);
  if (extra) extra(r);
  return r;
}
}  // namespace

std::string assetsDir() { return TIDYUP_ASSETS_DIR; }

Outcome runTidyup(const std::string& args, const std::string& environment) {
  return runCommand(environment + (environment.empty() ? "" : " ") + TIDYUP_BINARY + " " + args);
}

std::string sharedLibrariesOf(const std::string& file) { return runCommand("ldd " + file).output; }

Outcome runCommand(const std::string& command) {
  const std::string cmd = command + " 2>&1";
  Outcome r{-1, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int status = ::pclose(p);
  // -1 stands both for a command that could not be started and for a shell ended by a signal,
  // since only a normal exit has a code.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::filesystem::path freshTempDir(const std::string& tag) {
  static std::atomic<int> counter{0};
  // The process id separates parallel test runs and the counter separates calls within one, as in
  // tidyup-data-4321-0. A leftover folder under a reused id is removed first.
  auto dir = std::filesystem::temp_directory_path() /
             ("tidyup-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TestGame::TestGame(int fps, const std::function<void(Registry&)>& extra)
    : game_(withClasses(registry_, extra), assetsDir()), headless_(game_, fps) {
  game_.prefs().openInMemory();
  game_.diagnostics().setQuiet(true);
  // Text and time are appended together, so an index means the same log line in both vectors;
  // logTimes depends on it.
  game_.logger().attach([this](double t, std::string_view text) {
    lines_.emplace_back(text);
    times_.push_back(t);
  });
}

TestGame::~TestGame() {
  if (!dataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void TestGame::load(const std::string& json, const std::string& name) {
  auto err = game_.loadSceneFromJson(name, json, name + ".json");
  if (err)
    for (auto& p : err->problems) ADD_FAILURE() << p;
}

void TestGame::loadAsset(const std::string& name) {
  auto err = game_.loadSceneNow(name);
  if (err)
    for (auto& p : err->problems) ADD_FAILURE() << p;
}

SceneObject& TestGame::at(std::string_view path) {
  SceneObject* o = game_.findPath(path);
  if (!o) {
    ADD_FAILURE() << "no object " << path;
    static SceneObject* none = nullptr;
    return *none;
  }
  return *o;
}

std::filesystem::path TestGame::useDataDir() {
  if (dataDir_.empty()) dataDir_ = freshTempDir("data");
  game_.prefs().open(dataDir_);
  return dataDir_;
}

std::vector<double> TestGame::logTimes(const std::string& text) const {
  std::vector<double> out;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i] == text) out.push_back(times_[i]);
  return out;
}

int TestGame::logCount(const std::string& text) const { return static_cast<int>(logTimes(text).size()); }

}  // namespace tidy::test
