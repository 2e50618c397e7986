#pragma once
// The jackpot game: up to 70 balls on a board of the disk's 25 numbers. Every
// landed ball marks its number, and each further ball on a marked number is
// worth more. All 25 numbers hit before the balls run out win the jackpot,
// fifty times the game's base value; otherwise the points collected are paid.
// Entered from the egg chance (base value: the tray's points) or from the bingo
// chance (base value 40). The round controller launches the waves and ends it.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace eggspin {

class Label;
class ChanceHost;
class SceneObject;
class Sprite;

class JackPotUIManager : public Component {
public:
    static constexpr const char* TypeName = "JackPotUIManager";
    // Set by the door as the game is entered: true from the bingo chance, false from the egg chance.
    bool isFromBingoChance = false;

    static constexpr int32_t NUMBER_COUNT = 25;
    static constexpr int32_t BALLS = 70;
    static constexpr int32_t JACKPOT_FACTOR = 50;
    static constexpr int32_t BINGO_CHANCE_BASE = 40;
    static constexpr int32_t EFFECT_BALL = 30;  // the board starts sparkling at this ball
    static constexpr int32_t MAX_SHOWN_PRIZE = 99999999;

    // ---- scene references (wired by the scene builder) ----
    ChanceHost* host = nullptr;
    SceneObject* NoticePart = nullptr;                   // "Bet", "Effect", alpha tween
    SceneObject* MainPart = nullptr;                     // the board: "Effect", "Top/Coins", alpha tween
    SceneObject* JackpotNotic = nullptr;                 // "Texture" (alpha tween), "Effect1", "Effect2"
    SceneObject* BingoWinNotice = nullptr;               // "Coins/Value", scale tween
    Label* BingoWinCoins = nullptr;                      // its "Coins/Value"
    SceneObject* StartTextSprite = nullptr;              // scale tween, two alpha tweens
    std::array<SceneObject*, NUMBER_COUNT> NumberSet{};  // cell i shows number i + 1, child "Black"
    std::array<Sprite*, NUMBER_COUNT> NumberGems{};      // their "Black" gems

    // ---- game state ----
    std::vector<int32_t> BallInSet = std::vector<int32_t>(NUMBER_COUNT, 0);  // hits per number - 1
    Label* BallInLabel = nullptr;
    Label* BallPointsLabel = nullptr;
    int32_t nBallIns = 0;
    int32_t nBallPoints = 0;
    int32_t TotalPoint = 0;
    bool isRemainSnd = false;

    // ---- lifecycle ----
    void Update() override;

    // ---- called by the round controller ----
    void init();
    void onHoledBall(int32_t number);
    void checkTotalPoints();
    bool checkJackpot() const;
    // Uses up the eggs of an egg-chance jackpot and starts the closing sequence.
    void onEndGame();
    // The game has ended (onEndGame ran); later landings are ignored.
    bool hasEnded() const { return isEnded_; }

    // ---- timed sequences ----
    Sequence ActiveStartActions();
    Sequence endAction();

    // The worth of the k-th ball (k = 1, 2, ...) on one number for a base value,
    // worked out in single precision the way the payout table was drawn up.
    static int32_t pointsOfBall(int32_t k, int32_t totalPoint);
    // The worth of all `hits` balls on one number.
    static int32_t pointsOfHits(int32_t hits, int32_t totalPoint);

private:
    void pay();
    void setBoardEffect(bool on);

    bool isEnded_ = false;
};

}  // namespace eggspin
