// libFuzzer target: any text as a scene file, through the loader and every
// class's validation (includes reach the shipped parts). Nothing it reads may
// crash, hang or leak; problems are the expected answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/register.h"
#include "platform/game.h"
#include "platform/scene_file.h"

namespace {

tidy::Game& game() {
  static tidy::Registry registry;
  static tidy::Game* g = [] {
    tidy::registerAllClasses(registry);
    auto* made = new tidy::Game(registry, TIDYUP_ASSETS_DIR);
    made->prefs().openInMemory();
    made->diagnostics().setQuiet(true);
    return made;
  }();
  return *g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the room the level's chosen parts are built for.
  const int room = size ? data[0] % 4 : 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  tidy::BuiltScene built = tidy::buildScene(game(), text, "fuzz.json", {{"index", room}});
  return 0;
}
