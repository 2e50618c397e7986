#pragma once
// The verbs that change what the player owns. Each one saves the whole profile in
// the same step, so whatever is paid or used up is stored with the payment and
// whatever is won is stored before the player can do anything else: a kill at any
// moment gives nothing back and loses nothing the player has seen.
#include <cstdint>

namespace eggspin {

class MainGameManager;

class Wallet {
public:
    explicit Wallet(MainGameManager& profile) : profile_(profile) {}

    // A round's stakes: off the coins and onto the stakes counted towards the next level.
    void PayStake(int32_t coins);
    void CreditCoins(int32_t coins);
    void CreditDiamonds(int32_t diamonds);
    void Credit(int32_t coins, int32_t diamonds);
    // False, and nothing spent, when the player has fewer.
    bool SpendDiamonds(int32_t diamonds);
    // Into the first empty egg slot; false when all twenty are full (the egg is lost).
    bool AddEgg(int32_t kind);
    // The egg chance plays with the tray's eggs: from now on they are spent.
    void SpendTray();
    // The bingo chance's price: the countdown starts again.
    void UseBingoTime();
    // The bingo chance's prize, paid as its countdown starts again.
    void WinBingoChance(int32_t coins);
    // The level rises and the stakes towards the next one start from zero.
    void RaiseLevel();
    // The sound switch flipped; saved alone while the tray's eggs are in play in memory only.
    void SwitchSound(bool switchOnly);
    // The player's settings changed (sound, vibration, motion, language); saved alone while the
    // tray's eggs are in play in memory only.
    void SaveSettings(bool settingsOnly);
    // What was won and shown before the player's next move (and when the game goes away).
    void Save();

private:
    MainGameManager& profile_;
};

}  // namespace eggspin
