/*
 * Opens the level-up table, passes landings on to it and closes the game with a timed sequence.
 * The balls are removed first, then the finish caption plays, and only then is it decided where
 * the player goes next.
 */
#include "chance/levelup/LevelUpDoor.h"

#include "chance/levelup/LevelUPGameUIManager.h"
#include "core/ChanceHost.h"
#include "core/MainGameManager.h"
#include "platform/Services.h"

namespace eggspin {

void LevelUpDoor::initLevelUpGame() {
    host->openLevelUpTable();
    host->playChanceMusic(ChanceHost::ChanceMusic::LevelUp);
}

void LevelUpDoor::enterTable() {
    if (table == nullptr) {
        Services::Log().Error("scene: no level-up table");
        return;
    }
    table->init();
}

void LevelUpDoor::onLanding(int32_t number) {
    if (table != nullptr) table->onHoledBall(number);
}

void LevelUpDoor::LevelUpGameEnd() {
    host->removeBalls();
    StartSequence(ActiveEndLevelUp(), "ActiveEndLevelUp");
}

Sequence LevelUpDoor::ActiveEndLevelUp() {
    co_await Wait(0.5f);
    co_await host->playFinishCaption();
    co_await Wait(1.0f);

    // When the egg chance takes over, the normal table must not be brought back over it, and the
    // save has already been made.
    if (host->goOnToEggChance()) co_return;
    host->backToNormalTable();
    host->wallet().Save();
}

}  // namespace eggspin
