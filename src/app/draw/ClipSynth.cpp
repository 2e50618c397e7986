/*
 * Turns a clip name into mono samples without any stored audio. Synthesize classifies the name by
 * the words in it, hashes it into a seed and hands the seed to Tune for music or to Effect for the
 * rest. These mix oscillator notes and filtered noise into a Track buffer, which Finish scales to
 * a chosen peak and gives away. Randomness comes only from the seed, so changing the order or
 * number of draws changes how existing names sound.
 */
#include "app/draw/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace eggspin {
namespace {

constexpr float kTau = 6.2831853f;

uint64_t Fnv(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    // The product wraps as unsigned arithmetic does. The cast to uint8_t keeps bytes above 127 the
    // same whether char is signed or not.
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return h;
}

// A small seeded generator, so each name has its own tune and noise.
struct Rng {
    uint64_t s;
    uint32_t Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // Takes the top 31 bits, because the low bits of such a generator repeat in short cycles.
        return static_cast<uint32_t>(s >> 33);
    }
    float Unit() { return static_cast<float>(Next() % 10000) / 10000.0f; }
    float Signed() { return Unit() * 2 - 1; }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

// Note 69 is 440 Hz and 12 semitones double the frequency, so note 81 gives 880 Hz.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

class Track {
public:
    Track(int rate, float seconds) : rate_(rate), samples_(static_cast<size_t>(rate * seconds), 0.0f) {}

    enum class Wave { Sine, Triangle, Square, Saw };

    // A note with a short attack and an exponential decay; `wrap` lets its tail come round a loop.
    void Tone(float start, float length, float freq, float gain, Wave wave, float decay = 3.0f, float slide = 0.0f,
              bool wrap = false) {
        // Phase is summed sample by sample, in cycles, rather than computed as frequency times
        // time, so a sliding pitch bends without jumps in the wave.
        double phase = 0;
        Mix(start, length, wrap, [&](float t) {
            // slide is the relative change reached at the note's end: the kick's 110 Hz with -0.6
            // falls to 44 Hz. The floor under length avoids a division by zero.
            const float f = freq * (1 + slide * t / std::max(0.001f, length));
            phase += f / rate_;
            const float p = static_cast<float>(phase - std::floor(phase));
            float v = 0;
            switch (wave) {
                case Wave::Sine:
                    v = std::sin(kTau * p);
                    break;
                case Wave::Triangle:
                    v = 4 * std::fabs(p - 0.5f) - 1;
                    break;
                case Wave::Square:
                    v = (p < 0.5f ? 0.6f : -0.6f) + 0.3f * std::sin(kTau * p);
                    break;
                case Wave::Saw:
                    v = (2 * p - 1) * 0.6f;
                    break;
            }
            // Fades of 6 ms in and 20 ms out bring the wave to zero at both ends, which avoids
            // clicks.
            const float attack = std::min(1.0f, t / 0.006f);
            const float release = std::min(1.0f, (length - t) / 0.02f);
            return v * gain * attack * release * std::exp(-decay * t);
        });
    }
    void Noise(float start, float length, float gain, float decay, Rng& rng, float lowpass = 0.5f, bool wrap = false) {
        float smooth = 0;
        Mix(start, length, wrap, [&](float t) {
            // A one-pole low-pass: the value moves part of the way toward fresh noise, so 0.95
            // stays hissy and 0.12 gives a soft rush. Each sample takes a draw from the caller's
            // generator, so changing a noise's length shifts the draws that follow it.
            smooth += (rng.Signed() - smooth) * lowpass;
            const float release = std::min(1.0f, (length - t) / 0.01f);
            return smooth * gain * release * std::exp(-decay * t);
        });
    }
    // Call this last, as it moves the buffer out of the track. Scaling by the loudest sample holds
    // the result to the peak however many notes overlap; a silent track is left alone, since top
    // would be a zero divisor.
    std::vector<float> Finish(float peak) {
        float top = 0;
        for (float v : samples_) top = std::max(top, std::fabs(v));
        if (top > 0)
            for (float& v : samples_) v = v * (peak / top);
        return std::move(samples_);
    }

private:
    // Adds `sample(t)` from `start` for `length` seconds; `wrap` lets the tail come round a loop.
    template <typename Sample>
    void Mix(float start, float length, bool wrap, Sample sample) {
        const size_t n = samples_.size();
        const auto from = static_cast<size_t>(start * rate_);
        const auto count = static_cast<size_t>(length * rate_);
        for (size_t i = 0; i < count; ++i) {
            size_t at = from + i;
            // Past the end a sound is cut off or, with wrap, carries on from the buffer's first
            // sample, added to what is there.
            if (at >= n) {
                if (!wrap) break;
                at %= n;
            }
            samples_[at] += sample(static_cast<float>(i) / rate_);
        }
    }

    int rate_;
    std::vector<float> samples_;
};

using Wave = Track::Wave;

std::vector<float> Tune(uint64_t seed, int rate) {
    Rng rng{seed | 1};
    // Six tempos from 104 to 144 in steps of 8; at 120 a beat lasts 0.5 s and the 16-beat loop 8
    // s.
    const float bpm = 104.0f + static_cast<float>(rng.Below(6)) * 8.0f;
    const float beat = 60.0f / bpm;
    const int bars = 4;
    const float length = bars * 4 * beat;
    Track track(rate, length);
    const float key = 57.0f + static_cast<float>(rng.Below(7));
    // Major scale steps and a few friendly chord orders (degrees of the scale).
    constexpr std::array<int, 7> major = {0, 2, 4, 5, 7, 9, 11};
    constexpr std::array<std::array<int, 4>, 4> progressions = {
        {{0, 4, 5, 3}, {0, 3, 4, 3}, {5, 3, 0, 4}, {0, 5, 3, 4}}};
    const auto& prog = progressions[static_cast<size_t>(rng.Below(4))];
    auto degree = [&](int d) {
        // Rounds down for negative degrees, where plain division would round toward zero: -1 gives
        // octave -1 and index 6, so 11 - 12, one semitone below the key. Degree 8 gives 2 + 12, or
        // 14 semitones above it.
        const int octave = d >= 0 ? d / 7 : (d - 6) / 7;
        return key + static_cast<float>(major[static_cast<size_t>(d - octave * 7)] + 12 * octave);
    };
    int melody = 7 + rng.Below(3);
    for (int bar = 0; bar < bars; ++bar) {
        const int root = prog[static_cast<size_t>(bar)];
        const float barStart = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            const float t = barStart + b * beat;
            // Bass on every beat, root and fifth.
            track.Tone(t, beat * 0.9f, Midi(degree(root) - 24 + (b % 2 ? 7 : 0)), 0.34f, Wave::Triangle, 2.5f);
            // Kick on one and three, a snare of noise on two and four, hats on the off-beats.
            if (b % 2 == 0)
                track.Tone(t, 0.16f, 110.0f, 0.45f, Wave::Sine, 18.0f, -0.6f);
            else
                track.Noise(t, 0.14f, 0.22f, 22.0f, rng, 0.8f);
            track.Noise(t + beat / 2, 0.05f, 0.07f, 60.0f, rng, 0.95f);
            // Chord arpeggio in eighths.
            for (int e = 0; e < 2; ++e) {
                // Cycles 0, 1, 2 through the bar's eighths; doubled, that steps through root,
                // third and fifth of the chord.
                const int step = (b * 2 + e) % 3;
                track.Tone(t + e * beat / 2, beat * 0.45f, Midi(degree(root + step * 2) - 12), 0.11f, Wave::Square,
                           6.0f);
            }
        }
        // A melody walking the scale near the chord.
        float at = barStart;
        // The margin absorbs rounding in the summed lengths, so no extra note starts on the bar
        // line. A beat-long note on the last eighth runs into the next bar, and in the last bar
        // wraps to the loop's start.
        while (at < barStart + 4 * beat - 0.01f) {
            const float len = beat * (rng.Below(3) == 0 ? 1.0f : 0.5f);
            melody = std::clamp(melody + rng.Below(5) - 2, 4, 12);
            // One draw in five leaves a rest; the time still moves on below.
            if (rng.Below(5) != 0) track.Tone(at, len * 0.95f, Midi(degree(melody)), 0.2f, Wave::Sine, 3.0f, 0, true);
            at += len;
        }
    }
    return track.Finish(0.55f);
}

// Each case sizes its own track. Kinds that take no draw, such as Coin or Win, sound the same for
// every name, while Tick and Pluck vary their pitch with the seed. Blip has no case and takes the
// default.
std::vector<float> Effect(ClipSynth::Sound sound, uint64_t seed, int rate) {
    Rng rng{seed | 1};
    using S = ClipSynth::Sound;
    switch (sound) {
        case S::Fanfare: {
            Track t(rate, 1.1f);
            const float notes[] = {72, 76, 79, 84};
            for (int i = 0; i < 4; ++i) t.Tone(i * 0.11f, i == 3 ? 0.7f : 0.16f, Midi(notes[i]), 0.5f, Wave::Square, 3);
            t.Tone(0.33f, 0.75f, Midi(60), 0.3f, Wave::Triangle, 2);
            return t.Finish(0.8f);
        }
        case S::Jackpot: {
            Track t(rate, 1.8f);
            for (int r = 0; r < 2; ++r)
                for (int i = 0; i < 6; ++i)
                    t.Tone(r * 0.5f + i * 0.07f, 0.25f, Midi(72.0f + i * 4 + r * 2), 0.35f, Wave::Square, 5);
            for (int i = 0; i < 10; ++i)
                t.Tone(1.0f + i * 0.06f, 0.3f, Midi(96.0f + rng.Below(8)), 0.15f, Wave::Sine, 8);
            t.Tone(1.0f, 0.8f, Midi(60), 0.35f, Wave::Triangle, 1.5f);
            return t.Finish(0.8f);
        }
        case S::Alarm: {
            Track t(rate, 0.9f);
            for (int i = 0; i < 6; ++i) t.Tone(i * 0.15f, 0.13f, Midi(i % 2 ? 81.0f : 86.0f), 0.4f, Wave::Square, 1);
            return t.Finish(0.7f);
        }
        case S::Explosion: {
            Track t(rate, 0.8f);
            t.Noise(0, 0.8f, 0.8f, 5.0f, rng, 0.25f);
            t.Tone(0, 0.5f, 70.0f, 0.7f, Wave::Sine, 6.0f, -0.5f);
            return t.Finish(0.85f);
        }
        case S::Coin: {
            Track t(rate, 0.45f);
            t.Tone(0, 0.08f, Midi(83), 0.4f, Wave::Square, 4);
            t.Tone(0.07f, 0.38f, Midi(88), 0.4f, Wave::Square, 7);
            return t.Finish(0.6f);
        }
        case S::Win: {
            Track t(rate, 1.0f);
            const float notes[] = {67, 71, 74, 79};
            // Starts are 0.08 s apart and lengths shrink by the same amount, so the notes pile
            // into a chord that ends together at 0.9 s.
            for (int i = 0; i < 4; ++i) t.Tone(i * 0.08f, 0.9f - i * 0.08f, Midi(notes[i]), 0.3f, Wave::Triangle, 3);
            return t.Finish(0.75f);
        }
        case S::Click: {
            Track t(rate, 0.06f);
            t.Tone(0, 0.05f, 1800, 0.5f, Wave::Sine, 70);
            t.Noise(0, 0.02f, 0.3f, 150, rng, 0.9f);
            return t.Finish(0.5f);
        }
        case S::Dull: {
            // A refused tap: low, soft and short, felt more than heard.
            Track t(rate, 0.09f);
            t.Tone(0, 0.08f, 190, 0.45f, Wave::Triangle, 45, -0.2f);
            return t.Finish(0.35f);
        }
        case S::Tick: {
            Track t(rate, 0.04f);
            t.Tone(0, 0.035f, Midi(93.0f + rng.Below(3)), 0.35f, Wave::Square, 90);
            return t.Finish(0.3f);
        }
        case S::Whoosh: {
            Track t(rate, 0.5f);
            t.Noise(0, 0.5f, 0.6f, 4.0f, rng, 0.12f);
            t.Tone(0, 0.45f, 300, 0.25f, Wave::Sine, 5, 1.5f);
            return t.Finish(0.6f);
        }
        case S::Pluck: {
            Track t(rate, 0.35f);
            t.Tone(0, 0.35f, Midi(76.0f + rng.Below(5)), 0.5f, Wave::Triangle, 12);
            return t.Finish(0.6f);
        }
        case S::Fail: {
            Track t(rate, 0.9f);
            const float notes[] = {67, 63, 60};
            for (int i = 0; i < 3; ++i) t.Tone(i * 0.22f, 0.3f, Midi(notes[i]), 0.4f, Wave::Saw, 3, -0.03f);
            return t.Finish(0.65f);
        }
        case S::Rise: {
            Track t(rate, 1.0f);
            // Steps of two semitones, with one more added from the fifth note on: 60, 62, 64, 66,
            // then 69, 71, 73, 75.
            for (int i = 0; i < 8; ++i)
                t.Tone(i * 0.08f, 0.2f, Midi(60.0f + i * 2 + (i > 3 ? 1 : 0)), 0.35f, Wave::Square, 6);
            t.Tone(0.64f, 0.36f, Midi(79), 0.35f, Wave::Triangle, 3);
            return t.Finish(0.75f);
        }
        default: {
            Track t(rate, 0.16f);
            t.Tone(0, 0.16f, 880, 0.5f, Wave::Sine, 18, 0.2f);
            return t.Finish(0.55f);
        }
    }
}

bool Has(const std::string& s, std::string_view word) { return s.find(word) != std::string::npos; }

}  // namespace

// The first match wins, so the order of the tests matters: "win_bg" is a tune, "jackpot_win" a
// jackpot and "btn_start" a fanfare. Words match anywhere in the name, so a new one can catch
// names that a later line used to take.
ClipSynth::Sound ClipSynth::Classify(std::string_view name) {
    std::string s(name);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (s.size() >= 2 && (s.ends_with("bg") || Has(s, "_bg") || Has(s, "bgm") || Has(s, "music"))) return Sound::Tune;
    if (Has(s, "remain") || Has(s, "alarm") || Has(s, "timeout") || Has(s, "warn")) return Sound::Alarm;
    if (Has(s, "jackpot")) return Sound::Jackpot;
    if (Has(s, "dull")) return Sound::Dull;
    if (Has(s, "tick")) return Sound::Tick;
    if (Has(s, "start") || Has(s, "fanfare")) return Sound::Fanfare;
    if (Has(s, "bomb") || Has(s, "explo") || Has(s, "crush") || Has(s, "rock")) return Sound::Explosion;
    if (Has(s, "coin") || Has(s, "diamond") || Has(s, "pay")) return Sound::Coin;
    if (Has(s, "win") || Has(s, "bingo") || Has(s, "clear") || Has(s, "egg")) return Sound::Win;
    if (Has(s, "click") || Has(s, "btn") || Has(s, "button") || Has(s, "tap")) return Sound::Click;
    if (Has(s, "shoot") || Has(s, "launch") || Has(s, "rocket") || Has(s, "whoosh")) return Sound::Whoosh;
    if (Has(s, "hit") || Has(s, "land") || Has(s, "hole") || Has(s, "ball")) return Sound::Pluck;
    if (Has(s, "fail") || Has(s, "lose") || Has(s, "miss")) return Sound::Fail;
    if (Has(s, "level") || Has(s, "up")) return Sound::Rise;
    return Sound::Blip;
}

std::vector<float> ClipSynth::Synthesize(std::string_view name, int rate) {
    rate = std::clamp(rate, 8000, 192000);
    const Sound sound = Classify(name);
    // The seed comes from the name as written, though Classify ignores case: "Tick" and "tick" are
    // the same kind of sound but may differ in pitch.
    const uint64_t seed = Fnv(name);
    return sound == Sound::Tune ? Tune(seed, rate) : Effect(sound, seed, rate);
}

}  // namespace eggspin
