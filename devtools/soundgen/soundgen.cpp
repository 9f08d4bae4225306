// tidyup-soundgen OUTDIR
//
// Synthesises every effect clip in audio/clips.h and the background music
// loop as 16-bit mono WAV files. The output is committed to assets/sounds and
// a test regenerates it, so the same source must give the same bytes on every
// run: noise comes from our own LCG, and sine, exp and log are our own series so
// that a different libm cannot change a sample.

#include "game/audio/clips.h"
#include "devtools/soundgen/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kRate = 22050;
static_assert(kRate == tidy::loudness::kRate);
constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLn10 = 2.30258509299404568402;
// Partials above this are dropped rather than left to alias.
constexpr double kHighestPartialHz = 0.45 * kRate;

// ---------------------------------------------------------------------------
// Maths built only on IEEE + - * /, floor, frexp and ldexp, which every platform
// rounds the same way.

// sin(2*pi*cycles).
double sinCycles(double cycles) {
    double x = cycles - std::floor(cycles);  // [0, 1)
    // Fold onto [-1/4, 1/4] where the series converges quickly.
    if (x > 0.75) {
        x -= 1.0;
    } else if (x > 0.25) {
        x = 0.5 - x;
    }
    const double r = 2.0 * kPi * x;
    const double r2 = r * r;
    return r * (1.0 + r2 * (-1.0 / 6.0 + r2 * (1.0 / 120.0 + r2 * (-1.0 / 5040.0 +
           r2 * (1.0 / 362880.0 + r2 * (-1.0 / 39916800.0 + r2 / 6227020800.0))))));
}

double expD(double x) {
    x = std::clamp(x, -700.0, 700.0);
    const double k = std::floor(x / kLn2 + 0.5);
    const double r = x - k * kLn2;  // |r| <= ln2/2
    double sum = 1.0;
    double term = 1.0;
    for (int i = 1; i <= 13; ++i) {
        term *= r / i;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double logD(double x) {
    int exponent = 0;
    double m = std::frexp(x, &exponent);  // x = m * 2^exponent, m in [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --exponent;
    }
    // ln(m) = 2 atanh(z) with |z| < 0.18, so the odd series converges fast.
    const double z = (m - 1.0) / (m + 1.0);
    const double z2 = z * z;
    double sum = 0.0;
    double power = z;
    for (int k = 1; k <= 25; k += 2) {
        sum += power / k;
        power *= z2;
    }
    return 2.0 * sum + exponent * kLn2;
}

double dbToGain(double db) { return expD(db * kLn10 / 20.0); }

double midiHz(double note) { return 440.0 * expD((note - 69.0) / 12.0 * kLn2); }

// Exponential glide from `from` to `to` over `time` seconds, then holds.
double glide(double t, double from, double to, double time) {
    const double u = std::clamp(t / time, 0.0, 1.0);
    return from * expD(u * logD(to / from));
}

// ---------------------------------------------------------------------------
// Envelopes. `t` is seconds since the sound started.

// Linear attack into an exponential decay (time constant `decay`).
double pluck(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return expD(-(t - attack) / decay);
}

// Linear attack, held level, linear release ending at `length`.
double gate(double t, double attack, double length, double release) {
    if (t < 0.0 || t >= length) return 0.0;
    if (t < attack) return t / attack;
    if (t > length - release) return (length - t) / release;
    return 1.0;
}

// A smooth bump that is zero outside [from, to] and one in the middle.
double hump(double t, double from, double to) {
    if (t <= from || t >= to) return 0.0;
    const double s = sinCycles(0.5 * (t - from) / (to - from));
    return s * s;
}

// ---------------------------------------------------------------------------
// Noise and filters.

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}

    // Uniform in [-1, 1).
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) * (1.0 / 8388608.0) - 1.0;
    }

    double between(double lo, double hi) { return lo + (hi - lo) * 0.5 * (next() + 1.0); }

private:
    std::uint32_t state_;
};

enum class Pass { Low, Band, High };

// Chamberlin state-variable filter, run twice per sample so that it stays
// stable up to a few kHz at our low sample rate.
class Svf {
public:
    explicit Svf(double damping) : damping_(damping) {}

    double step(double in, double cutoffHz, Pass pass) {
        const double f = 2.0 * sinCycles(0.5 * cutoffHz / (2.0 * kRate));
        for (int i = 0; i < 2; ++i) {
            low_ += f * band_;
            high_ = in - low_ - damping_ * band_;
            band_ += f * high_;
        }
        switch (pass) {
            case Pass::Low: return low_;
            case Pass::Band: return band_;
            case Pass::High: return high_;
        }
        return 0.0;
    }

private:
    double damping_;
    double low_ = 0.0;
    double band_ = 0.0;
    double high_ = 0.0;
};

// ---------------------------------------------------------------------------
// A mono buffer. A looping track wraps anything written past its end back to
// the start, so note tails at the end of the music ring on into its first bar.

class Track {
public:
    explicit Track(double seconds, bool loops = false)
        : samples_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0), loops_(loops) {}

    void add(long index, double value) {
        const long size = static_cast<long>(samples_.size());
        if (loops_) {
            index %= size;
            if (index < 0) index += size;
        } else if (index < 0 || index >= size) {
            return;
        }
        samples_[static_cast<std::size_t>(index)] += value;
    }

    void add(const Track& other, double start, double gain = 1.0) {
        const long first = std::lround(start * kRate);
        for (std::size_t i = 0; i < other.samples_.size(); ++i) {
            add(first + static_cast<long>(i), gain * other.samples_[i]);
        }
    }

    std::vector<double>& samples() { return samples_; }
    const std::vector<double>& samples() const { return samples_; }

private:
    std::vector<double> samples_;
    bool loops_;
};

long samplesIn(double seconds) { return std::lround(seconds * kRate); }

struct Partial {
    double ratio;
    double gain;
};

constexpr std::array<Partial, 1> kSine{{{1.0, 1.0}}};

// Eases the last few milliseconds of a sound to zero, so a tail that is still
// ringing when its length runs out fades instead of clicking.
double endFade(long n, long count) {
    const long left = count - n;
    constexpr long kFade = kRate / 300;
    return left >= kFade ? 1.0 : static_cast<double>(left) / kFade;
}

// A tone whose pitch and loudness follow freqAt(t) and ampAt(t).
template <class FreqFn, class AmpFn>
void addVoice(Track& out, double start, double length, FreqFn freqAt, AmpFn ampAt,
              std::span<const Partial> partials = kSine) {
    const long first = samplesIn(start);
    const long count = samplesIn(length);
    double cycles = 0.0;
    for (long n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double f = freqAt(t);
        double v = 0.0;
        for (const Partial& p : partials) {
            if (f * p.ratio < kHighestPartialHz) v += p.gain * sinCycles(cycles * p.ratio);
        }
        out.add(first + n, ampAt(t) * endFade(n, count) * v);
        cycles += f / kRate;
    }
}

// Filtered white noise; the cutoff may move with time.
template <class CutoffFn, class AmpFn>
void addNoise(Track& out, double start, double length, std::uint32_t seed, Pass pass,
              double damping, CutoffFn cutoffAt, AmpFn ampAt) {
    Noise noise(seed);
    Svf filter(damping);
    const long first = samplesIn(start);
    const long count = samplesIn(length);
    for (long n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double filtered = filter.step(noise.next(), cutoffAt(t), pass);
        out.add(first + n, ampAt(t) * endFade(n, count) * filtered);
    }
}

auto fixed(double value) {
    return [value](double) { return value; };
}

// A water bubble: a short sine that chirps upward as it rises.
void addBubble(Track& out, double start, double baseHz, double gain) {
    addVoice(out, start, 0.08, [=](double t) { return baseHz * (1.0 + 30.0 * t); },
             [=](double t) { return gain * pluck(t, 0.001, 0.012); });
}

// ---------------------------------------------------------------------------
// The clips, one function each.

// 0: the guide walks in: two light footsteps and a rising whoosh.
Track guideStep() {
    Track out(0.5);
    for (double step : {0.02, 0.17}) {
        addVoice(out, step, 0.3, [](double t) { return 70.0 + 110.0 * expD(-t / 0.015); },
                 [](double t) { return 0.9 * pluck(t, 0.003, 0.035); });
        addNoise(out, step, 0.06, 11, Pass::Band, 0.9, fixed(1800.0),
                 [](double t) { return 0.25 * pluck(t, 0.001, 0.006); });
    }
    addNoise(out, 0.08, 0.42, 12, Pass::Band, 0.7,
             [](double t) { return glide(t, 350.0, 1700.0, 0.4); },
             [](double t) { return 0.55 * hump(t, 0.0, 0.42); });
    return out;
}

// 1: the guide points: a grace note into a bright bell.
Track guideHint() {
    Track out(0.8);
    constexpr std::array<Partial, 4> bright{{{1, 1.0}, {2, 0.35}, {3, 0.12}, {4.1, 0.05}}};
    addVoice(out, 0.0, 0.3, fixed(midiHz(86)), [](double t) { return 0.5 * pluck(t, 0.002, 0.04); },
             bright);
    addVoice(out, 0.07, 0.73, fixed(midiHz(93)), [](double t) { return pluck(t, 0.002, 0.2); },
             bright);
    return out;
}

// 2: something is picked up: a quick rising pop.
Track pickUp() {
    Track out(0.15);
    constexpr std::array<Partial, 2> round{{{1, 1.0}, {2, 0.2}}};
    addVoice(out, 0.0, 0.15, [](double t) { return 260.0 + 850.0 * (1.0 - expD(-t / 0.02)); },
             [](double t) { return pluck(t, 0.002, 0.03); }, round);
    addNoise(out, 0.0, 0.02, 21, Pass::High, 1.0, fixed(3000.0),
             [](double t) { return 0.2 * pluck(t, 0.0005, 0.002); });
    return out;
}

// 3: brushing, as a loop that rings on while the brush keeps moving: strokes
// back and forth of uneven length and pitch, so it never drones, and kept
// below the hiss band so a long scrub stays soft.
Track scrub() {
    const double length = tidy::kEffectClips[tidy::clip::Scrub].holdSeconds;
    Track out(length);
    struct Stroke {
        double at, length, fromHz, toHz, gain;
    };
    const std::array<Stroke, 4> strokes{{
        {0.00, 0.26, 900.0, 1500.0, 1.0},
        {0.24, 0.22, 1400.0, 1000.0, 0.8},
        {0.47, 0.27, 1000.0, 1700.0, 0.95},
        {0.72, 0.24, 1600.0, 950.0, 0.75},
    }};
    std::uint32_t seed = 31;
    for (const Stroke& st : strokes) {
        addNoise(out, st.at, st.length, seed++, Pass::Band, 0.8,
                 [=](double t) { return glide(t, st.fromHz, st.toHz, st.length); },
                 [=](double t) { return st.gain * hump(t, 0.0, st.length); });
        // The bristles' soft grain on top, well under the stroke.
        addNoise(out, st.at, st.length, seed++, Pass::Band, 1.2, fixed(2600.0),
                 [=](double t) { return 0.12 * st.gain * hump(t, 0.0, st.length); });
    }
    return out;
}

// 4: liquid pours: a stream whose pitch rises as it fills, with bubbles.
Track pour() {
    Track out(0.7);
    addNoise(out, 0.0, 0.7, 41, Pass::Band, 0.35,
             [](double t) { return glide(t, 500.0, 1400.0, 0.7); },
             [](double t) { return 0.6 * gate(t, 0.03, 0.7, 0.15); });
    Noise dice(42);
    for (int i = 0; i < 14; ++i) {
        // Draw in separate statements: argument order is up to the compiler.
        const double at = dice.between(0.03, 0.6);
        const double hz = dice.between(500.0, 1100.0);
        addBubble(out, at, hz, 0.35);
    }
    return out;
}

// 5: the clock: tick, tock, tick, tock.
Track clockTick() {
    Track out(1.2);
    for (int i = 0; i < 4; ++i) {
        const double at = 0.05 + 0.3 * i;
        const bool tick = i % 2 == 0;
        const double high = tick ? 2600.0 : 1500.0;
        const double ring = tick ? 0.012 : 0.018;
        const double gain = tick ? 1.0 : 0.85;
        addVoice(out, at, 0.2, fixed(high),
                 [=](double t) { return gain * pluck(t, 0.0005, ring); });
        addVoice(out, at, 0.2, fixed(high * 1.58),
                 [=](double t) { return 0.5 * gain * pluck(t, 0.0005, ring * 0.7); });
        if (!tick) {
            // The tock has a hollow wooden body under it.
            addVoice(out, at, 0.2, fixed(600.0),
                     [](double t) { return 0.5 * pluck(t, 0.001, 0.015); });
        }
        addNoise(out, at, 0.02, 51 + static_cast<std::uint32_t>(i), Pass::Band, 0.8, fixed(high),
                 [](double t) { return 0.3 * pluck(t, 0.0003, 0.002); });
    }
    return out;
}

// 6: a task is done: a three-note glockenspiel arpeggio.
Track taskDone() {
    Track out(1.0);
    constexpr std::array<Partial, 4> glock{{{1, 1.0}, {2, 0.25}, {2.76, 0.1}, {5.4, 0.04}}};
    const std::array<double, 3> notes{84, 88, 91};  // C6 E6 G6
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double at = 0.08 * static_cast<double>(i);
        const double decay = i + 1 == notes.size() ? 0.3 : 0.18;
        addVoice(out, at, 1.0 - at, fixed(midiHz(notes[i])),
                 [=](double t) { return pluck(t, 0.002, decay); }, glock);
    }
    return out;
}

// 7: water starts running: a splash, then a steady stream full of bubbles.
Track waterRun() {
    Track out(1.3);
    addNoise(out, 0.0, 0.4, 71, Pass::Low, 1.2, fixed(3000.0),
             [](double t) { return 1.2 * pluck(t, 0.004, 0.07); });
    const auto stream = [](double t) { return 0.45 * gate(t, 0.15, 1.25, 0.35); };
    addNoise(out, 0.03, 1.25, 72, Pass::Band, 0.5,
             [](double t) { return 800.0 + 150.0 * sinCycles(3.0 * t); }, stream);
    addNoise(out, 0.03, 1.25, 73, Pass::Band, 0.6,
             [](double t) { return 1900.0 + 300.0 * sinCycles(5.0 * t + 0.3); },
             [&](double t) { return 0.6 * stream(t); });
    Noise dice(74);
    for (int i = 0; i < 30; ++i) {
        const double at = dice.between(0.05, 1.05);
        const double hz = dice.between(400.0, 1600.0);
        addBubble(out, at, hz, 0.25 * gate(at, 0.1, 1.28, 0.3));
    }
    return out;
}

// 8: the tap turns: a rubbery squeak, then a click as it stops.
Track tapSqueak() {
    Track out(0.35);
    constexpr std::array<Partial, 3> rub{{{1, 1.0}, {2, 0.3}, {3, 0.15}}};
    addVoice(out, 0.0, 0.18,
             [](double t) { return 1500.0 + 3300.0 * t + 120.0 * sinCycles(28.0 * t); },
             [](double t) { return 0.5 * hump(t, 0.0, 0.18); }, rub);
    addNoise(out, 0.22, 0.02, 81, Pass::Band, 0.8, fixed(3000.0),
             [](double t) { return 0.4 * pluck(t, 0.0003, 0.002); });
    addVoice(out, 0.22, 0.13, fixed(900.0), [](double t) { return 0.5 * pluck(t, 0.0005, 0.01); });
    addVoice(out, 0.22, 0.13, fixed(180.0), [](double t) { return 0.6 * pluck(t, 0.001, 0.025); });
    return out;
}

// 9: an arrow is clicked: a springy boing.
Track arrowBoing() {
    Track out(0.55);
    constexpr std::array<Partial, 3> spring{{{1, 1.0}, {2, 0.3}, {3, 0.1}}};
    addVoice(out, 0.0, 0.55,
             [](double t) {
                 const double base = 260.0 + 120.0 * (1.0 - expD(-t / 0.1));
                 return base * (1.0 + 0.35 * expD(-t / 0.12) * sinCycles(14.0 * t));
             },
             [](double t) { return pluck(t, 0.004, 0.15); }, spring);
    return out;
}

// 10: the fridge opens: the seal lets go, the door clunks, bottles clink.
Track fridgeOpen() {
    Track out(0.5);
    constexpr std::array<Partial, 3> body{{{1, 1.0}, {2, 0.4}, {3, 0.15}}};
    addNoise(out, 0.0, 0.2, 101, Pass::Band, 0.7, fixed(700.0),
             [](double t) { return 0.8 * pluck(t, 0.002, 0.025); });
    addVoice(out, 0.03, 0.4, [](double t) { return 70.0 + 60.0 * expD(-t / 0.03); },
             [](double t) { return pluck(t, 0.002, 0.09); }, body);
    addNoise(out, 0.03, 0.3, 102, Pass::Low, 1.0, fixed(400.0),
             [](double t) { return 1.5 * pluck(t, 0.001, 0.03); });
    addVoice(out, 0.13, 0.3, fixed(2200.0), [](double t) { return 0.12 * pluck(t, 0.001, 0.03); });
    addVoice(out, 0.19, 0.3, fixed(2650.0), [](double t) { return 0.1 * pluck(t, 0.001, 0.03); });
    return out;
}

// Soft square-ish tone: odd harmonics falling off fast, so it hums rather than rasps.
constexpr std::array<Partial, 5> kSoftBuzz{{{1, 1.0}, {3, 0.2}, {5, 0.09}, {7, 0.05}, {9, 0.03}}};

// 11: time ran out, try again: two soft low "bwum"s, the second a little lower.
Track failRetry() {
    Track out(0.65);
    const std::array<double, 2> notes{58, 57};  // Bb3 A3
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double hz = midiHz(notes[i]);
        addVoice(out, 0.3 * static_cast<double>(i), 0.24, fixed(hz),
                 [](double t) {
                     const double tremolo = 0.9 + 0.1 * sinCycles(30.0 * t);
                     return tremolo * pluck(t, 0.02, 0.08) * gate(t, 0.0, 0.24, 0.04);
                 },
                 kSoftBuzz);
    }
    return out;
}

// 12: time ran out, game over: a descending "wah-wah-wah-waah".
Track failAgain() {
    Track out(1.6);
    std::array<Partial, 12> brassy{};
    for (std::size_t n = 0; n < brassy.size(); ++n) {
        brassy[n] = {static_cast<double>(n + 1), 1.0 / static_cast<double>(n + 1)};
    }
    const std::array<double, 4> notes{58, 57, 56, 55};  // Bb3 A3 Ab3 G3
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        const double length = last ? 0.65 : 0.26;
        const double hz = midiHz(notes[i]);
        // Room after the tone for the filter to ring down instead of being cut off.
        Track note(length + 0.05);
        addVoice(note, 0.0, length,
                 [=](double t) {
                     const double depth = last ? 0.015 * std::min(t / 0.3, 1.0) : 0.0;
                     const double wobble = depth * sinCycles(5.5 * t);
                     return hz * (1.0 + wobble);
                 },
                 [=](double t) { return gate(t, 0.03, length, last ? 0.2 : 0.06); }, brassy);
        // The "wah": a low-pass that opens and closes once per note.
        Svf mouth(0.35);
        for (std::size_t n = 0; n < note.samples().size(); ++n) {
            const double t = static_cast<double>(n) / kRate;
            const double open = last ? hump(t, 0.0, 0.5) : hump(t, 0.0, length);
            note.samples()[n] = mouth.step(note.samples()[n], 200.0 + 1400.0 * open, Pass::Low);
        }
        out.add(note, 0.3 * static_cast<double>(i));
    }
    return out;
}

// 13: a whole room is done: a short brass fanfare ending on a held chord.
Track roomFanfare() {
    Track out(2.0);
    constexpr std::array<Partial, 6> horn{
        {{1, 1.0}, {2, 0.5}, {3, 0.33}, {4, 0.2}, {5, 0.12}, {6, 0.07}}};
    struct Note {
        double at, length, midi, gain;
    };
    const std::array<Note, 9> notes{{
        {0.00, 0.11, 67, 0.8},  // G4
        {0.12, 0.11, 72, 0.8},  // C5
        {0.24, 0.11, 76, 0.8},  // E5
        {0.36, 0.22, 79, 0.9},  // G5
        {0.60, 0.11, 76, 0.8},  // E5
        {0.72, 1.10, 84, 1.0},  // C6, held
        {0.72, 1.10, 76, 0.45},
        {0.72, 1.10, 72, 0.45},
        {0.72, 1.10, 48, 0.6},  // C3 underneath
    }};
    for (const Note& n : notes) {
        const double hz = midiHz(n.midi);
        const bool held = n.length > 0.5;
        addVoice(out, n.at, n.length,
                 [=](double t) {
                     // Brass scoops up into pitch; held notes get a late vibrato.
                     const double scoop = 1.0 - 0.02 * expD(-t / 0.02);
                     const double depth = held ? 0.006 * std::min(t / 0.4, 1.0) : 0.0;
                     const double vibrato = depth * sinCycles(5.0 * t);
                     return hz * scoop * (1.0 + vibrato);
                 },
                 [=](double t) {
                     const double body = 0.8 + 0.2 * expD(-t / 0.05);
                     return n.gain * body * gate(t, 0.015, n.length, held ? 0.35 : 0.03);
                 },
                 horn);
    }
    // A sparkle of glockenspiel over the last chord.
    const std::array<double, 4> sparkle{91, 96, 100, 103};  // G6 C7 E7 G7
    for (std::size_t i = 0; i < sparkle.size(); ++i) {
        addVoice(out, 0.74 + 0.06 * static_cast<double>(i), 0.8, fixed(midiHz(sparkle[i])),
                 [](double t) { return 0.12 * pluck(t, 0.002, 0.15); });
    }
    return out;
}

// 14: a locked room is tapped: two soft wooden knocks, the second lower, as
// a door that does not open yet. Gentle, since a child may tap it again and again.
Track locked() {
    Track out(0.4);
    constexpr std::array<Partial, 3> wood{{{1, 1.0}, {2.3, 0.25}, {3.9, 0.08}}};
    const std::array<double, 2> knocks{520.0, 410.0};
    for (std::size_t i = 0; i < knocks.size(); ++i) {
        const double at = 0.14 * static_cast<double>(i);
        const double hz = knocks[i];
        addVoice(out, at, 0.2, [=](double t) { return hz * (1.0 + 0.08 * expD(-t / 0.01)); },
                 [](double t) { return pluck(t, 0.004, 0.035); }, wood);
        addNoise(out, at, 0.03, 141 + static_cast<std::uint32_t>(i), Pass::Low, 1.0, fixed(1200.0),
                 [](double t) { return 0.3 * pluck(t, 0.001, 0.006); });
    }
    return out;
}

// ---------------------------------------------------------------------------
// Background music: eight bars in C at 120 bpm, exactly 16 s, looping.

Track musicLoop() {
    constexpr double kEighth = 0.25;
    constexpr int kBars = 8;
    Track out(kBars * 8 * kEighth, /*loops=*/true);

    // Melody as (midi, eighths); 0 is a rest. Each bar adds up to 8 eighths.
    struct Step {
        int midi, eighths;
    };
    const std::array<Step, 30> melody{{
        {72, 2}, {76, 2}, {79, 2}, {76, 2},  // C
        {74, 2}, {79, 2}, {77, 2}, {74, 2},  // G
        {72, 2}, {76, 2}, {81, 3}, {79, 1},  // Am
        {81, 2}, {79, 2}, {77, 4},           // F
        {72, 2}, {76, 2}, {79, 2}, {84, 2},  // C
        {81, 2}, {77, 2}, {81, 2}, {84, 2},  // F
        {79, 2}, {77, 2}, {74, 2}, {71, 2},  // G
        {72, 4}, {67, 2}, {71, 2},           // C, leading back to the top
    }};
    constexpr std::array<Partial, 3> mallet{{{1, 1.0}, {2, 0.12}, {4, 0.08}}};
    int at = 0;
    for (const Step& s : melody) {
        const double length = s.eighths * kEighth;
        if (s.midi != 0) {
            addVoice(out, at * kEighth, length + 0.6, fixed(midiHz(s.midi)),
                     [=](double t) {
                         const double release = t > length ? expD(-(t - length) / 0.12) : 1.0;
                         return pluck(t, 0.004, 0.45) * release;
                     },
                     mallet);
        }
        at += s.eighths;
    }

    // Per bar: bass root, bass fifth, and the chord for the off-beat plucks.
    struct Bar {
        int root, fifth;
        std::array<int, 3> chord;
    };
    const std::array<Bar, kBars> bars{{
        {48, 43, {60, 64, 67}},  // C
        {43, 50, {59, 62, 67}},  // G
        {45, 52, {60, 64, 69}},  // Am
        {41, 48, {60, 65, 69}},  // F
        {48, 43, {60, 64, 67}},  // C
        {41, 48, {60, 65, 69}},  // F
        {43, 50, {59, 62, 67}},  // G
        {48, 43, {60, 64, 67}},  // C
    }};
    constexpr std::array<Partial, 3> softBass{{{1, 1.0}, {2, 0.25}, {3, 0.11}}};
    for (int b = 0; b < kBars; ++b) {
        const Bar& bar = bars[static_cast<std::size_t>(b)];
        const double barStart = b * 8 * kEighth;
        for (int half = 0; half < 2; ++half) {
            const double hz = midiHz(half == 0 ? bar.root : bar.fifth);
            addVoice(out, barStart + half * 4 * kEighth, 1.0, fixed(hz),
                     [](double t) { return 0.55 * pluck(t, 0.01, 0.6) * gate(t, 0.0, 1.0, 0.08); },
                     softBass);
        }
        for (int beat : {1, 3}) {
            for (int note : bar.chord) {
                addVoice(out, barStart + beat * 2 * kEighth, 0.8, fixed(midiHz(note)),
                         [](double t) { return 0.16 * pluck(t, 0.005, 0.12); }, mallet);
            }
        }
    }

    // A light shaker on every eighth, a touch louder off the beat.
    for (int e = 0; e < kBars * 8; ++e) {
        const double gain = e % 2 == 1 ? 0.07 : 0.04;
        addNoise(out, e * kEighth, 0.12, 900 + static_cast<std::uint32_t>(e), Pass::High, 1.0,
                 fixed(3500.0), [=](double t) { return gain * pluck(t, 0.003, 0.018); });
    }
    return out;
}

// ---------------------------------------------------------------------------
// Which function makes which clip. Checked against the catalogue at compile
// time so a new catalogue entry cannot ship without a sound.

struct ClipMaker {
    int number;
    Track (*make)();
    double levelDb = 0.0;  // against the loudness target
};

constexpr std::array<ClipMaker, tidy::kEffectClips.size()> kMakers{{
    {0, guideStep},
    {1, guideHint},
    {2, pickUp},
    {3, scrub, -4.0},  // heard for whole seconds at a time, so it sits under the rest
    {4, pour},
    {5, clockTick},
    {6, taskDone},
    {7, waterRun},
    {8, tapSqueak},
    {9, arrowBoing},
    {10, fridgeOpen},
    {11, failRetry},
    {12, failAgain},
    {13, roomFanfare},
    {14, locked, -3.0},  // a soft answer, not an alarm
}};

constexpr bool everyClipHasAMaker() {
    for (std::size_t i = 0; i < kMakers.size(); ++i) {
        if (kMakers[i].number != tidy::kEffectClips[i].number || kMakers[i].make == nullptr) {
            return false;
        }
    }
    return true;
}
static_assert(everyClipHasAMaker(), "kMakers must list every catalogue clip, in order");

// ---------------------------------------------------------------------------
// Output.

void scale(Track& track, double gain) {
    for (double& v : track.samples()) v *= gain;
}

// Rounds off peaks above half the ceiling so that none reaches it, leaving
// the body of the sound alone.
void softLimit(Track& track, double ceiling) {
    const double knee = 0.5 * ceiling;
    for (double& v : track.samples()) {
        const double a = std::fabs(v);
        if (a <= knee) continue;
        const double over = (a - knee) / (ceiling - knee);
        const double limited = knee + (ceiling - knee) * (1.0 - expD(-over));
        v = v < 0 ? -limited : limited;
    }
}

// Brings a sound played at `volume` to the loudness target plus `levelDb`,
// with every sample under `ceiling`. Limiting takes some loudness away, so
// the level is set again a few times.
void level(Track& track, double volume, double levelDb, double ceiling) {
    const double wanted = dbToGain(tidy::loudness::kTargetDb + levelDb) / volume;
    for (int pass = 0; pass < 4; ++pass) {
        const double rms = std::sqrt(tidy::loudness::loudestMeanSquare(track.samples()));
        if (rms == 0.0) return;
        scale(track, wanted / rms);
        softLimit(track, ceiling);
    }
}

// Guarantees an effect ends in silence even if a tail is still ringing.
void fadeOutTail(Track& track, double seconds) {
    auto& s = track.samples();
    const std::size_t n = std::min(s.size(), static_cast<std::size_t>(samplesIn(seconds)));
    for (std::size_t i = 0; i < n; ++i) {
        s[s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
    }
}

void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

std::string encodeWav(const Track& track) {
    const auto& s = track.samples();
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);         // fmt chunk size
    putLe(out, 1, 2);          // PCM
    putLe(out, 1, 2);          // mono
    putLe(out, kRate, 4);
    putLe(out, kRate * 2, 4);  // bytes per second
    putLe(out, 2, 2);          // bytes per frame
    putLe(out, 16, 2);         // bits per sample
    out += "data";
    putLe(out, dataBytes, 4);
    for (double v : s) {
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        putLe(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFFu, 2);
    }
    return out;
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tidyup-soundgen OUTDIR\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec || !std::filesystem::is_directory(outDir)) {
        std::cerr << "tidyup-soundgen: cannot create output folder " << outDir
                  << (ec ? ": " + ec.message() : std::string()) << '\n';
        return 1;
    }

    const auto write = [&](std::string_view name, const Track& track) {
        const std::filesystem::path path = outDir / name;
        if (!writeFile(path, encodeWav(track))) {
            std::cerr << "tidyup-soundgen: cannot write " << path << '\n';
            return false;
        }
        return true;
    };

    // Effects play at volume 1, the tune at the music's volume.
    for (const tidy::EffectClip& clip : tidy::kEffectClips) {
        const ClipMaker& maker = kMakers[static_cast<std::size_t>(clip.number)];
        Track track = maker.make();
        level(track, 1.0, maker.levelDb, tidy::loudness::kEffectPeak);
        fadeOutTail(track, 0.01);
        if (!write(clip.file, track)) return 1;
    }
    Track music = musicLoop();
    // Just under full scale in the file, so the samples never wrap.
    level(music, tidy::kMusicVolume, 0.0,
          std::min(0.98, tidy::loudness::kMusicPeakInMix / tidy::kMusicVolume));
    if (!write(tidy::kMusicFile, music)) return 1;

    std::cout << "tidyup-soundgen: wrote " << tidy::kEffectClips.size() + 1 << " files to "
              << outDir.string() << '\n';
    return 0;
}
