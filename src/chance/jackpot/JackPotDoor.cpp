/*
 * Brings the jackpot table into play and feeds it balls one wave at a time. initJackPotGame()
 * comes first, because it tells the table which chance game led here before enterTable() deals the
 * board. From then on each landing is marked on the table and either ends the game or, at the last
 * ball of a wave, starts the next one. The table plays its own closing sequence, and
 * PackPotGameEnd() hands back after it.
 */
#include "chance/jackpot/JackPotDoor.h"

#include <string>

#include "chance/jackpot/JackPotUIManager.h"
#include "core/ChanceHost.h"
#include "core/MainGameManager.h"
#include "platform/Services.h"

namespace eggspin {
namespace {

constexpr float kBallSpacingSeconds = 1.5f;
constexpr int32_t kOpeningEffect = 8;

struct JackPotWave {
    int32_t firstBall, lastBall;
    float firstDelay;
};
constexpr JackPotWave kWaves[5] = {{1, 20, 3.0f}, {21, 40, 3.0f}, {41, 60, 3.0f}, {61, 65, 3.0f}, {66, 70, 5.0f}};

void launch(ChanceHost& host, const JackPotWave& wave) {
    // Delays count from this call: in the first wave ball 1 comes after 3.0 seconds and ball 20
    // after 3.0 + 1.5 * 19 = 31.5.
    for (int32_t ball = wave.firstBall; ball <= wave.lastBall; ++ball)
        host.launchBall(wave.firstDelay + kBallSpacingSeconds * static_cast<float>(ball - wave.firstBall), ball);
}

}  // namespace

void JackPotDoor::initJackPotGame(bool fromBingoChance) {
    if (table != nullptr) table->isFromBingoChance = fromBingoChance;
    host->openChanceTable(Global::GEME_SUB_JACKPOT, {.hideFreeCoinButton = true, .rouletteEffect = kOpeningEffect});
    host->playChanceMusic(ChanceHost::ChanceMusic::Jackpot);
}

void JackPotDoor::enterTable() {
    if (table == nullptr) {
        Services::Log().Error("JackPot: no jackpot table in the scene");
        return;
    }
    table->init();
}

void JackPotDoor::onLanding(int32_t number) {
    if (table == nullptr) return;
    if (table->hasEnded()) {
        // A ball settling in the same step as the last one must not end the game twice.
        Services::Log().Warning("JackPot: landing " + std::to_string(host->landedBalls()) + " after the end; ignored");
        return;
    }
    table->onHoledBall(number);
    // Tested before the ball count, so a jackpot on ball 20 starts no second wave and one on ball
    // 70 ends the game only here.
    if (table->checkJackpot()) {
        host->playChanceMusic(ChanceHost::ChanceMusic::JackpotWon);
        host->removeBalls();
        host->stopLaunches();
        table->onEndGame();
        return;
    }
    // The first four cases are the lastBall values of kWaves and must change with them; a wave
    // starts once the one before has landed completely.
    switch (host->landedBalls()) {
        case 20:
            ShootBallJackPotLogic2();
            break;
        case 40:
            ShootBallJackPotLogic3();
            break;
        case 60:
            ShootBallJackPotLogic4();
            break;
        case 65:
            ShootBallJackPotLogic5();
            break;
        case JackPotUIManager::BALLS:
            table->onEndGame();
            break;
        default:
            break;
    }
}

void JackPotDoor::ShootBallJackPotLogic1() { launch(*host, kWaves[0]); }
void JackPotDoor::ShootBallJackPotLogic2() { launch(*host, kWaves[1]); }
void JackPotDoor::ShootBallJackPotLogic3() { launch(*host, kWaves[2]); }
void JackPotDoor::ShootBallJackPotLogic4() { launch(*host, kWaves[3]); }
void JackPotDoor::ShootBallJackPotLogic5() { launch(*host, kWaves[4]); }

void JackPotDoor::PackPotGameEnd() {
    host->removeBalls();
    host->refreshCoins();
    host->backToNormalTable();
    host->offer(Global::AD_JACKPOT);
    host->wallet().Save();
}

}  // namespace eggspin
