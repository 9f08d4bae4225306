/*
 * Turns the command line into one Options and hands it to a single run, whose result becomes the
 * exit status. Most options are bound to fields of that struct and filled while CLI11 parses; the
 * window size and the preferences land in locals first and are split afterwards. The check
 * functions are CLI11 validators: an empty string accepts the text, anything else is the error
 * shown. A refused text ends the program at the parse, so the code after it relies on what the
 * checks let through.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "app/monkey.h"
#include "app/session.h"

namespace {

// A --pref value that reads as an integer must fit one: a number too big for
// a setting is refused, never stored as text or as another number.
std::string checkPref(const std::string& s) {
  auto eq = s.find('=');
  if (eq == std::string::npos || eq == 0) return "expected KEY=VALUE";
  std::string_view value(s.data() + eq + 1, s.size() - eq - 1);
  std::string_view digits = value.starts_with('-') ? value.substr(1) : value;
  bool integral = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  int n = 0;
  // The range is tried on the value with its sign: -2147483648 fits, though its digits alone would
  // not. Text such as "12a" or a lone minus is not integral and passes.
  if (integral && std::from_chars(value.data(), value.data() + value.size(), n).ec != std::errc())
    return std::string(value) + " is out of range for an integer setting (-2147483648 to 2147483647)";
  return {};
}

std::string checkSeconds(const std::string& s) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so the end tests refuse "5s" and empty
  // text; isfinite refuses "inf" and "nan", which strtod does read.
  if (end == s.c_str() || *end != '\0' || !std::isfinite(v) || v < 0 || v > tidy::kLongestRunSeconds)
    return "expected seconds from 0 to " + std::to_string(static_cast<long long>(tidy::kLongestRunSeconds));
  return {};
}

std::string checkSceneName(const std::string& s) {
  return tidy::isSceneName(s) ? std::string()
                              : "a scene is named by its name (letters, digits, '_' or '-'), not by a path";
}

}  // namespace

int main(int argc, char** argv) {
  tidy::Options o;
  CLI::App app{"TidyUp: a house-cleaning game for young children"};
  app.add_flag("--headless", o.headless, "No window and no audio device: the headless front end");
  app.add_option("--fps", o.fps, "Fixed frames per second for headless runs")->check(CLI::Range(1, 1000));
  app.add_option("--log", o.logFile, "Write the game log to FILE, one '<seconds>\\t<text>' line per entry");
  app.add_option("--data-dir", o.dataDir, "Where preferences live (default: the per-user folder)");
  app.add_option("--assets", o.assetsDir, "The assets folder (default: the one this build was made from)");
  std::vector<std::string> prefs;
  app.add_option("--pref", prefs, "Set a preference before the first frame (KEY=VALUE, repeatable)")
      ->check(checkPref);
  app.add_option("--max-seconds", o.maxSeconds, "Stop after this much game time")->check(checkSeconds);
  app.add_option("--screenshot", o.screenshot, "Save the last drawn frame as PNG when the run ends");
  app.add_option("--autoplay", o.autoplay, "The player bot plays: all, bathroom, kitchen or room")
      ->check(CLI::IsMember({"all", "bathroom", "kitchen", "room"}));
  app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  std::string window;
  app.add_option("--window", window, "Open the window at this size in pixels, WxH (1280x720, 2400x1080 ...)")
      ->check([](const std::string& s) {
        return tidy::parseWindowSize(s) ? std::string() : std::string("expected WxH, each from 160 to 16384");
      });
  app.add_option("--scene", o.startScene, "Start at this scene instead of the splash")->check(checkSceneName);
  auto* monkey = app.add_option("--monkey", o.monkeyEvents, "Random play for N events, checking what must always hold")
                     ->check(CLI::Range(1L, 1000000000L));
  monkey->needs(app.get_option("--headless"));
  app.add_option("--seed", o.monkeySeed, "The monkey's seed")->needs(monkey);
  app.add_flag("--describe-classes", o.describeClasses,
               "Print every class's field table as JSON (fields, operations, keys accepted and ignored)");
  CLI11_PARSE(app, argc, argv);
  // Without --window the text is empty and parses to nothing, so both sides stay 0, the default
  // size.
  if (auto size = tidy::parseWindowSize(window)) std::tie(o.windowWidth, o.windowHeight) = *size;
  for (const std::string& p : prefs) {
    // Split at the first '=', which checkPref has made sure of: "a=b=c" sets a to "b=c".
    auto eq = p.find('=');
    o.prefs.emplace_back(p.substr(0, eq), p.substr(eq + 1));
  }
  // A given count is at least 1, so 0 means no monkey was asked for.
  if (o.monkeyEvents) return tidy::runMonkey(o);
  if (o.describeClasses) return tidy::printClassTables(o);
  return o.headless ? tidy::runHeadless(o) : tidy::runWindow(o);
}
