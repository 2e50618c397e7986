#pragma once
// The bingo chance's door: entry from the bingo-time button, its ball waves,
// the ball-count actions, the end sequence that leads to the offer and the
// hand-back (or on to the jackpot game). Its table is BingoChanceManager,
// built by scene/BingoChanceScene.
#include "core/ChanceDoor.h"
#include "platform/Component.h"

namespace eggspin {

class BingoChanceManager;
class ChanceHost;

class BingoChanceDoor : public Component, public ChanceDoor {
public:
    static constexpr const char* TypeName = "BingoChanceDoor";

    // Wired by the scene builder; the door sits on the round's object.
    ChanceHost* host = nullptr;
    BingoChanceManager* table = nullptr;

    void initBingoChanceGame();
    void enterTable() override;
    void onLanding(int32_t number) override;
    void launchFirstWave() override { ShootBallBingoChanceLogic1(); }
    void onGameOver() override { endBingoChance(); }

    void ShootBallBingoChanceLogic1();
    // Five more balls: every fifth landing, and the paid offer's extra balls.
    void ShootBallBingoChanceLogic2();
    Sequence ActiveEndBingoChance1();
    // The bingo chance has paid: on to the jackpot game or back to the table.
    void endBingoChance();
    Sequence ActiveEndBingoChance2();

private:
    // The opening tune, then the game's own tune once the opening has played out.
    Sequence playBingoChanceMusic();
};

}  // namespace eggspin
