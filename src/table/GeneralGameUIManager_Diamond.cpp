// The diamond game's door: the table's diamond button, the entry and the
// hand-back (or on to the egg chance when the pot filled the tray).
#include "chance/DiamonGameUIManager.h"
#include "core/MainGameManager.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

// Takes the player from the normal table into the diamond game and back. The button handler leads
// to initDiamondGame, which clears the table and activates the sub-game, and enterDiamondTable
// starts the game's own component. At the end a full tray leads on to the egg chance; otherwise
// the normal table is set up again and the profile saved. Being short of money takes both few
// coins and too few diamonds for an entry.
bool isShortOfMoney(const MainGameManager& p) {
    return p.nPlayerCoin <= 9 && p.nPlayerDiamond < DiamonGameUIManager::ENTRY_DIAMONDS;
}

}  // namespace

void GeneralGameUIManager::onDiamondGameBtn() {
    if (isShortOfMoney(profile())) {
        advert_state = Global::AD_COIN;
        showAdvertiseWindow();
    }
    initDiamondGame();
}

void GeneralGameUIManager::initDiamondGame() {
    ++entered.diamond;

    refreshHeaderAndTray();

    initHistoryBalls();

    hideTableControls(true);
    setDiamondGameButtonEnabled(false);

    init3DNumberPanels();
    Hide(BetWindow);
    Hide(BetResultWindow);

    activeSubGame(Global::GEME_SUB_DIAMOND);
}

void GeneralGameUIManager::enterDiamondTable() {
    SceneObject* o = SubGames[Global::GEME_SUB_DIAMOND];
    if (auto* table = o ? o->GetComponent<DiamonGameUIManager>() : nullptr)
        table->initCheck();
    else
        Services::Log().Error("scene: no diamond game table");
}

void GeneralGameUIManager::onDiamondGameEnd() {
    // Nothing below may run once the egg chance has taken over: it would set the game id back to
    // normal. The save is not lost, as the helper saves before it enters.
    if (enterEggChanceWhenTrayFull()) return;
    MainGameManager& p = profile();
    updateTopCoinUI();
    updateTopDiamondUI();
    updateBottomEggUI();
    p.CurrentGameID = Global::GEME_NORMAL;
    init();
    if (isShortOfMoney(p)) {
        advert_state = Global::AD_COIN;
        showAdvertiseWindow();
    }
    p.SavePlayerInfo();
}

}  // namespace eggspin
