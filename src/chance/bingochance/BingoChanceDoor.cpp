/*
 * Drives a bingo chance from the opening of its table to the hand-back. Each landing goes to the
 * table first, then the landed count decides whether to launch more balls or end the game. The end
 * has two halves: a finish that leads to the table's onEndGame or the offer, and, once the game is
 * over, the jackpot or a timed return to the normal table.
 */
#include "chance/bingochance/BingoChanceDoor.h"

#include "chance/ChanceEnding.h"
#include "chance/bingochance/BingoChanceManager.h"
#include "chance/jackpot/JackPotUIManager.h"
#include "core/ChanceHost.h"
#include "core/MainGameManager.h"
#include "platform/Services.h"

namespace eggspin {

void BingoChanceDoor::initBingoChanceGame() {
    // Unlike the other chance games, the bingo chance leaves the free-coin button as it is.
    host->openChanceTable(Global::GEME_BINGOCHANCE, {.hideFreeCoinButton = false, .rouletteEffect = -1});
    StartSequence(playBingoChanceMusic(), "playBingoChanceBgAudio");
}

Sequence BingoChanceDoor::playBingoChanceMusic() {
    host->playChanceMusic(ChanceHost::ChanceMusic::BingoChanceOpening);
    co_await Wait(6.9f);
    // The game may have changed during the wait; without this check the bingo tune would replace
    // the next game's music.
    if (host->profile().CurrentGameID == Global::GEME_BINGOCHANCE)
        host->playChanceMusic(ChanceHost::ChanceMusic::BingoChance);
}

void BingoChanceDoor::enterTable() {
    if (table == nullptr) {
        Services::Log().Error("scene: no bingo chance table");
        return;
    }
    table->init();
}

void BingoChanceDoor::ShootBallBingoChanceLogic1() { host->launchWave({{1, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 5}}); }

void BingoChanceDoor::ShootBallBingoChanceLogic2() { host->launchWave({{3, 1}, {5, 2}, {7, 3}, {9, 4}, {11, 5}}); }

void BingoChanceDoor::onLanding(int32_t number) {
    if (table == nullptr) return;
    table->onHoledBall(number);
    // The first wave and the four launched at 5, 10, 15 and 20 landings make 5 + 4 x 5 = 25 balls.
    switch (host->landedBalls()) {
        case 5:
        case 10:
        case 15:
        case 20:
            ShootBallBingoChanceLogic2();
            break;
        case BingoChanceManager::BALLS:
            StartSequence(ActiveEndBingoChance1(), "ActiveEndBingoChance1");
            break;
        case BingoChanceManager::BALLS_WITH_OFFER:
            table->onEndGame();
            break;
        default:
            break;
    }
}

Sequence BingoChanceDoor::ActiveEndBingoChance1() {
    // This takes at least 3.5 s, so lines from the last ball, counted after 1.2 s, are in the
    // total EndOrOffer reads.
    co_await ChanceEnding::PlayFinish(*host);
    ChanceEnding::EndOrOffer(*host, table, Global::AD_BINGO_CHANCE);
}

void BingoChanceDoor::endBingoChance() {
    if (ChanceEnding::GoOnToJackPot(*host, table, true)) return;
    StartSequence(ActiveEndBingoChance2(), "ActiveEndBingoChance2");
}

Sequence BingoChanceDoor::ActiveEndBingoChance2() {
    host->refreshEggTray();
    co_await ChanceEnding::CloseTheBalls(*host);
    // The prize is paid and saved already; the coins rise in the header as its notice shows.
    host->refreshCoins();
    if (table != nullptr) table->showTotalBingo();
    co_await Wait(2.0f);
    ChanceEnding::BackToTable(*host);
}

}  // namespace eggspin
