// The EggChance chance game's door: until its table is built, the entry is reached,
// counted, and the normal table handed straight back.
#include "core/MainGameManager.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {

void GeneralGameUIManager::initEggChanceGame() {
    ++entered.eggChance;
    // Until the egg chance is played, entering it spends the tray, as the game would.
    auto& eggs = profile().nPlayerGetEggs;
    for (size_t i = 0; i < eggs.size(); ++i) eggs[i] = i + 5 < eggs.size() ? eggs[i + 5] : Global::EGG_NONE;
    profile().CurrentGameID = Global::GEME_NORMAL;
    init();
    profile().SavePlayerInfo();
}

void GeneralGameUIManager::enterEggChanceTable() {}
void GeneralGameUIManager::onEggChanceLanding(int32_t) {}

}  // namespace eggspin
