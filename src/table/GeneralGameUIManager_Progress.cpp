// Level, coins, diamonds, the egg tray and the bingo-time countdown.
#include <cstdio>

#include "core/MainGameManager.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ProgressBar.h"
#include "platform/SceneOps.h"
#include "platform/Sprite.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {

// Compares the running bet total with the threshold of the current level. It only reports: neither
// the level nor the total changes here.
bool GeneralGameUIManager::checkLevelUP() {
    const MainGameManager& p = profile();
    return p.nTotalBet >= Global::levelUpBet(p.nPlayerLevel);
}

void GeneralGameUIManager::refreshHeaderAndTray() {
    updateTopLevelUI();
    updateTopCoinUI();
    updateTopDiamondUI();
    updateBottomEggUI();
}

void GeneralGameUIManager::updateTopLevelUI() {
    const MainGameManager& p = profile();
    // The level is stored from 0 and shown from 1, so a stored 4 reads as 5.
    SetText(LevelObj, p.nPlayerLevel + 1);
    // The casts keep the fraction that integer division would lose: 50 of a threshold of 200 gives
    // 0.25, not 0.
    if (LevelProgress)
        LevelProgress->value = static_cast<float>(p.nTotalBet) / static_cast<float>(Global::levelUpBet(p.nPlayerLevel));
}

void GeneralGameUIManager::updateTopCoinUI() {
    MainGameManager& p = profile();
    // The cap is written back to the profile, so coins above MAX_COIN are dropped, not merely
    // hidden from the label.
    if (p.nPlayerCoin > Global::MAX_COIN) p.nPlayerCoin = Global::MAX_COIN;
    SetText(CoinLabel, p.nPlayerCoin);
}

void GeneralGameUIManager::updateTopDiamondUI() {
    MainGameManager& p = profile();
    if (p.nPlayerDiamond > Global::MAX_DIAMOND) p.nPlayerDiamond = Global::MAX_DIAMOND;
    SetText(DiamondLabel, p.nPlayerDiamond);
}

void GeneralGameUIManager::addEggShowList(int32_t egg_index) {
    wallet().AddEgg(egg_index);  // an egg on the tray is the player's at once
}

void GeneralGameUIManager::updateBottomEggUI() {
    const MainGameManager& p = profile();
    // Hide each egg first: the loop below only shows eggs, so a slot emptied since the last call
    // would otherwise keep its picture.
    for (SceneObject* place : EggObjects)
        if (place) Hide(place->Find("Egg"));
    for (int i = 0; i < MainGameManager::TRAY_SIZE; ++i) {
        const int32_t kind = p.nPlayerGetEggs[i];
        if (kind < 0 || !EggObjects[i]) continue;
        SceneObject* egg = EggObjects[i]->Find("Egg");
        Show(egg);
        // isEggKind guards the index into the name table. A kind it rejects leaves the egg shown
        // with the sprite it already had.
        if (egg && Global::isEggKind(kind)) SetSprite(egg->GetComponent<Sprite>(), Global::EGG_SPRITE_NAME[kind]);
    }
}

// True only when no tray slot is empty; the first EGG_NONE settles it.
bool GeneralGameUIManager::checkEggChance() {
    const MainGameManager& p = profile();
    for (int i = 0; i < MainGameManager::TRAY_SIZE; ++i)
        if (p.nPlayerGetEggs[i] == Global::EGG_NONE) return false;
    return true;
}

// Shows the countdown and then takes one off it, so the label holds the value from before the
// step. A call at 1 shows 00:00:01 with the button disabled and stores 0; the next call enables
// the button, hides the label and stores -1.
void GeneralGameUIManager::updateBingoTime() {
    MainGameManager& p = profile();
    const int32_t t = p.nBingoTime;
    if (t <= 0) {
        if (BingoTimeBtn) BingoTimeBtn->isEnabled = true;
        if (BingoTimeLb) Hide(&BingoTimeLb->gameObject());
    } else {
        if (BingoTimeBtn) BingoTimeBtn->isEnabled = false;
        if (BingoTimeLb) Show(&BingoTimeLb->gameObject());
    }
    const int32_t shown = t < 0 ? 0 : t;
    // Worked through for 3725: 1 hour, (3725 - 3600) / 60 = 2 minutes and 3725 % 60 = 5 seconds,
    // giving 01:02:05.
    const int32_t hours = shown / 3600;
    const int32_t minutes = (shown - hours * 3600) / 60;
    const int32_t seconds = shown % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    SetText(BingoTimeLb, text);
    // A countdown already below zero (it ran out in the background) stays at -1.
    p.nBingoTime = t <= 0 ? -1 : t - 1;
    p.WriteBingoTime();
}

void GeneralGameUIManager::onClickTimeBingoBtn() {
    // The countdown is what the bingo chance costs: spent and saved before the game opens.
    wallet().UseBingoTime();
    initBingoChanceGame();
}

}  // namespace eggspin
