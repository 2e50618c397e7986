// What the games ask of the round (RoundHost): stakes, winnings, refreshes,
// the disk, the speed button and the chance games' waves, hand-backs and sounds.
#include "platform/AudioSource.h"
#include "platform/Services.h"
#include "table/FastButton.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {

int32_t GeneralGameUIManager::stakeOf(int32_t gameID) const {
    const int32_t* stake = StakeOf(gameID);
    return stake ? *stake : 0;
}

int32_t GeneralGameUIManager::winningsOf(int32_t gameID) const {
    const int32_t* result = ResultOf(gameID);
    return result ? *result : 0;
}

void GeneralGameUIManager::addWinnings(int32_t gameID, int32_t coins) {
    addWinningsShownLater(gameID, coins);
    showBetResultWindow();
}

void GeneralGameUIManager::addWinningsShownLater(int32_t gameID, int32_t coins) {
    if (int32_t* result = ResultOf(gameID))
        *result += coins;
    else
        Services::Log().Error("round: winnings for game " + std::to_string(gameID) + ", which takes no stake");
}

void GeneralGameUIManager::setWinnings(int32_t gameID, int32_t coins) {
    if (int32_t* result = ResultOf(gameID))
        *result = coins;
    else
        Services::Log().Error("round: winnings for game " + std::to_string(gameID) + ", which takes no stake");
    showBetResultWindow();
}

void GeneralGameUIManager::pauseFastMode(bool pause) {
    if (FastButton::Instance != nullptr) FastButton::Instance->SetIsPause(pause);
}

// The chance games' balls can roll at double speed too: only the game clock changes.
void GeneralGameUIManager::offerFastMode() {
    if (FastButton::Instance != nullptr) FastButton::Instance->ShowFastButton();
}

void GeneralGameUIManager::endFastMode() {
    if (FastButton::Instance != nullptr) FastButton::Instance->CloseFastButton();
}

void GeneralGameUIManager::launchChanceBalls(int32_t gameID) {
    if (gameID == Global::GEME_SUB_EGGCHANCE || gameID == Global::GEME_SUB_JACKPOT ||
        gameID == Global::GEME_BINGOCHANCE)
        offerFastMode();
    switch (gameID) {
        case Global::GEME_SUB_EGGCHANCE:
            ShootBallEggChanceLogic1();
            break;
        case Global::GEME_SUB_JACKPOT:
            ShootBallJackPotLogic1();
            break;
        case Global::GEME_BINGOCHANCE:
            ShootBallBingoChanceLogic1();
            break;
        default:
            Services::Log().Error("round: no ball waves for game " + std::to_string(gameID));
            break;
    }
}

void GeneralGameUIManager::chanceGameOver(int32_t gameID) {
    switch (gameID) {
        case Global::GEME_SUB_LEVELUP:
            LevelUpGameEnd();
            break;
        case Global::GEME_SUB_EGGCHANCE:
            EggChanceGameEnd();
            break;
        case Global::GEME_SUB_JACKPOT:
            PackPotGameEnd();
            break;
        case Global::GEME_BINGOCHANCE:
            endBingoChance();
            break;
        case Global::GEME_SUB_DIAMOND:
            onDiamondGameEnd();
            break;
        default:
            Services::Log().Error("round: end of game " + std::to_string(gameID) + ", not a chance game");
            break;
    }
}

void GeneralGameUIManager::playChanceSound(ChanceSound sound) {
    switch (sound) {
        case ChanceSound::EggChanceStart:
            playEggChanceStartSnd();
            break;
        case ChanceSound::EggChanceJackpot:
            playEggChanceJackpotSnd();
            break;
        case ChanceSound::JackpotStart:
            playJackpotStartSnd();
            break;
        case ChanceSound::JackpotRemain:
            playJackpotremainSnd();
            break;
        case ChanceSound::BingoChanceStart:
            if (effAudioSource) effAudioSource->PlayOneShot(bingochance_ac_starteff);
            break;
    }
}

}  // namespace eggspin
