/*
 * Each change is made to the shared profile in memory and then written by one Save, so fields that
 * belong together are stored together. Settings can also go out alone through SaveSettings.
 * SpendDiamonds checks the balance itself; PayStake takes the coins as told, so its caller has to
 * check first.
 */
#include "core/Wallet.h"

#include "core/Global.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

namespace eggspin {

void Wallet::PayStake(int32_t coins) {
    profile_.nPlayerCoin -= coins;
    profile_.nTotalBet += coins;
    Save();
}

void Wallet::CreditCoins(int32_t coins) {
    profile_.nPlayerCoin += coins;
    Save();
}

void Wallet::CreditDiamonds(int32_t diamonds) {
    profile_.nPlayerDiamond += diamonds;
    Save();
}

void Wallet::Credit(int32_t coins, int32_t diamonds) {
    profile_.nPlayerCoin += coins;
    profile_.nPlayerDiamond += diamonds;
    Save();
}

bool Wallet::SpendDiamonds(int32_t diamonds) {
    if (profile_.nPlayerDiamond < diamonds) return false;
    profile_.nPlayerDiamond -= diamonds;
    Save();
    return true;
}

bool Wallet::AddEgg(int32_t kind) {
    for (int32_t& slot : profile_.nPlayerGetEggs) {
        // Only the first empty slot is filled, and a full tray returns false without saving.
        if (slot != Global::EGG_NONE) continue;
        slot = kind;
        Save();
        return true;
    }
    return false;
}

void Wallet::SpendTray() {
    profile_.trayInPlay = true;
    Save();
}

void Wallet::UseBingoTime() {
    profile_.nBingoTime = Global::BINGO_TIME_MAX;
    Save();
}

void Wallet::WinBingoChance(int32_t coins) {
    profile_.nPlayerCoin += coins;
    // This call saves too, so the prize and the restarted countdown are stored in the same write.
    UseBingoTime();
}

void Wallet::RaiseLevel() {
    // Stakes beyond what the level needed are not carried over.
    profile_.nTotalBet = 0;
    profile_.nPlayerLevel += 1;
    Save();
}

void Wallet::SwitchSound(bool switchOnly) {
    profile_.bSound = 1 - profile_.bSound;
    SaveSettings(switchOnly);
}

void Wallet::SaveSettings(bool settingsOnly) {
    if (!settingsOnly) {
        Save();
        return;
    }
    // Save is bypassed here so that the tray's state in memory is not stored along with the
    // settings.
    profile_.WriteSettings();
    Services::Prefs().Flush();
}

void Wallet::Save() { profile_.SavePlayerInfo(); }

}  // namespace eggspin
