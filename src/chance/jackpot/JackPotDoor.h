#pragma once
// The jackpot game's door: entry, the five ball waves, the end on a jackpot or
// at the 70th ball, and the hand-back to the normal table with the egg offer.
// Its table is JackPotUIManager, built by scene/JackPotScene.
#include "core/ChanceDoor.h"
#include "platform/Component.h"

namespace eggspin {

class JackPotUIManager;
class ChanceHost;

class JackPotDoor : public Component, public ChanceDoor {
public:
    static constexpr const char* TypeName = "JackPotDoor";

    // Wired by the scene builder; the door sits on the round's object.
    ChanceHost* host = nullptr;
    JackPotUIManager* table = nullptr;

    void initJackPotGame(bool fromBingoChance);
    void enterTable() override;
    void onLanding(int32_t number) override;
    void launchFirstWave() override { ShootBallJackPotLogic1(); }
    void onGameOver() override { PackPotGameEnd(); }

    // Each ball's launch index is its ordinal in this game.
    void ShootBallJackPotLogic1();
    void ShootBallJackPotLogic2();
    void ShootBallJackPotLogic3();
    void ShootBallJackPotLogic4();
    void ShootBallJackPotLogic5();

    void PackPotGameEnd();
};

}  // namespace eggspin
