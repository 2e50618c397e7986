// Entries of the chance games. Until each game's own table is built, its entry
// is reached and counted, and the table is handed straight back.
#include "core/MainGameManager.h"
#include "platform/Services.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {
void handBack(GeneralGameUIManager& c, MainGameManager& p) {
    p.CurrentGameID = Global::GEME_NORMAL;
    c.init();
    p.SavePlayerInfo();
}
}  // namespace

void GeneralGameUIManager::EnterChanceTable(int32_t) {}
void GeneralGameUIManager::ChanceGameLanding(int32_t, int32_t) {}

void GeneralGameUIManager::initLevelUpGame() {
    ++entered.levelUp;
    Services::Log().Info("level-up game entered");
    handBack(*this, profile());
}
void GeneralGameUIManager::initEggChanceGame() {
    ++entered.eggChance;
    Services::Log().Info("egg chance entered");
    // Until the egg chance is played, entering it spends the tray, as the game would.
    auto& eggs = profile().nPlayerGetEggs;
    for (size_t i = 0; i < eggs.size(); ++i) eggs[i] = i + 5 < eggs.size() ? eggs[i + 5] : Global::EGG_NONE;
    handBack(*this, profile());
}
void GeneralGameUIManager::initBingoChanceGame() {
    ++entered.bingoChance;
    handBack(*this, profile());
}
void GeneralGameUIManager::initJackPotGame() {
    ++entered.jackpot;
    handBack(*this, profile());
}
void GeneralGameUIManager::onDiamondGameBtn() { initDiamondGame(); }
void GeneralGameUIManager::initDiamondGame() {
    ++entered.diamond;
    handBack(*this, profile());
}

}  // namespace eggspin
