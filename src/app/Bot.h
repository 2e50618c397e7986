#pragma once
// A player that plays the game headless: sets stakes within its coins, presses
// start, turns BingoLand blocks, answers the chance games and the offers with
// set probabilities, and keeps the figures for a report. A watchdog notes the
// screen it is on when the game stops moving, so a stuck run says where.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "app/BotReport.h"
#include "app/BotStrategy.h"
#include "platform/Random.h"

namespace eggspin {

class GameSession;
class SceneObject;
class ScriptedAdNetwork;

struct BotOptions {
    int rounds = 100;
    uint64_t seed = 1;
    std::string strategy;           // a BotStrategy name; empty: the mixed default
    double watchOffer = 0.7;        // watch an offered video (else decline)
    double watchToEnd = 0.9;        // a started video is watched to the end (else closed early)
    double videoFills = 0.9;        // a video load succeeds (scripted network)
    double turnPerSecond = 0.4;     // BingoLand: chance per second of turning a block
    double playDiamondGame = 0.05;  // between rounds, with enough diamonds
    double continueDiamond = 0.5;   // after an empty bubble, pay to continue
    double takePot = 0.35;          // after a won bubble, take the pot
    double freeCoins = 0.1;         // between rounds, press the free-coin button
    int maxStakeSteps = 10;         // stakes are multiples of 10 up to this many steps
    double watchdogSeconds = 300;   // game time without any change before the bot counts as stuck
    double startAtRingAngle = -1;   // 0..360: press START only when the ring stands at this angle
};

class Bot {
public:
    // With a scripted ad network the bot answers the network too (loads fill, videos
    // are watched or closed), so a seed replays the whole run.
    Bot(GameSession& session, BotOptions options, ScriptedAdNetwork* ads = nullptr);

    // Looks at the table and acts, once per frame before the step.
    void Act();
    bool Done() const { return roundsDone_ >= options_.rounds; }
    // The watchdog found nothing changing; Report().stuck says where.
    bool Stuck() const { return !report_.stuck.empty(); }
    int RoundsDone() const { return roundsDone_; }
    // The report so far (the final profile is read now).
    BotReport Report() const;
    // The screen and state the game is in, in one line.
    std::string Screen() const;

private:
    bool Chance(double p) { return random_.Unit() < p; }
    bool Tap(SceneObject* button);
    bool Tappable(SceneObject* button) const;
    void Note(std::string action);
    void Bet();
    void FinishRound();
    // Answers an open offer window; true while one is open.
    bool AnswerOffers();
    void PlayBingoLand();
    void PlayChanceGames();
    void PlayDiamondGame();
    void CheckInvariants();
    void CountCoinsOfChanceGames();
    void CountEggs();
    void AnswerAdNetwork();
    void Watch();
    uint64_t Signature() const;

    GameSession& session_;
    ScriptedAdNetwork* ads_ = nullptr;
    int loadsAnswered_ = 0, showsAnswered_ = 0, interstitialLoadsAnswered_ = 0, interstitialShowsAnswered_ = 0;
    BotOptions options_;
    BotStrategy strategy_;
    Pcg32Random random_;
    BotReport report_;
    int roundsDone_ = 0;
    bool roundRunning_ = false;
    bool resultSeen_ = false;
    bool baselineTaken_ = false;
    bool brokeCounted_ = false;
    size_t baselineObjects_ = 0;
    size_t baselineSequences_ = 0;
    int64_t lastCoins_ = 0;
    int32_t lastGame_ = 0;
    int32_t lastEggGame_ = 0;
    std::array<int32_t, 4> roundStakes_{};
    std::map<std::string, int64_t> chanceCoinsSinceRound_;
    std::array<int, 14> eggCounts_{};
    double frameSeconds_ = 1.0 / 60.0;
    // The watchdog: what the game looked like, and since when.
    uint64_t lastSignature_ = 0;
    double unchangedSince_ = 0;
    std::deque<std::string> recent_;  // the bot's last few actions, for the stuck report
};

}  // namespace eggspin
