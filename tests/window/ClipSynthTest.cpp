#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/draw/ClipSynth.h"
#include "app/sdl/SdlAudio.h"

namespace eggspin {
namespace {

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    // An empty clip counts as silent instead of dividing by zero, so it fails the loudness check
    // below.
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
    // In samples at this rate: a tune has over 132300, an effect under 66150 and a blip under
    // 11025.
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
        audio.FinishClips();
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

// A clip not made yet is made off the calling thread: the call returns at once, and the clip
// starts once made, at the volume last set, unless its source was stopped or given another clip.
TEST(SdlAudio, AClipNotMadeYetStartsOnceMadeAsItWasLastAskedFor) {
    ::setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    MemoryLog log;
    {
        SdlAudio audio(log);
        ASSERT_TRUE(audio.Ready());
        audio.Preload(std::vector<std::string>{"coin_effect"});
        audio.PlayOneShot(0, "coin_effect", 1.0f);
        EXPECT_EQ(Mix_Playing(-1), 1) << "a clip made ahead plays at once";
        audio.Play(1, "ng_ac_bg2", 1.0f, true);
        EXPECT_EQ(Mix_Playing(-1), 1) << "a tune not made yet waits for its maker";
        audio.SetVolume(1, 0.25f);
        audio.Play(2, "ng_ac_bg3", 1.0f, true);
        audio.Stop(2);  // stopped before it was made: never starts
        audio.Play(3, "jackpot_ac_bg", 1.0f, true);
        audio.Play(3, "levelup_ac_bg", 1.0f, true);  // the source's last clip is the one it plays
        audio.FinishClips();
        EXPECT_EQ(audio.ClipCount(), 5u);
        EXPECT_EQ(Mix_Playing(-1), 3);  // the coin, source 1's tune and source 3's last one
        // Sources take channels in the order they first play: source 1 has the first.
        EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
        EXPECT_EQ(Mix_Playing(1), 0) << "the stopped source's tune started";
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace eggspin
