/*
 * Rewrites the prize labels between rounds, only when the stake has changed.
 */
#include "sidegames/SideGameTable.h"

#include "core/SideGameHost.h"

namespace eggspin {

void SideGameTable::Update() {
    if (host->isRoundRunning() || stake() == stakeShown_) return;
    refreshStakePrizes();
}

}  // namespace eggspin
