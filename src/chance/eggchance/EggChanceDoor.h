#pragma once
// The egg chance's door: entry, ball waves, the end after the 13th (or 16th)
// ball and the hand-back to the normal table or onward to the jackpot game.
// Its table is EggChanceUIManager, built by scene/EggChanceScene.
#include "core/ChanceDoor.h"
#include "platform/Component.h"

namespace eggspin {

class EggChanceUIManager;
class ChanceHost;

class EggChanceDoor : public Component, public ChanceDoor {
public:
    static constexpr const char* TypeName = "EggChanceDoor";

    // Wired by the scene builder; the door sits on the round's object, so hiding the
    // table cannot cut its sequences short.
    ChanceHost* host = nullptr;
    EggChanceUIManager* table = nullptr;

    void initEggChanceGame();
    void enterTable() override;
    void onLanding(int32_t number) override;
    void launchFirstWave() override { ShootBallEggChanceLogic1(); }
    void onGameOver() override { EggChanceGameEnd(); }

    void ShootBallEggChanceLogic1();
    void ShootBallEggChanceLogic2();
    void ShootBallEggChanceLogic3();
    // The three extra balls a paid offer gives.
    void ShootBallEggChanceLogic4();

    Sequence ActiveEndEggChance1();
    void EggChanceGameEnd();
    Sequence ActiveEndEggChance2();
};

}  // namespace eggspin
