// How loud a sound is, as the generator levels the clips and the tests check
// them: the mean square of its loudest short window, at the volume the game
// plays it. One measure and one target for every effect and the tune, so none
// drowns another.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

namespace tidy::loudness {

inline constexpr int kRate = 22050;

// Short-term loudness target in the mix, dBFS of the loudest window's RMS.
inline constexpr double kTargetDb = -26.0;
// Long enough to hold a whole pluck, short enough that a quiet tail does not
// water a sound down.
inline constexpr double kWindowSeconds = 0.3;

// Most sources that can sound at once besides the music: the effect player,
// the running water, the countdown's warning and two surfaces finishing
// together. Effects peak low enough that all of them and the tune together
// stay under full scale, so mixing never clips.
inline constexpr int kMostEffectsAtOnce = 5;
inline constexpr double kEffectPeak = 0.17;
inline constexpr double kMusicPeakInMix = 1.0 - kMostEffectsAtOnce * kEffectPeak;

// Mean square of the loudest window (the whole sound when it is shorter).
inline double loudestMeanSquare(std::span<const double> samples) {
    const std::size_t window =
        std::min(samples.size(), static_cast<std::size_t>(kWindowSeconds * kRate));
    if (window == 0) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += samples[i] * samples[i];
    double loudest = sum;
    for (std::size_t i = window; i < samples.size(); ++i) {
        sum += samples[i] * samples[i] - samples[i - window] * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return loudest / static_cast<double>(window);
}

}  // namespace tidy::loudness
