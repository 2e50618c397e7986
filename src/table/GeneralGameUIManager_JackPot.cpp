// The JackPot chance game's door: until its table is built, the entry is reached,
// counted, and the normal table handed straight back.
#include "core/MainGameManager.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {

void GeneralGameUIManager::initJackPotGame() {
    ++entered.jackpot;

    profile().CurrentGameID = Global::GEME_NORMAL;
    init();
    profile().SavePlayerInfo();
}

void GeneralGameUIManager::enterJackPotTable() {}
void GeneralGameUIManager::onJackPotLanding(int32_t) {}

}  // namespace eggspin
