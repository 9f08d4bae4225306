/*
 * Loads a scene whose BGMusic object carries a BGSoundScript and a looping source, then counts
 * live holders among the game's roots and music starts in the recorded audio. The game is stepped
 * after a load before the instance is read, so the scripts have run by then.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/audio/music.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

constexpr const char* kHolderScene = R"({"objects": [
    {"name": "BGMusic", "components": [
      {"type": "BGSoundScript"},
      {"type": "AudioSource", "clip": "sounds/music_loop.wav", "loop": true, "playOnStart": true}]},
    {"name": "Screen"}]})";

int holders(test::TestGame& t) {
  int n = 0;
  // A destroyed copy still listed among the roots must not count as a second holder.
  for (auto& r : t.game().roots())
    if (r->alive() && r->get<BGSoundScript>()) ++n;
  return n;
}

int musicStarts(test::TestGame& t) {
  int n = 0;
  for (auto& p : t.headless().recorder().played)
    if (p.clip == "sounds/music_loop.wav") ++n;
  return n;
}

TEST(BGSoundScript, keepsOneHolderHoweverOftenItsSceneLoads) {
  test::TestGame t;
  t.load(kHolderScene, "Home");
  t.step();
  BGSoundScript* first = BGSoundScript::Instance(t.game());
  ASSERT_NE(first, nullptr);
  for (int load = 0; load < 2; ++load) {
    t.load(kHolderScene, "Home");
    t.step(2);
  }
  EXPECT_EQ(holders(t), 1);
  // A count of 1 would also pass if a newer copy replaced the old one; the pointer rules that out.
  EXPECT_EQ(BGSoundScript::Instance(t.game()), first);
  // The copies never started a second music.
  EXPECT_EQ(musicStarts(t), 1);
}

TEST(BGSoundScript, eachGameKeepsItsOwnHolder) {
  // On the heap, so that it can be destroyed mid-test while b lives on.
  auto a = std::make_unique<test::TestGame>();
  test::TestGame b;
  a->load(kHolderScene, "Home");
  b.load(kHolderScene, "Home");
  a->step();
  b.step();
  EXPECT_EQ(holders(*a), 1);
  EXPECT_EQ(holders(b), 1);
  EXPECT_NE(BGSoundScript::Instance(a->game()), BGSoundScript::Instance(b.game()));

  // A game made after another has gone (likely at the same address) starts
  // without a holder.
  a.reset();
  auto c = std::make_unique<test::TestGame>();
  EXPECT_EQ(BGSoundScript::Instance(c->game()), nullptr);
  c->load(kHolderScene, "Home");
  c->step();
  EXPECT_EQ(holders(*c), 1);
  EXPECT_EQ(musicStarts(*c), 1);
}

}  // namespace
}  // namespace tidy
