#pragma once
// The egg chance, opened by a full egg tray: the player picks three of the 25
// numbers, thirteen balls are launched (sixteen after a paid offer), and every
// picked number that a ball lands on is a hit. The tray's points decide the
// reward: no hit gives an egg, one hit half the points in coins, two hits the
// full points, three hits the jackpot game, which then pays with the same eggs.
// The round controller launches the balls and calls in at fixed ball counts.
#include <array>
#include <cstdint>

#include "core/MainGameManager.h"
#include "platform/Component.h"

namespace eggspin {

class Label;
class ChanceHost;
class SceneObject;

class EggChanceUIManager : public Component {
public:
    static constexpr const char* TypeName = "EggChanceUIManager";

    static constexpr int32_t PICK_COUNT = 3;
    static constexpr int32_t NUMBER_COUNT = 25;
    static constexpr int32_t BALLS = 13;  // the ball target without the offer
    static constexpr int32_t BALLS_WITH_OFFER = 16;
    static constexpr float LOGO_SECONDS = 3.0f;
    static constexpr const char* TARGET_TEXT = "/ 13 balls";
    static constexpr const char* TARGET_WITH_OFFER_TEXT = "/ 16 balls";

    using EggSlots = std::array<int32_t, MainGameManager::EGG_SLOT_COUNT>;

    // ---- game state ----
    std::array<int32_t, PICK_COUNT> CandidateNumbers{};      // in picking order, 0 = not picked yet
    std::array<int32_t, PICK_COUNT> CandidateNumberState{};  // 1 once that number has been hit
    int32_t nBallCnt = 0;                                    // hits so far

    // ---- scene references (wired by the scene builder) ----
    ChanceHost* host = nullptr;
    std::array<SceneObject*, NUMBER_COUNT> NumberSet{};  // named "1".."25", children "Black" and "NumberLb"
    SceneObject* Step1 = nullptr;                        // logo panel, fade-in alpha tween
    SceneObject* Step2 = nullptr;                        // picking panel, fade-in alpha tween
    SceneObject* ChooseThreeText = nullptr;
    SceneObject* StartBtn = nullptr;
    SceneObject* StartTextSprite = nullptr;  // scale tween, two alpha tweens
    Label* HitCountLabel = nullptr;          // "HITS n / 3" once the balls roll
    SceneObject* CenterPart = nullptr;       // "1Hit/Coin", "2Hit/Coin", "0Hit/Text" .. "2Hit/Text"
    SceneObject* BingoWinNotice = nullptr;   // "Coins/Value", scale tween
    Label* BingoWinCoins = nullptr;          // its "Coins/Value"
    SceneObject* BingoEggNotice = nullptr;
    SceneObject* JackpotNotice = nullptr;  // scale tween
    Label* BallCntLabel = nullptr;
    Label* BallTagetLabel = nullptr;

    // ---- lifecycle ----
    void Update() override;

    // ---- called by the round controller ----
    void init();
    void onHoledBall(int32_t number);
    bool isGotoJackPotGame() const { return nBallCnt == PICK_COUNT; }
    // Starts the result sequence (the offer ended without its reward, or three hits).
    void onEndGame();
    // The result sequence; run it on this component. A second start is ignored.
    Sequence startEndAction();

    // ---- bound to the scene ----
    void onClickItem(SceneObject* item);
    void onClickStartBtn();

    // The sum of the point values of the eggs in tray slots 0..4.
    static int32_t trayPoints(const EggSlots& eggs);
    // Uses the tray up: slots 5..19 move down to 0..14, slots 15..19 become empty.
    static void removeTray(EggSlots& eggs);
    // The coins one or two hits pay for tray points P (0 for other counts).
    static int32_t coinsForHits(int32_t hits, int32_t points);

private:
    Sequence logoAction();
    Sequence startAction();
    void showPicked(SceneObject* item, bool hit = false);
    void showHitCount();
    SceneObject* numberObject(int32_t number) const;

    bool isEnding_ = false;  // the result sequence has started in this game
};

}  // namespace eggspin
