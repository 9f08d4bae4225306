// Engine frame costs. Run: build/release/bench/tidyup_bench
// scripts/bench runs these beside the game's own figures.
// For instruction counts: valgrind --tool=callgrind --toggle-collect='tidy::Game::frame*' build/release/bench/tidyup_bench --benchmark_filter=Frame
#include <benchmark/benchmark.h>

#include <cstdio>

#include "game/register.h"
#include "headless/headless.h"
#include "platform/components.h"
#include "platform/game.h"

namespace tidy {
namespace {

// A behaviour with a per-frame hook and a long-waiting sequence, like a
// countdown or a guide waiting for its cue.
class Ticker : public Behaviour {
 public:
  int frames = 0;
  static void describe(ClassBuilder<Ticker>&) {}
  void onUpdate() override { ++frames; }
  Routine waitLong() { co_await wait(1e6); }
  Routine waitOnce() { co_await wait(0); }
};

struct World {
  Registry registry;
  std::unique_ptr<Game> game;
  World(int objects, int sequences) {
    registerAllClasses(registry);
    registry.add<Ticker>("Ticker");
    game = std::make_unique<Game>(registry, TIDYUP_ASSETS_DIR);
    game->prefs().openInMemory();
    std::string json = R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
      if (i) json += ",";
      // A mix like a level scene: pictures, some animated or ticking, some overlap areas.
      // On a grid 32 wide that grows downwards: more objects make a larger
      // scene, not a denser one, so real contacts grow with the count.
      json += R"({"name": "O)" + std::to_string(i) + R"(", "pos": [)" + std::to_string((i % 32) * 40 + 20) + "," +
              std::to_string((i / 32) * 40 + 20) + R"(], "size": [40, 40], "components": [{"type": "Image", "sprite": "art/lock.svg"})";
      if (i % 10 == 0) json += R"(, {"type": "Ticker"})";
      if (i % 50 == 0) json += R"(, {"type": "OverlapArea"})";
      json += "]}";
    }
    json += "]}";
    if (auto err = game->loadSceneFromJson("Bench", json, "Bench.json")) {
      for (const auto& p : err->problems) std::fprintf(stderr, "bench scene: %s\n", p.c_str());
      std::abort();
    }
    game->frame(kTicksPerSecond / 60);
    int started = 0;
    game->forEachObject([&](SceneObject& o) {
      if (auto* t = o.get<Ticker>(); t && started < sequences) {
        t->start(t->waitLong());
        ++started;
      }
      return started < sequences;
    });
  }
};

void BM_FrameWith1000ObjectsAnd200WaitingSequences(benchmark::State& state) {
  World w(1000, 200);
  const Ticks dt = kTicksPerSecond / 60;
  for (auto _ : state) w.game->frame(dt);
  state.SetLabel("1000 objects, 100 ticking, 20 overlap areas, 200 parked sequences");
}
BENCHMARK(BM_FrameWith1000ObjectsAnd200WaitingSequences);

// The frame as scenes grow: the cost per object must stay flat (linear in
// objects), with overlap areas and hidden objects among them.
void BM_FrameAtObjectCount(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)), 0);
  const Ticks dt = kTicksPerSecond / 60;
  for (auto _ : state) w.game->frame(dt);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameAtObjectCount)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity(benchmark::oN);

// The loop with nothing in it: the floor every frame pays.
void BM_EmptyFrame(benchmark::State& state) {
  World w(0, 0);
  const Ticks dt = kTicksPerSecond / 60;
  for (auto _ : state) w.game->frame(dt);
}
BENCHMARK(BM_EmptyFrame);

void BM_StartAndFinishOneSequence(benchmark::State& state) {
  World w(10, 0);
  Ticker* t = w.game->findPath("/O0")->get<Ticker>();
  const Ticks dt = kTicksPerSecond / 60;
  for (auto _ : state) {
    t->start(t->waitOnce());  // parks until the next frame
    w.game->frame(dt);        // resumes and finishes it
  }
}
BENCHMARK(BM_StartAndFinishOneSequence);

}  // namespace
}  // namespace tidy

BENCHMARK_MAIN();
