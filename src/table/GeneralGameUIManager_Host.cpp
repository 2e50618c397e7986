// What the games ask of the round (SideGameHost, ChanceHost): stakes, winnings, refreshes,
// the disk, the side-game list, the speed button and the chance games' waves, hand-backs and sounds.
#include "core/MainGameManager.h"
#include "platform/Services.h"
#include "table/FastButton.h"
#include "table/GeneralGameUIManager.h"
#include "table/NormalGameManager.h"

namespace eggspin {

int32_t GeneralGameUIManager::stakeOf(int32_t gameID) const {
    const int32_t* stake = round.StakeOf(gameID);
    return stake ? *stake : 0;
}

Wallet& GeneralGameUIManager::wallet() { return profile().wallet(); }

int32_t GeneralGameUIManager::winningsOf(int32_t gameID) const {
    const int32_t* result = round.ResultOf(gameID);
    return result ? *result : 0;
}

void GeneralGameUIManager::addWinnings(int32_t gameID, int32_t coins) {
    addWinningsShownLater(gameID, coins);
    showBetResultWindow();
}

void GeneralGameUIManager::addWinningsShownLater(int32_t gameID, int32_t coins) {
    if (int32_t* result = round.ResultOf(gameID))
        *result += coins;
    else
        Services::Log().Error("round: winnings for game " + std::to_string(gameID) + ", which takes no stake");
}

void GeneralGameUIManager::setWinnings(int32_t gameID, int32_t coins) {
    if (int32_t* result = round.ResultOf(gameID))
        *result = coins;
    else
        Services::Log().Error("round: winnings for game " + std::to_string(gameID) + ", which takes no stake");
    showBetResultWindow();
}

void GeneralGameUIManager::bringToFront(int32_t gameID) {
    if (selector) selector->goGame(gameID);
}

void GeneralGameUIManager::thinkTimeCutShort() {
    // Only the second wave waits on the think time, and it is still to come in full.
    if (!isStartGame || round.nLunchedBalls != 3) return;
    StopSequence("ShootBall");
    ShootWave({{kAfterThink, 4}, {kAfterThink + 5, 5}});
}

void GeneralGameUIManager::pauseFastMode(bool pause) {
    if (fastButton != nullptr) fastButton->SetIsPause(pause);
}

}  // namespace eggspin
