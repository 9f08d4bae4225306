// The effect clips the game plays and the background music.
//
// This table is the only place that ties a clip number to its file; the
// game, the sound generator and the tests all read it from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tidy {

struct EffectClip {
    int number;
    std::string_view file;       // name inside assets/sounds/
    std::string_view playsWhen;  // the moment in the game that triggers it
};

inline constexpr std::array<EffectClip, 14> kEffectClips{{
    {0, "guide_step.wav",
     "Guide character: first frame of a walk-in and first frame of its arrival phase."},
    {1, "guide_hint.wav",
     "Guide character: the stage's child object (its pointing hint) is shown."},
    {2, "pick_up.wav",
     "A tool, decoration or waste item is picked up."},
    {3, "scrub.wav",
     "A brush scrubs a surface and its progress bar grows; plays very often, so it is short."},
    {4, "pour.wav",
     "A liquid is applied to a liquid target."},
    {5, "clock_tick.wav",
     "The clock interlude after the liquid steps."},
    {6, "task_done.wav",
     "A decoration placed, the dustbin pressed, a task group finished, the fridge door "
     "closed, the microwave's last click, or the end of the tap sequence."},
    {7, "water_run.wav",
     "Bathtub or basin water opens."},
    {8, "tap_squeak.wav",
     "The basin tap is turned on or off."},
    {9, "arrow_boing.wav",
     "An arrow image is clicked."},
    {10, "fridge_open.wav",
     "The fridge is clicked."},
    {11, "fail_retry.wav",
     "A countdown runs out and opens the retry panel."},
    {12, "fail_again.wav",
     "A countdown runs out and opens the play-again panel."},
    {13, "room_fanfare.wav",
     "A decoration group finished, the bathroom complete, or the kitchen's final stage."},
}};

inline constexpr std::string_view kMusicFile = "music_loop.wav";

// Clip numbers double as indices into the table.
inline constexpr bool clipNumbersMatchIndices() {
    for (std::size_t i = 0; i < kEffectClips.size(); ++i) {
        if (kEffectClips[i].number != static_cast<int>(i)) return false;
    }
    return true;
}
static_assert(clipNumbersMatchIndices(), "clip numbers must run 0, 1, 2, ... in order");

}  // namespace tidy
