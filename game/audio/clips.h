// The effect clips the game plays and the background music.
//
// This table is the only place that ties a clip number to its file; the
// game, the sound generator and the tests all read it from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tidy {

// Clip numbers by name: callers say clip::Pour, never a bare 4.
namespace clip {
inline constexpr int GuideStep = 0;
inline constexpr int GuideHint = 1;
inline constexpr int PickUp = 2;
inline constexpr int Scrub = 3;
inline constexpr int Pour = 4;
inline constexpr int ClockTick = 5;
inline constexpr int TaskDone = 6;
inline constexpr int WaterRun = 7;
inline constexpr int TapSqueak = 8;
inline constexpr int ArrowBoing = 9;
inline constexpr int FridgeOpen = 10;
inline constexpr int FailRetry = 11;
inline constexpr int FailAgain = 12;
inline constexpr int RoomFanfare = 13;
inline constexpr int Locked = 14;
}  // namespace clip

struct EffectClip {
    int number;
    std::string_view file;       // name inside assets/sounds/
    std::string_view playsWhen;  // the moment in the game that triggers it
    // Asked for again within this many seconds of its start, the clip plays
    // on instead of starting over; the generator makes it exactly this long.
    // 0: every request starts it from the beginning.
    double holdSeconds = 0;
};

inline constexpr std::array<EffectClip, 15> kEffectClips{{
    {clip::GuideStep, "guide_step.wav",
     "Guide character: first frame of a walk-in and first frame of its arrival phase."},
    {clip::GuideHint, "guide_hint.wav",
     "Guide character: the stage's child object (its pointing hint) is shown."},
    {clip::PickUp, "pick_up.wav",
     "A tool, decoration or waste item is picked up."},
    {clip::Scrub, "scrub.wav",
     "A brush scrubs a surface and its progress bar grows. Asked for on every physics step, so it "
     "rings on as a loop of soft, varied strokes instead of restarting.",
     0.96},
    {clip::Pour, "pour.wav",
     "A liquid is applied to a liquid target."},
    {clip::ClockTick, "clock_tick.wav",
     "The clock interlude after the liquid steps."},
    {clip::TaskDone, "task_done.wav",
     "A decoration placed, the dustbin pressed, a task group finished, the fridge door "
     "closed, the microwave's last click, or the end of the tap sequence."},
    {clip::WaterRun, "water_run.wav",
     "Bathtub or basin water opens."},
    {clip::TapSqueak, "tap_squeak.wav",
     "The basin tap is turned on or off."},
    {clip::ArrowBoing, "arrow_boing.wav",
     "An arrow image is clicked."},
    {clip::FridgeOpen, "fridge_open.wav",
     "The fridge is clicked."},
    {clip::FailRetry, "fail_retry.wav",
     "A countdown runs out and opens the retry panel."},
    {clip::FailAgain, "fail_again.wav",
     "A countdown runs out and opens the play-again panel."},
    {clip::RoomFanfare, "room_fanfare.wav",
     "A decoration group finished, the bathroom complete, or the kitchen's final stage."},
    {clip::Locked, "locked.wav",
     "A locked room or level is tapped; soft, since a child may tap it many times."},
}};

inline constexpr std::string_view kMusicFile = "music_loop.wav";

// The music source's volume while the music switch is on. The generator
// levels the tune for it, so music and effects sound equally loud.
inline constexpr float kMusicVolume = 0.15f;

// Clip numbers double as indices into the table.
inline constexpr bool clipNumbersMatchIndices() {
    for (std::size_t i = 0; i < kEffectClips.size(); ++i) {
        if (kEffectClips[i].number != static_cast<int>(i)) return false;
    }
    return true;
}
static_assert(clipNumbersMatchIndices(), "clip numbers must run 0, 1, 2, ... in order");

}  // namespace tidy
