#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/draw/ClipSynth.h"
#include "app/sdl/SdlAudio.h"

namespace eggspin {
namespace {

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(ClipSynth, ChoosesTheSoundFromWordsInTheName) {
    using S = ClipSynth::Sound;
    const std::pair<const char*, S> cases[] = {
        {"eggchance_ac_bg", S::Tune},
        {"bingochance_ac_Startbg", S::Tune},
        {"ng_ac_bg3", S::Tune},
        {"jackpot_ac_starteff", S::Jackpot},
        {"eggchance_ac_starteff", S::Fanfare},
        {"jackpot_ac_remaineff", S::Alarm},
        {"bomb_effect", S::Explosion},
        {"coin_get", S::Coin},
        {"button_click", S::Click},
        {"ui_dull_tick", S::Dull},
        {"coin_tick", S::Tick},
        {"zzz", S::Blip},
        {"", S::Blip},
    };
    for (const auto& [name, sound] : cases) EXPECT_EQ(ClipSynth::Classify(name), sound) << name;
}

TEST(ClipSynth, TunesLoopForSecondsAndEffectsAreShortAndNoneAreSilent) {
    const int rate = 22050;
    const auto tune = ClipSynth::Synthesize("levelup_ac_bg", rate);
    const auto effect = ClipSynth::Synthesize("eggchance_ac_jackpoteff", rate);
    const auto blip = ClipSynth::Synthesize("never_heard_of_it", rate);
    EXPECT_GT(tune.size(), static_cast<size_t>(rate * 6));
    EXPECT_LT(effect.size(), static_cast<size_t>(rate * 3));
    EXPECT_LT(blip.size(), static_cast<size_t>(rate / 2));
    for (const auto* clip : {&tune, &effect, &blip}) {
        EXPECT_GT(Rms(*clip), 0.03);
        for (float v : *clip) ASSERT_LE(std::fabs(v), 1.0f);
    }
    // The same name always sounds the same; another tune name sounds different.
    EXPECT_EQ(tune, ClipSynth::Synthesize("levelup_ac_bg", rate));
    EXPECT_NE(tune, ClipSynth::Synthesize("jackpot_ac_bg", rate));
}

TEST(SdlAudio, FallsBackToTheDummyDriverAndStillPlays) {
    // A driver that does not exist stands for a machine without a sound card.
    ::setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    MemoryLog log;
    {
        SdlAudio audio(log);
        ASSERT_TRUE(audio.Ready());
        EXPECT_TRUE(audio.OnDummyDriver());
        EXPECT_EQ(log.Count("dummy"), 1u);
        audio.Play(3, "eggchance_ac_bg", 1.0f, true);
        audio.PlayOneShot(4, "bomb_effect", 0.5f);
        audio.PlayOneShot(4, "bomb_effect", 0.5f);
        EXPECT_EQ(audio.ClipCount(), 2u);  // synthesised once each
        EXPECT_EQ(Mix_Playing(-1), 3);
        audio.SetPaused(true);
        EXPECT_EQ(Mix_Paused(-1), 3);
        audio.SetPaused(false);
        EXPECT_EQ(Mix_Paused(-1), 0);
        audio.Stop(3);
        EXPECT_EQ(Mix_Playing(-1), 2);
        audio.Stop(99);  // a source that never played
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace eggspin
