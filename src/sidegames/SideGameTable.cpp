/*
 * Redraws the prize labels when the stake differs from the one shown, unless a controller reports
 * a running round.
 */
#include "sidegames/SideGameTable.h"

#include "table/GeneralGameUIManager.h"

namespace eggspin {

void SideGameTable::Update() {
    const GeneralGameUIManager* controller = GeneralGameUIManager::ME;
    if ((controller != nullptr && controller->isStartGame) || stake() == stakeShown_) return;
    refreshStakePrizes();
}

}  // namespace eggspin
