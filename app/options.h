#pragma once
#include <cstdint>
#include <charconv>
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
  int windowWidth = 0, windowHeight = 0;  // --window WxH; 0 × 0: the default size
  std::string startScene = "Splash";
  bool checkInstall = true;  // every scene at launch; a relaunch in one process skips it
  long monkeyEvents = 0;  // --monkey N: random play for N events
  std::uint64_t monkeySeed = 1;
  bool describeClasses = false;
};

// "2400x1080" as width and height; nothing for text that is not WxH with
// each side from 160 to 16384 pixels.
inline std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
  constexpr int kSmallest = 160, kLargest = 16384;
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  int w = 0, h = 0;
  const char* end = text.data() + text.size();
  auto [wEnd, wErr] = std::from_chars(text.data(), text.data() + x, w);
  auto [hEnd, hErr] = std::from_chars(text.data() + x + 1, end, h);
  if (wErr != std::errc() || hErr != std::errc() || wEnd != text.data() + x || hEnd != end) return std::nullopt;
  if (w < kSmallest || h < kSmallest || w > kLargest || h > kLargest) return std::nullopt;
  return std::pair(w, h);
}

}  // namespace tidy
