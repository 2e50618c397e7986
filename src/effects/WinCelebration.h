#pragma once
// Celebrates what the player wins, without touching the payout: when the result
// window opens it counts the total up, then sends coins (and diamonds) flying to
// the header's counters, which hold the old amount back and step up as each
// piece lands, pulsing. A win large against the stake gets its moment: a burst
// of sparks, the lights round the disk flashing and a fanfare, bigger for bigger
// wins. Coins gained anywhere else (a video's reward, a chance game's prize)
// show as "+N" by the counter and count in.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class TouchFeel;

class AudioSource;
class CountingLabel;
class Label;
class ParticleSystem;
class SceneObject;
class Sprite;

class WinCelebration : public Component {
public:
    // The result window and its totals.
    SceneObject* resultWindow = nullptr;
    CountingLabel* totalWin = nullptr;
    const Label* totalStake = nullptr;
    // The header's counters: what flies lands on the icon and pulses the counter.
    CountingLabel* coins = nullptr;
    SceneObject* coinIcon = nullptr;
    SceneObject* coinCounter = nullptr;
    CountingLabel* diamonds = nullptr;
    SceneObject* diamondIcon = nullptr;
    SceneObject* diamondCounter = nullptr;
    const Label* level = nullptr;  // a level up is a big moment too
    // What else the round won, told on the result window: its egg sprites (empty: none) and
    // BingoLand's lines of five.
    std::vector<const Sprite*> resultEggs;
    const int32_t* fiveLines = nullptr;
    // Pieces that fly, taken in turn; each carries a sprite.
    std::vector<SceneObject*> flyers;
    // The big moment.
    ParticleSystem* burst = nullptr;
    SceneObject* flash = nullptr;
    // "BIG WIN!" and its bigger brothers, popping up over the disk.
    Label* banner = nullptr;
    // "+N" by the coin counter.
    Label* gainNotice = nullptr;
    AudioSource* sound = nullptr;
    const TouchFeel* touch = nullptr;  // the big win's vibration

    // 0 for an ordinary win, 1..3 for bigger and bigger ones.
    static int BigWinTier(int64_t won, int64_t stake);
    int LastTier() const { return lastTier_; }
    int Moments() const { return moments_; }
    bool Celebrating() const { return phase_ != Phase::Idle; }

    void Update() override;

private:
    enum class Phase { Idle, Counting, Flying };
    struct Flight {
        SceneObject* piece;
        Vec2 from, to;
        float delay, elapsed;
        float side;  // which way it curves
        CountingLabel* counter;
        int64_t amount;
        SceneObject* pulse;
    };
    struct Pulse {
        SceneObject* object;
        float left;
    };

    void OnResultOpened();
    void LaunchFlights();
    void Fly(std::string_view sprite, int pieces, int64_t amount, Vec2 from, SceneObject* to, CountingLabel* counter,
             SceneObject* pulse, float startDelay);
    void Finish();
    // The round's moment once the count is done: the biggest tier, with a title for each thing won.
    void CelebrateRound();
    void BigMoment(int tier, bool withBanner = true, std::string_view title = {});
    void ShowBanner(const std::string& title);
    // A tap while the result counts up or the coins fly: everything at its end at once.
    void SkipToEnd();
    void ShowGain(int64_t amount);
    void Advance(float dt);
    void Play(const std::string& clip);

    Phase phase_ = Phase::Idle;
    bool resultOpen_ = false;
    int64_t won_ = 0, stake_ = 0;
    int64_t lastCoins_ = -1, lastLevel_ = -1;
    std::vector<Flight> flights_;
    std::vector<Pulse> pulses_;
    size_t nextFlyer_ = 0;
    float flashLeft_ = 0, flashLength_ = 0;
    float noticeLeft_ = 0;
    float bannerLeft_ = 0;
    Vec3 noticeHome_{};
    int lastTier_ = 0;
    int moments_ = 0;
    int frames_ = 0;
    bool wasHeld_ = false;
    int kindTier_ = 0;
    std::vector<std::string> kindTitles_;
    // Titles still to show after the one on the banner now.
    std::vector<std::string> bannerQueue_;
};

}  // namespace eggspin
