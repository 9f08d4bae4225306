#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "headless/headless.h"
#include "platform/game.h"
#include "platform/registry.h"

namespace tidy::test {

// A headless game for tests: every class registered, preferences in memory
// (or in a fresh temporary folder), the log captured line by line.
class TestGame {
 public:
  // `extra` registers test-only classes beside the game's.
  explicit TestGame(int fps = 60, const std::function<void(Registry&)>& extra = {});
  ~TestGame();

  Game& game() { return game_; }
  Headless& headless() { return headless_; }

  // Loads a scene from inline JSON; fails the test with the problems if any.
  void load(const std::string& json, const std::string& name = "Test");
  // Loads a scene file from the game's assets.
  void loadAsset(const std::string& name);
  SceneObject& at(std::string_view path);
  template <class T>
  T& get(std::string_view path) {
    T* t = at(path).get<T>();
    if (!t) ADD_FAILURE() << path << " has no such behaviour";
    return *t;
  }

  void step(int frames = 1) { headless_.steps(frames); }
  void run(double seconds) { headless_.run(seconds); }
  void tap(std::string_view path) { EXPECT_TRUE(headless_.tap(path)) << path << " is not tappable"; }

  // Preferences saved in a temporary folder that lives as long as this game.
  std::filesystem::path useDataDir();

  const std::vector<std::string>& logLines() const { return lines_; }
  std::vector<double> logTimes(const std::string& text) const;
  int logCount(const std::string& text) const;

 private:
  Registry registry_;
  Game game_;
  Headless headless_;
  std::vector<std::string> lines_;
  std::vector<double> times_;
  std::filesystem::path dataDir_;
};

std::filesystem::path freshTempDir(const std::string& tag);

// Runs the real tidyup binary with these arguments; its exit code and what it
// printed (stdout and stderr together).
struct Outcome {
  int exitCode;
  std::string output;
};
// `environment` goes before the command ("env -u DISPLAY").
Outcome runTidyup(const std::string& args, const std::string& environment = "");
// Any shell command, the same way.
Outcome runCommand(const std::string& command);
// What `ldd` lists for a program or module: the libraries it maps at load.
std::string sharedLibrariesOf(const std::string& file);
std::string assetsDir();

}  // namespace tidy::test
