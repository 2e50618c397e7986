#pragma once
// The diamond game, a push-your-luck pick: four bubbles, one tap at a time;
// each burst puts coins, diamonds or an egg into a pot. From the second tap on
// a bubble may burst empty, and the pot is lost unless the player pays a rising
// number of diamonds to go on. Paid for with 20 diamonds; no ball is launched.
#include <array>
#include <cstdint>

#include "platform/Component.h"

namespace eggspin {

class Label;
class ChanceHost;
class SceneObject;
class Sprite;

class DiamonGameUIManager : public Component {
public:
    static constexpr const char* TypeName = "DiamonGameUIManager";

    static constexpr int32_t ENTRY_DIAMONDS = 20;
    static constexpr int32_t CONTINUE_STEP_DIAMONDS = 15;
    static constexpr int32_t BUBBLE_COUNT = 4;
    static constexpr int32_t POT_EGG_KINDS = 5;  // white, brown, silver, golden, rainbow (EGG_Lv1)

    // What a burst bubble holds.
    enum class Content { Coins, Diamonds, Egg, Empty };

    int32_t nStep = 1;
    int32_t nContinueDiamond = ENTRY_DIAMONDS;
    int32_t nContinueStep = 0;
    int32_t nGetCoin = 0;
    int32_t nGetDiamond = 0;
    std::array<int32_t, POT_EGG_KINDS> nGetEgg{};

    // ---- scene references (wired by the scene builder) ----
    ChanceHost* host = nullptr;
    SceneObject* ContinueBtn = nullptr;  // "Circle/Value" shows the price
    SceneObject* GiveUpBtn = nullptr;    // after an empty bubble: opens GiveUpNotice
    SceneObject* GiveUpBtn1 = nullptr;   // after a prize: take the pot
    SceneObject* RequiredNotice = nullptr;
    SceneObject* GetPart = nullptr;   // alpha tween
    SceneObject* GetNotic = nullptr;  // scale tween
    Label* GetCoinLB = nullptr;
    Label* GetDiamondLB = nullptr;
    Label* GetWhiteEggLB = nullptr;
    Label* GetBrownEggLB = nullptr;
    Label* GetSilverEggLB = nullptr;
    Label* GetGoldenEggLB = nullptr;
    Label* GetRainbowEggLB = nullptr;
    // Named "1" .. "4": "initBG" (button, two alpha tweens), "selBG", "CoinPart/Value",
    // "DiamondPart/Value", "Egg", "Failed"; each revealed part has a scale tween.
    std::array<SceneObject*, BUBBLE_COUNT> BubbleSet{};
    // The parts of one bubble, wired by the scene builder.
    struct Bubble {
        SceneObject* initBG = nullptr;
        SceneObject* selBG = nullptr;
        SceneObject* CoinPart = nullptr;
        Label* CoinValue = nullptr;
        SceneObject* DiamondPart = nullptr;
        Label* DiamondValue = nullptr;
        SceneObject* Egg = nullptr;
        Sprite* EggSprite = nullptr;
        SceneObject* Failed = nullptr;
    };
    std::array<Bubble, BUBBLE_COUNT> bubbles{};  // the parts of BubbleSet[i]
    Label* ContinuePrice = nullptr;              // ContinueBtn's "Circle/Value"
    SceneObject* FirstNotice = nullptr;
    SceneObject* GiveUpNotice = nullptr;
    SceneObject* ruleWindow = nullptr;
    SceneObject* alertObj = nullptr;

    // ---- called by the round controller ----
    void initCheck();

    // ---- bound to the scene ----
    void initPlay();
    void onBubbleClick(SceneObject* item);
    void onContinue();
    void onClickMainGiveup();
    void onClickCloseBtn();
    void OnGiveUp();

    // ---- run by name after a delay ----
    void showAlert();
    void initClose();
    void onEnd();

    // ---- the game's steps ----
    void init();
    void initBubbles();
    Sequence actionBubbles(SceneObject* item);
    // The content of a tap, from b in 0..3 and (from the second tap on) d in 1..100.
    static Content contentOf(int32_t step, int32_t b, int32_t d);
    static int32_t getRndCoin();
    static int32_t getRndDiamond();
    static int32_t getRndEgg();
    // The prize tables by one draw r in 1..100.
    static int32_t coinOf(int32_t r);
    static int32_t diamondOf(int32_t r);
    static int32_t eggOf(int32_t r);

private:
    void setBubbleButtons(bool enabled);
    void refreshPotEggs();
    void cancelDelayedRuns();
};

}  // namespace eggspin
