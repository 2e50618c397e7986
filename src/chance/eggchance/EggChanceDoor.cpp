#include "chance/eggchance/EggChanceDoor.h"

#include "chance/ChanceEnding.h"
#include "chance/eggchance/EggChanceUIManager.h"
#include "chance/jackpot/JackPotUIManager.h"
#include "core/ChanceHost.h"
#include "core/MainGameManager.h"
#include "platform/Services.h"

namespace eggspin {
void EggChanceDoor::initEggChanceGame() {
    host->openChanceTable(Global::GEME_SUB_EGGCHANCE, {.hideFreeCoinButton = true, .rouletteEffect = -1});
    host->playChanceMusic(ChanceHost::ChanceMusic::EggChance);
}

void EggChanceDoor::enterTable() {
    if (table == nullptr) {
        Services::Log().Error("EggChance: no egg chance table in the scene");
        return;
    }
    table->init();
}

void EggChanceDoor::onLanding(int32_t number) {
    if (table == nullptr) return;
    table->onHoledBall(number);
    switch (host->landedBalls()) {
        case 5:
            ShootBallEggChanceLogic2();
            break;
        case 10:
            ShootBallEggChanceLogic3();
            break;
        case EggChanceUIManager::BALLS:
            StartSequence(ActiveEndEggChance1(), "ActiveEndEggChance1");
            break;
        case EggChanceUIManager::BALLS_WITH_OFFER:
            table->StartSequence(table->startEndAction(), "startEndAction");
            break;
        default:
            break;
    }
}

// ---- ball waves ----

void EggChanceDoor::ShootBallEggChanceLogic1() { host->launchWave({{1, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 5}}); }

void EggChanceDoor::ShootBallEggChanceLogic2() { host->launchWave({{3, 1}, {5, 2}, {7, 3}, {9, 4}, {11, 5}}); }

void EggChanceDoor::ShootBallEggChanceLogic3() { host->launchWave({{3, 1}, {5, 2}, {7, 3}}); }

void EggChanceDoor::ShootBallEggChanceLogic4() { host->launchWave({{3, 1}, {5, 2}, {7, 3}}); }

// ---- the end ----

Sequence EggChanceDoor::ActiveEndEggChance1() {
    co_await ChanceEnding::PlayFinish(*host);
    // Fewer than three hits: three more balls are on offer.
    ChanceEnding::EndOrOffer(*host, table, Global::AD_EGG_CHANCE);
}

void EggChanceDoor::EggChanceGameEnd() {
    if (ChanceEnding::GoOnToJackPot(*host, table, false)) return;
    StartSequence(ActiveEndEggChance2(), "ActiveEndEggChance2");
}

Sequence EggChanceDoor::ActiveEndEggChance2() {
    host->refreshCoins();
    host->refreshEggTray();
    co_await ChanceEnding::CloseTheBalls(*host);
    ChanceEnding::BackToTable(*host);
}

}  // namespace eggspin
