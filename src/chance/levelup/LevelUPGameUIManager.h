#pragma once
// The level-up game, the reward for a new player level: a ladder of five
// stages, one ball each. A brown panel wins the stage's prize, a red one climbs
// to the next stage, a blue one is out; on the fifth stage every panel wins.
#include <cstdint>

#include "platform/Component.h"

namespace eggspin {

class Label;
class ChanceHost;
class SceneObject;

class LevelUPGameUIManager : public Component {
public:
    static constexpr const char* TypeName = "LevelUPGameUIManager";

    static constexpr int32_t STAGE_COUNT = 5;
    static constexpr int32_t LAST_STAGE = STAGE_COUNT - 1;
    static constexpr float NOTICE_SECONDS = 3.0f;

    // What one ball wins on one stage.
    struct Outcome {
        enum Kind { Coins, Eggs, Climb, Out } kind = Out;
        int32_t amount = 0;  // coins, or the number of eggs
        int32_t eggKind = -1;
    };
    // By stage 0..4 and landed number 1..25; a stage or number off the ladder is out.
    static Outcome outcomeOf(int32_t stage, int32_t number);

    // The stage in play goes into the store beside the profile (the next profile save
    // flushes it), so a game broken off by a quit, a focus loss or a kill resumes at that
    // stage at the next start. -1: no level-up game in play.
    static void SaveStage(int32_t stage);
    static int32_t SavedStage();
    // The panel colour of a number on a stage.
    static int32_t panelColorOf(int32_t stage, int32_t number);

    // ---- scene references (wired by the scene builder) ----
    ChanceHost* host = nullptr;
    SceneObject* BG = nullptr;       // alpha tween
    SceneObject* Notice1 = nullptr;  // alpha tween, particles at "Start/Effect"
    Label* LevelLB = nullptr;
    SceneObject* Notice2 = nullptr;         // alpha tween, "Up" with two rotation tweens
    SceneObject* stagePanel = nullptr;      // "Stage1" .. "Stage5", scale tween
    SceneObject* legend = nullptr;          // the key to the panels, shown with the ladder
    SceneObject* stageLb = nullptr;         // "stage1" .. "stage5", each with a scale tween
    SceneObject* BingoWinNotice = nullptr;  // "Coins/Value", scale tween
    Label* BingoWinCoins = nullptr;         // its "Coins/Value"
    SceneObject* NextNotice = nullptr;      // scale tween
    SceneObject* OutNotice = nullptr;       // scale tween
    SceneObject* BingoEggNotice = nullptr;  // "Egg" sprite, "Label", scale tween

    int32_t nStage = 0;

    // ---- called by the round controller ----
    void init();
    void onHoledBall(int32_t number);

    void initCirclePanel(int32_t stage);
    void onNextStage();
    void onEndGame();

    Sequence startAction();
    Sequence showStageLevel(int32_t stage);
    Sequence checkResult(int32_t number);

    // Whether the stage's ball is out and its landing not yet in.
    bool isWaitingForBall() const { return waitingForBall_; }

private:
    SceneObject* showResultNotice(const Outcome& outcome);

    bool waitingForBall_ = false;
};

}  // namespace eggspin
