#pragma once
// Makes every sound of the game from its clip name, so no audio files ship:
// short looping tunes for background names (those with "bg"), effects chosen by
// words in the name ("start", "jackpot", "bomb", "coin" ...), a blip otherwise.
#include <cstdint>
#include <string_view>
#include <vector>

namespace eggspin {

class ClipSynth {
public:
    enum class Sound {
        Tune,
        Fanfare,
        Jackpot,
        Alarm,
        Explosion,
        Coin,
        Win,
        Click,
        Whoosh,
        Pluck,
        Fail,
        Rise,
        Blip,
        Dull,
        Tick
    };

    static Sound Classify(std::string_view name);
    static bool IsMusic(std::string_view name) { return Classify(name) == Sound::Tune; }
    // Mono samples in -1..1 at `rate` samples a second; the same name always gives the same sound.
    static std::vector<float> Synthesize(std::string_view name, int rate);
};

}  // namespace eggspin
