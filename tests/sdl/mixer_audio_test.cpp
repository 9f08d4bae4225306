#include <gtest/gtest.h>

#include <cstdlib>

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
  audio->play(3, kClip, 1, true);  // starting a clip must not un-pause it
  EXPECT_EQ(Mix_Paused(-1), 3);
  audio->setBackground(true);
  audio->setMasterPause(false);  // the app is still away
  EXPECT_EQ(Mix_Paused(-1), 3);
  audio->setBackground(false);
  EXPECT_EQ(Mix_Paused(-1), 0);

  audio->stop(1);
  EXPECT_EQ(Mix_Playing(-1), 2);

  audio->play(4, "sounds/no_such_clip.wav", 1, false);
  audio->play(4, "sounds/no_such_clip.wav", 1, false);
  ASSERT_EQ(diagnostics.warnings().size(), 1u);
  EXPECT_NE(diagnostics.warnings()[0].find("no_such_clip.wav"), std::string::npos);
  EXPECT_EQ(Mix_Playing(-1), 2);
}

}  // namespace
}  // namespace tidy
