#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tidy {

// The longest --max-seconds: any more would not fit the clock's ticks.
inline constexpr double kLongestRunSeconds = 1e12;

// The command line: the contract tests and tools rely on.
struct Options {
  bool headless = false;
  int fps = 60;
  std::string logFile;
  std::string dataDir;
  std::string assetsDir;
  std::vector<std::pair<std::string, std::string>> prefs;  // --pref KEY=VALUE, in order
  std::optional<double> maxSeconds;
  std::string screenshot;
  std::string autoplay;  // "", "all", "bathroom", "kitchen", "room"
  bool fullscreen = false;
  std::string startScene = "Splash";
  bool describeClasses = false;
};

}  // namespace tidy
