#include "app/session.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <cstdio>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/checked_install.h"
#include "autoplay/player_bot.h"
#include "game/common/room.h"
#include "game/register.h"
#include "platform/offline_ads.h"
#include "platform/parallel.h"
#include "platform/user_cache.h"

#ifndef TIDYUP_ASSETS_DIR
#define TIDYUP_ASSETS_DIR "assets"
#endif

namespace tidy {

Session::Session(const Options& options) : options_(options) {
  registerAllClasses(registry_);
  std::filesystem::path assets = options.assetsDir.empty() ? TIDYUP_ASSETS_DIR : options.assetsDir;
  game_ = std::make_unique<Game>(registry_, assets);
}

Session::~Session() {
  if (game_) game_->prefs().flush();
  game_.reset();
  if (logFile_) std::fclose(logFile_);
}

bool Session::start() {
  Game& g = *game_;
  std::filesystem::path dataDir = options_.dataDir.empty() ? Preferences::defaultDir() : std::filesystem::path(options_.dataDir);
  g.prefs().open(dataDir);
  // Ads: the data folder's ads.json over the shipped one. A headless run has
  // nobody to press close, so its cards close themselves.
  g.ads().setConfig(loadAdsConfig(g.assetsDir(), dataDir, g.diagnostics()));
  if (auto* offline = dynamic_cast<OfflineAds*>(&g.ads())) offline->setClosesItself(options_.headless);
  for (const auto& [key, value] : options_.prefs) {
    int n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec == std::errc() && end == value.data() + value.size()) g.prefs().setInt(key, n);
    else g.prefs().setString(key, value);
  }
  if (!options_.logFile.empty()) {
    logFile_ = std::fopen(options_.logFile.c_str(), "w");
    if (!logFile_) {
      std::fprintf(stderr, "tidyup: cannot write the log file %s\n", options_.logFile.c_str());
      return false;
    }
    std::FILE* f = logFile_;
    g.logger().attach([f](double t, std::string_view text) {
      std::fprintf(f, "%.3f\t%.*s\n", t, static_cast<int>(text.size()), text.data());
      std::fflush(f);
    });
  }
  if (options_.checkInstall) {
    // The check builds every scene in every room, some 20 ms of the launch:
    // an install that passed as it is now is not checked again.
    const CheckedInstall install(g.assetsDir(), userCacheDir());
    if (!install.passedBefore()) {
      if (!checkInstall()) return false;
      install.keepPassed();
    }
  }
  auto load = [&g](const std::string& name) {
    auto err = g.loadSceneNow(name);
    if (!err) return true;
    std::fprintf(stderr, "tidyup: cannot start: scene \"%s\" has problems:\n", err->scene.c_str());
    for (auto& p : err->problems) std::fprintf(stderr, "  %s\n", p.c_str());
    return false;
  };
  // A room's bot run goes straight into the level with that room stored. The
  // splash still comes first for one frame that takes no time: it holds the
  // objects that live for the whole run (the effect player, the music, the
  // ad manager), and a child never plays without them.
  const std::optional<AutoplayRun> run = autoplayRun(options_.autoplay);
  std::string first = options_.startScene;
  if (run && autoplayMode(*run) > 0) {
    if (!load("Splash")) return false;
    g.frame(0);
    storeMode(g, autoplayMode(*run));
    first = "WashRoom";
  } else if (run) {
    first = "Splash";
  }
  if (!load(first)) return false;
  if (run) {
    // TIDYUP_BOT_LIKES=basin,bathtub,... : the choices the bot takes first.
    PlayerBot::Likes likes;
    if (const char* names = std::getenv("TIDYUP_BOT_LIKES"))
      for (std::string_view rest = names; !rest.empty();) {
        const size_t comma = std::min(rest.find(','), rest.size());
        if (comma > 0) likes.choices.emplace_back(rest.substr(0, comma));
        rest.remove_prefix(std::min(comma + 1, rest.size()));
      }
    player_ = std::make_unique<PlayerBot>(g, *run, std::move(likes));
  }
  return true;
}

// Every scene the game can load, in every room that ships, and what they
// name, before the first frame: a damaged install is said whole at launch,
// not when a child taps into the broken part.
bool Session::checkInstall() {
  // Every scene at once: the launch waits for the slowest, not for them all.
  const std::vector<std::string>& scenes = gameScenes();
  std::vector<std::optional<SceneError>> found(scenes.size());
  forEachInParallel(scenes.size(), [&](size_t k) { found[k] = game_->checkSceneInEveryPart(scenes[k]); });
  std::vector<std::string> problems;
  for (const std::optional<SceneError>& err : found)
    if (err) problems.insert(problems.end(), err->problems.begin(), err->problems.end());
  if (problems.empty()) return true;
  std::fprintf(stderr, "tidyup: cannot start: the game's files in %s are damaged (%zu problems); reinstall the game:\n",
               game_->assetsDir().c_str(), problems.size());
  for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
  return false;
}

void Session::playerTurn() {
  if (!player_) return;
  std::vector<InputEvent> events;
  player_->think(events);
  for (const InputEvent& e : events) {
    if (finger_) finger_(e);
    else game_->queueInput(e);
  }
}

bool Session::over() const {
  return game_->quitRequested() || outOfTime() || (player_ && player_->finished());
}

int Session::finish() {
  if (standingStill())
    std::fprintf(stderr,
                 "tidyup: game time stood still at %.3f s (paused) for %g s of real time, as long as "
                 "--max-seconds %g; the run ends there\n",
                 ticksToSeconds(game_->clock().now()), *options_.maxSeconds, *options_.maxSeconds);
  if (!player_) return 0;
  // TIDYUP_BOT_ACTS=1 lists every act and its cue: how a run went, to read.
  if (const char* acts = std::getenv("TIDYUP_BOT_ACTS"); acts && *acts == '1')
    for (const PlayerBot::Act& a : player_->acts())
      std::printf("act %.1f s, step %d, %s: %s\n", a.time, a.step, a.cue.c_str(), a.what.c_str());
  if (const char* sight = std::getenv("TIDYUP_BOT_SIGHT"); sight && *sight == '1')
    std::printf("%s", player_->sight().c_str());
  std::printf("autoplay: %s\n", player_->report().c_str());
  std::fflush(stdout);
  return player_->reached() && player_->uncued().empty() ? 0 : 1;
}

bool Session::outOfTime() const {
  if (!options_.maxSeconds) return false;
  return game_->clock().now() >= secondsToTicks(*options_.maxSeconds) || standingStill();
}

// A paused game never reaches a limit in game time; a run whose game time
// has stood still for as long as the whole limit, in real time, ends too.
bool Session::standingStill() const {
  return options_.maxSeconds && game_->clock().now() < secondsToTicks(*options_.maxSeconds) &&
         game_->clock().stillFor() >= secondsToTicks(*options_.maxSeconds);
}

int printClassTables(const Options& options) {
  Session session(options);
  std::printf("%s\n", describeClasses(session.game(), {{{kModeKey, 1}}, {{kModeKey, 2}}, {{kModeKey, 3}}}).dump(1).c_str());
  return 0;
}

void fewerAllocatorArenas() {
#ifdef __GLIBC__
  mallopt(M_ARENA_MAX, 4);
#endif
}

}  // namespace tidy
