/*
 * Plays clips through MixerAudio on SDL's dummy driver, so no sound device is needed, and checks
 * the outcome in SDL_mixer's channel state and in the collected warnings. The driver variable has
 * to be set before open, because SDL reads it when audio starts. Passing -1 to Mix_Playing or
 * Mix_Paused counts over all channels, and Mix_Playing counts paused ones too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "sdl/mixer_audio.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

constexpr const char* kClip = "sounds/pick_up.wav";

TEST(MixerAudio, eachSourceOwnsAChannelAndNeitherPauseLiftsTheOther) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Diagnostics diagnostics;
  diagnostics.setQuiet(true);
  std::string whyNot;
  auto audio = MixerAudio::open(test::assetsDir(), diagnostics, whyNot);
  ASSERT_TRUE(audio) << whyNot;
  // SDL_mixer marks a paused channel with the SDL tick count, which is 0 for
  // the first millisecond after start-up.
  SDL_Delay(2);

  audio->play(1, kClip, 1, true);
  audio->play(1, kClip, 0.5f, true);  // replaces what source 1 played
  audio->play(2, kClip, 1, true);
  EXPECT_EQ(Mix_Playing(-1), 2);

  audio->setMasterPause(true);
  // Sources 1 and 2 were paused with their channels, while 3 starts during the pause, so a count
  // of 2 below would mean it was audible.
  audio->play(3, kClip, 1, true);  // starting a clip must not un-pause it
  EXPECT_EQ(Mix_Paused(-1), 3);
  audio->setBackground(true);
  // Two pause reasons now overlap: lifting one leaves all 3 channels paused, and only lifting the
  // second brings the count to 0.
  audio->setMasterPause(false);  // the app is still away
  EXPECT_EQ(Mix_Paused(-1), 3);
  audio->setBackground(false);
  EXPECT_EQ(Mix_Paused(-1), 0);

  audio->stop(1);
  EXPECT_EQ(Mix_Playing(-1), 2);

  audio->play(4, "sounds/no_such_clip.wav", 1, false);
  // The repeat shows that a missing clip is reported once, not per play. Sources 2 and 3 remain
  // the only ones playing.
  audio->play(4, "sounds/no_such_clip.wav", 1, false);
  ASSERT_EQ(diagnostics.warnings().size(), 1u);
  EXPECT_NE(diagnostics.warnings()[0].find("no_such_clip.wav"), std::string::npos);
  EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST(MixerAudio, aTruncatedSoundWarnsOnceWithItsNameAndStillPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto assets = test::freshTempDir("short-wav");
  std::filesystem::create_directories(assets / "sounds");
  std::ifstream in(std::filesystem::path(test::assetsDir()) / kClip, std::ios::binary);
  std::string whole{std::istreambuf_iterator<char>(in), {}};
  // Keeping the first half leaves the header intact, so its data chunk declares more bytes than
  // follow.
  std::ofstream(assets / kClip, std::ios::binary) << whole.substr(0, whole.size() / 2);
  Diagnostics diagnostics;
  diagnostics.setQuiet(true);
  std::string whyNot;
  auto audio = MixerAudio::open(assets, diagnostics, whyNot);
  ASSERT_TRUE(audio) << whyNot;
  audio->play(1, kClip, 1, false);
  audio->play(1, kClip, 1, false);
  ASSERT_EQ(diagnostics.warnings().size(), 1u);
  EXPECT_NE(diagnostics.warnings()[0].find("pick_up.wav\" is truncated: its \"data\" chunk declares"), std::string::npos)
      << diagnostics.warnings()[0];
  EXPECT_EQ(Mix_Playing(-1), 1) << "what is there still plays";
}

}  // namespace
}  // namespace tidy
