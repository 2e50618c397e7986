// Which chance game a table entry or a landed ball belongs to, and the steps
// the chance-game entries share.
#include "core/MainGameManager.h"
#include "platform/SceneOps.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {

// Holds the steps that several chance games share, and routes by game id so that the general code
// need not know the single games. An entry first clears the table's controls here, then
// openChanceGame resets the number panels, hides the bet windows and switches the sub-game on.
// EnterChanceTable then starts the table that belongs to an id, and ChanceGameLanding hands each
// landed ball's number to that game's handler. Ids that are not listed do nothing in either
// switch.
void GeneralGameUIManager::hideTableControls(bool hideFreeCoinButton) {
    Hide(BingoTimePart);
    Hide(HelpButton);
    if (hideFreeCoinButton) checkAdvertiseCoinTime(false);
    Hide(StartBtn);
    hideCaptions();
}

void GeneralGameUIManager::openChanceGame(int32_t gameID) {
    init3DNumberPanels();
    Hide(BetWindow);
    Hide(BetResultWindow);
    setDiamondGameButtonEnabled(false);
    // The sub-game comes on last, when the panels are grey again and the bet windows are gone.
    activeSubGame(gameID);
}

void GeneralGameUIManager::EnterChanceTable(int32_t gameID) {
    switch (gameID) {
        case Global::GEME_SUB_LEVELUP: enterLevelUpTable(); break;
        case Global::GEME_SUB_EGGCHANCE: enterEggChanceTable(); break;
        case Global::GEME_SUB_JACKPOT: enterJackPotTable(); break;
        case Global::GEME_BINGOCHANCE: enterBingoChanceTable(); break;
        case Global::GEME_SUB_DIAMOND: enterDiamondTable(); break;
        default: break;
    }
}

void GeneralGameUIManager::ChanceGameLanding(int32_t gameID, int32_t number) {
    switch (gameID) {
        case Global::GEME_SUB_LEVELUP: onLevelUpLanding(number); break;
        case Global::GEME_SUB_EGGCHANCE: onEggChanceLanding(number); break;
        case Global::GEME_SUB_JACKPOT: onJackPotLanding(number); break;
        case Global::GEME_BINGOCHANCE: onBingoChanceLanding(number); break;
        default: break;  // the diamond game launches no balls
    }
}

}  // namespace eggspin
