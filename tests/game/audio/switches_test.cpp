/*
 * Checks how the music and effects switches move between stored preferences, source volumes,
 * button pictures and recorded plays. AudioFixture writes the preferences, loads a splash-like
 * scene and runs one frame, in that order, because the players read the stored values when they
 * first run. The tests then tap buttons or call the players directly and compare the results. In
 * the preferences "sound" belongs to music and "sound1" to effects, with 4 for on and 5 for off.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/audio/clips.h"
#include "game/audio/music.h"
#include "game/audio/sound_control.h"
#include "platform/components.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

std::string clipList() {
  std::string out = "[";
  for (const EffectClip& c : kEffectClips) {
    // The opening bracket already makes the size 1, so the comma is skipped for the first entry
    // and written before the later ones.
    if (out.size() > 1) out += ", ";
    out += "\"sounds/" + std::string(c.file) + "\"";
  }
  return out + "]";
}

// The persistent "Music" and "Sound" objects as the splash holds them, and
// the level's music and effects buttons. The sources start at 0.5 so that a
// switch that changes nothing shows.
std::string audioScene(const std::string& extra = "") {
  // The extra text lands inside the objects array, after the last button, so it must begin with a
  // comma. An empty string leaves the array valid.
  return R"({"objects": [
    {"name": "Music", "components": [
      {"type": "Music", "audio1": "/Music", "On": "art/btn_music_on.svg", "Off": "art/btn_music_off.svg"},
      {"type": "AudioSource", "clip": "sounds/music_loop.wav", "loop": true, "playOnStart": true, "volume": 0.5}]},
    {"name": "Sound", "components": [
      {"type": "SoundControl1", "audio1": "/Sound", "On": "art/btn_sound_on.svg", "Off": "art/btn_sound_off.svg",
       "audioClip": )" + clipList() + R"(},
      {"type": "AudioSource", "volume": 0.5}]},
    {"name": "MusicButton", "pos": [100, 100], "size": [80, 80], "components": [
      {"type": "Image", "sprite": "art/btn_music_on.svg"},
      {"type": "Button", "onPress": [{"target": "/Music", "call": "TurnSound", "image": "/MusicButton"}]}]},
    {"name": "SoundButton", "pos": [300, 100], "size": [80, 80], "components": [
      {"type": "Image", "sprite": "art/btn_sound_on.svg"},
      {"type": "Button", "onPress": [{"target": "/Sound", "call": "TurnSound2", "image": "/SoundButton"}]}]})" +
         extra + "]}";
}

struct AudioFixture {
  explicit AudioFixture(int music = 0, int effects = 0, const std::string& extra = "") {
    // Zero writes nothing and leaves the key absent, as on a fresh install. A stored 0 therefore
    // can't be set up through this constructor.
    if (music) t.game().prefs().setInt("sound", music);
    if (effects) t.game().prefs().setInt("sound1", effects);
    t.load(audioScene(extra), "Splash");
    t.step();
  }
  AudioSource& musicSource() { return t.get<AudioSource>("/Music"); }
  AudioSource& effectSource() { return t.get<AudioSource>("/Sound"); }
  const std::string& picture(std::string_view button) { return t.get<Image>(button).sprite.path; }
  int pref(const char* key) { return t.game().prefs().getInt(key); }
  std::string label(const char* key) { return t.game().prefs().getString(key); }
  const std::vector<RecordingAudio::Played>& played() { return t.headless().recorder().played; }
  test::TestGame t;
};

TEST(AudioSwitches, storedSwitchesAreAppliedWhenThePlayersFirstRun) {
  struct Case {
    int music, effects;  // stored before launch; 0 is a fresh install
    int musicAfter, effectsAfter;
    const char *musicLabel, *effectsLabel;
    float musicVolume, effectVolume;
  };
  // Music and effects are judged separately: with 4/5 stored, music gets "On" and 0.15 while
  // effects get "Off" and 0. A fresh install ends with 4 written to both keys, so it looks like
  // the 4/4 case from then on.
  for (Case c : {Case{0, 0, 4, 4, "On", "On", 0.15f, 1},
                 Case{4, 4, 4, 4, "On", "On", 0.15f, 1},
                 Case{5, 5, 5, 5, "Off", "Off", 0, 0},
                 Case{4, 5, 4, 5, "On", "Off", 0.15f, 0},
                 // Unknown values change nothing and label nothing.
                 Case{7, 9, 7, 9, "", "", 0.5f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "stored " << c.music << "/" << c.effects);
    AudioFixture f(c.music, c.effects);
    EXPECT_EQ(f.pref("sound"), c.musicAfter);
    EXPECT_EQ(f.pref("sound1"), c.effectsAfter);
    EXPECT_EQ(f.label("soundImag"), c.musicLabel);
    EXPECT_EQ(f.label("soundImag1"), c.effectsLabel);
    EXPECT_FLOAT_EQ(f.musicSource().volume, c.musicVolume);
    EXPECT_FLOAT_EQ(f.effectSource().volume, c.effectVolume);
    // The music starts at the switch's volume, not at the scene's.
    ASSERT_FALSE(f.played().empty());
    // Only the music source has playOnStart, so the first recorded play is the music even when its
    // volume is 0.
    EXPECT_EQ(f.played().front().clip, "sounds/music_loop.wav");
    EXPECT_FLOAT_EQ(f.played().front().volume, c.musicVolume);
  }
}

TEST(AudioSwitches, theMusicButtonTurnsMusicOffAndBackOnAtTheQuieterVolume) {
  AudioFixture f;
  // The first frame has already turned the absent preference into 4, so this tap goes from 4 to 5
  // and the next one from 5 back to 4.
  f.t.tap("/MusicButton");
  f.t.step();
  EXPECT_FLOAT_EQ(f.musicSource().volume, 0);
  EXPECT_EQ(f.pref("sound"), 5);
  EXPECT_EQ(f.label("soundImag"), "Off");
  EXPECT_EQ(f.picture("/MusicButton"), "art/btn_music_off.svg");

  f.t.tap("/MusicButton");
  f.t.step();
  EXPECT_FLOAT_EQ(f.musicSource().volume, 0.15f);
  EXPECT_EQ(f.pref("sound"), 4);
  EXPECT_EQ(f.label("soundImag"), "On");
  EXPECT_EQ(f.picture("/MusicButton"), "art/btn_music_on.svg");
  // The effects are not touched.
  EXPECT_EQ(f.pref("sound1"), 4);
}

TEST(AudioSwitches, withEffectsOffNoClipPlaysWhileTheMusicKeepsPlaying) {
  AudioFixture f;
  f.t.tap("/SoundButton");
  f.t.step();
  EXPECT_EQ(f.t.logCount("Sound.................. 5"), 1);
  EXPECT_EQ(f.pref("sound1"), 5);
  EXPECT_EQ(f.label("soundImag1"), "Off");
  EXPECT_EQ(f.picture("/SoundButton"), "art/btn_sound_off.svg");
  EXPECT_FLOAT_EQ(f.effectSource().volume, 0);

  // The recording already holds the music's start, so silence is shown by an unchanged size, not
  // by an empty list.
  size_t before = f.played().size();
  for (const EffectClip& c : kEffectClips) playEffect(f.t.game(), c.number);
  // Extra frames give a play that was merely delayed the chance to show up in the recording.
  f.t.step(10);
  EXPECT_EQ(f.played().size(), before);
  EXPECT_FLOAT_EQ(f.musicSource().volume, 0.15f);
  // Switching effects off works on their own source. Pausing the master would have stopped the
  // music as well.
  EXPECT_FALSE(f.t.game().masterPaused());
  EXPECT_EQ(f.pref("sound"), 4);

  f.t.tap("/SoundButton");
  f.t.step();
  EXPECT_EQ(f.t.logCount("Sound.................. 4"), 1);
  // No frame runs between this call and the checks, so the play has to be recorded at once.
  playEffect(f.t.game(), 2);
  ASSERT_EQ(f.played().size(), before + 1);
  EXPECT_EQ(f.played().back().clip, "sounds/pick_up.wav");
  EXPECT_EQ(f.played().back().source, f.effectSource().id());
  EXPECT_TRUE(f.played().back().audible);
}

TEST(EffectPlayer, playsEachNumberedClipAndNothingOutsideTheTable) {
  AudioFixture f;
  SoundControl1& player = f.t.get<SoundControl1>("/Sound");
  for (const EffectClip& c : kEffectClips) {
    playEffect(f.t.game(), c.number);
    EXPECT_EQ(f.played().back().clip, "sounds/" + std::string(c.file)) << "clip " << c.number;
  }
  size_t before = f.played().size();
  // These are the nearest indices outside the list: with N clips the valid ones run from 0 to N -
  // 1. The calls go straight to the player, so its own range check is what is tested.
  player.SoundPlay(-1);
  player.SoundPlay(static_cast<int>(kEffectClips.size()));
  EXPECT_EQ(f.played().size(), before);
}

TEST(EffectPlayer, musicAndEffectsSurviveSceneLoadsAndStillAnswer) {
  AudioFixture f;
  // This scene defines neither player, so whatever is found afterwards comes from the first load.
  // MusicButton came from that same load and is gone, which shows that survival belongs to the
  // players and not to the whole scene.
  f.t.load(R"({"objects": [{"name": "Level"}]})", "WashRoom");
  f.t.step();
  EXPECT_NE(f.t.game().findPath("/Music"), nullptr);
  EXPECT_NE(f.t.game().findPath("/Sound"), nullptr);
  EXPECT_EQ(f.t.game().findPath("/MusicButton"), nullptr);
  playEffect(f.t.game(), 6);
  EXPECT_EQ(f.played().back().clip, "sounds/task_done.wav");
  // A button of the new scene reaches the surviving Music through its own lookup.
  f.t.load(R"({"objects": [{"name": "Check", "components": [{"type": "SoundCheck"}]}]})", "Home");
  f.t.step();
  EXPECT_EQ(f.t.get<SoundCheck>("/Check").music, &f.t.get<Music>("/Music"));
}

TEST(SoundCheck, showsTheSwitchAtFirstRunAndFlipsItThroughMusic) {
  struct Case {
    int stored;
    float volume;
    const char* picture;
    int startLogs;
  };
  // SoundCheck has its own button, and the press goes to the SoundCheck object instead of straight
  // to Music. Its picture is also its own, so /MusicButton plays no part here.
  const std::string button = R"(, {"name": "Check", "pos": [500, 100], "size": [80, 80], "components": [
      {"type": "Image", "sprite": "art/btn_music_on.svg"}, {"type": "SoundCheck", "on": "art/btn_music_on.svg", "off": "art/btn_music_off.svg",
       "soundImage": "/Check"},
      {"type": "Button", "onPress": [{"target": "/Check", "call": "Sound_Check", "image": "/Check"}]}]})";
  // With a SoundCheck present, a fresh install starts at volume 1, where the players alone give
  // 0.15. A stored 5 still gives 0, swaps the picture and writes the start log once.
  for (Case c : {Case{0, 1, "art/btn_music_on.svg", 0}, Case{5, 0, "art/btn_music_off.svg", 1}}) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored);
    AudioFixture f(c.stored, 0, button);
    EXPECT_FLOAT_EQ(f.musicSource().volume, c.volume);
    EXPECT_EQ(f.picture("/Check"), c.picture);
    EXPECT_EQ(f.t.logCount("Start Check : 5"), c.startLogs);
    // True in both cases, at volume 1 as well as at 0, so muted can't be used to tell whether the
    // music is audible.
    EXPECT_TRUE(f.t.get<Music>("/Music").muted);
  }
  // On at full volume from the first run; off, then on again comes back quieter.
  AudioFixture f(0, 0, button);
  f.t.tap("/Check");
  f.t.step();
  EXPECT_FLOAT_EQ(f.musicSource().volume, 0);
  EXPECT_EQ(f.picture("/Check"), "art/btn_music_off.svg");
  f.t.tap("/Check");
  f.t.step();
  EXPECT_FLOAT_EQ(f.musicSource().volume, 0.15f);
  EXPECT_EQ(f.pref("sound"), 4);
}

TEST(MasterSwitch, musicSoundAndTurnSound2DriveMasterVolumeAndPause) {
  // Effects are stored as off, and Sound() answers that by setting the master volume to 0 and
  // pausing.
  AudioFixture f(0, 5);
  Game& g = f.t.game();
  Music& music = f.t.get<Music>("/Music");
  music.Sound();
  EXPECT_EQ(g.masterVolume(), 0);
  EXPECT_TRUE(g.masterPaused());
  // The direction comes from the current master volume: 0 becomes 1 and stores 4, and 1 becomes 0
  // and stores 5. A value such as 0.5 matches neither, so the stored 5 stays.
  music.TurnSound2();
  EXPECT_EQ(g.masterVolume(), 1);
  EXPECT_FALSE(g.masterPaused());
  EXPECT_EQ(f.pref("sound1"), 4);
  EXPECT_EQ(f.label("soundImag1"), "On");
  music.TurnSound2();
  EXPECT_EQ(g.masterVolume(), 0);
  EXPECT_EQ(f.pref("sound1"), 5);
  // A master volume in between is left alone.
  g.setMasterVolume(0.5f);
  music.TurnSound2();
  EXPECT_EQ(g.masterVolume(), 0.5f);
  EXPECT_EQ(f.pref("sound1"), 5);
}

TEST(AudioSwitches, aPersistentPlayerRefusesReferencesIntoOtherObjects) {
  test::TestGame t;
  // The load is called directly because it has to fail and its error is examined. Button has both
  // an Image and an AudioSource, so the references point at real components and only their place
  // outside Music is wrong. Music outlives its scene and Button doesn't, so such a reference would
  // outlast its target.
  auto err = t.game().loadSceneFromJson("Splash", R"({"objects": [
      {"name": "Button", "size": [80, 80], "components": [{"type": "Image", "sprite": "art/btn_music_on.svg"}, {"type": "AudioSource"}]},
      {"name": "Music", "components": [{"type": "Music", "soundImg": "/Button", "audio1": "/Button"}]}]})",
                                        "Splash.json");
  ASSERT_TRUE(err);
  // Stops the test here on a different count, since the lines below index both entries.
  ASSERT_EQ(err->problems.size(), 2u);
  EXPECT_NE(err->problems[0].find("soundImg should be under this object"), std::string::npos);
  EXPECT_NE(err->problems[1].find("audio1 should be under this object"), std::string::npos);
}

// The splash holds the players for the whole run; their clips are the
// catalogue's, in its order.
TEST(SplashScene, holdsThePlayersWithTheCatalogueClips) {
  test::TestGame t;
  t.loadAsset("Splash");
  t.step();
  const auto& clips = t.get<SoundControl1>("/Sound").audioClip;
  // The clip number is used as an index below, so the sizes must agree first. Clip 2, for example,
  // has to sit at index 2 as sounds/pick_up.wav.
  ASSERT_EQ(clips.size(), kEffectClips.size());
  for (const EffectClip& c : kEffectClips)
    EXPECT_EQ(clips[c.number].path, "sounds/" + std::string(c.file)) << "clip " << c.number;
  EXPECT_EQ(t.get<AudioSource>("/Music").clip.path, "sounds/" + std::string(kMusicFile));
  // Nothing is stored in this game, so the music starts at the switched-on volume, and that start
  // is the latest play.
  EXPECT_EQ(t.headless().recorder().played.back().volume, 0.15f);
}

}  // namespace
}  // namespace tidy
