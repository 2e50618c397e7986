#include "chance/diamond/DiamondDoor.h"

#include "chance/diamond/DiamonGameUIManager.h"
#include "core/ChanceHost.h"
#include "core/MainGameManager.h"
#include "platform/Services.h"

namespace eggspin {
namespace {

bool isShortOfMoney(const MainGameManager& p) {
    return p.nPlayerCoin <= 9 && p.nPlayerDiamond < DiamonGameUIManager::ENTRY_DIAMONDS;
}

}  // namespace

void DiamondDoor::onDiamondGameBtn() {
    if (isShortOfMoney(host->profile())) host->offer(Global::AD_COIN);
    initDiamondGame();
}

void DiamondDoor::initDiamondGame() { host->openDiamondTable(); }

void DiamondDoor::enterTable() {
    if (table == nullptr) {
        Services::Log().Error("scene: no diamond game table");
        return;
    }
    table->initCheck();
}

void DiamondDoor::onDiamondGameEnd() {
    if (host->goOnToEggChance()) return;
    host->refreshCoins();
    host->refreshDiamonds();
    host->refreshEggTray();
    host->backToNormalTable();
    if (isShortOfMoney(host->profile())) host->offer(Global::AD_COIN);
    host->wallet().Save();
}

}  // namespace eggspin
