#pragma once
#include <vector>

#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/components.h"
#include "platform/registry.h"

namespace tidy {

class Game;

// The effect player and the effects switch, on the persistent object
// "Sound". Its clips are numbered as in audio/clips.h.
class SoundControl1 : public Behaviour {
 public:
  bool muted2 = false;          // set when the effects are turned on; nothing reads it
  Image* soundImg1 = nullptr;   // the effects button's picture, if it is kept on this object
  AudioSource* audio1 = nullptr;  // its volume follows the effects switch
  Sprite On;
  Sprite Off;
  std::vector<AudioClip> audioClip;  // by clip number, as in audio/clips.h
  AudioSource* audio = nullptr;      // this object's own source, taken at first run; plays the clips

  static void describe(ClassBuilder<SoundControl1>& c) {
    c.field("muted2", &SoundControl1::muted2)
        .field("soundImg1", &SoundControl1::soundImg1)
        .field("audio1", &SoundControl1::audio1)
        .field("On", &SoundControl1::On)
        .field("Off", &SoundControl1::Off)
        .field("audioClip", &SoundControl1::audioClip)
        .field("audio", &SoundControl1::audio)
        .op("SoundPlay", &SoundControl1::SoundPlay)
        .op("Sound", &SoundControl1::Sound)
        .op("TurnSound2", &SoundControl1::TurnSound2);
  }
  void validate(SceneCheck& check) const override;

  Image* Image1() const { return soundImg1; }
  void setImage1(Image* image) { soundImg1 = image; }

  // First run: take the own audio source, then apply the stored switch.
  void onFirstRun() override;

  // Plays audioClip[clip] from the start on `audio`, replacing the effect
  // that was playing. A clip the catalogue lets ring on (the scrub, asked
  // for on every physics step) plays on instead when it is asked for again
  // within its hold time. It does not look at the switch: callers go through
  // playEffect. A number outside audioClip plays nothing.
  void SoundPlay(int clip);
  // Survive scene loads and apply the stored effects switch.
  void Sound();
  // Flips the effects switch and shows the result on `img`.
  void TurnSound2(Image* img);

 private:
  int lastClip_ = -1;   // what `audio` was last started with
  Ticks lastStart_ = 0;  // and when, in game time
};

// Plays an effect clip on the player of the object named "Sound", only
// while the effects switch is on. Every effect of the game goes through here.
void playEffect(Game& game, int clip);

// The effect player of the object named "Sound", or null when there is none.
SoundControl1* effectPlayer(Game& game);

}  // namespace tidy
