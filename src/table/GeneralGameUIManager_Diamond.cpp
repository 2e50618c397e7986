// The Diamond chance game's door: until its table is built, the entry is reached,
// counted, and the normal table handed straight back.
#include "core/MainGameManager.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {

void GeneralGameUIManager::initDiamondGame() {
    ++entered.diamond;

    profile().CurrentGameID = Global::GEME_NORMAL;
    init();
    profile().SavePlayerInfo();
}

void GeneralGameUIManager::enterDiamondTable() {}
void GeneralGameUIManager::onDiamondGameBtn() { initDiamondGame(); }

}  // namespace eggspin
