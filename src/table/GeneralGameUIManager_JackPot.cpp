// The jackpot game's door: entry, the five ball waves, the end on a jackpot or
// at the 70th ball, and the hand-back to the normal table with the egg offer.
#include <string>

#include "chance/JackPotUIManager.h"
#include "core/MainGameManager.h"
#include "platform/AudioSource.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

// Plays up to 70 balls in five waves and stops early when the table reports a jackpot. Each
// landing is recorded by the table first, then checked for a jackpot, and only then may it launch
// the next wave or end the game at the last ball. A wave schedules all its launches at once, so an
// early end has to cancel those still waiting. PackPotGameEnd finally clears the balls, restores
// the normal table and opens the offer over it.
constexpr float kBallSpacingSeconds = 1.5f;

JackPotUIManager* jackPotTable() {
    if (JackPotUIManager::ME == nullptr) Services::Log().Error("JackPot: no jackpot table in the scene");
    return JackPotUIManager::ME;
}

}  // namespace

void GeneralGameUIManager::initJackPotGame() {
    ++entered.jackpot;
    resetHeaderAndBalls();
    hideTableControls(true);
    // Uses one fixed effect where the egg and bingo chances draw theirs at random.
    initRouletteEffect(8);
    openChanceGame(Global::GEME_SUB_JACKPOT);
    playJackPotBgAudio(0);
}

void GeneralGameUIManager::enterJackPotTable() {
    if (JackPotUIManager* table = jackPotTable()) table->init();
}

void GeneralGameUIManager::onJackPotLanding(int32_t number) {
    JackPotUIManager* table = jackPotTable();
    if (table == nullptr) return;
    if (table->hasEnded()) {
        // A ball settling in the same step as the last one must not end the game twice.
        Services::Log().Warning("JackPot: landing " + std::to_string(nCurrentBallIndex) + " after the end; ignored");
        return;
    }
    table->onHoledBall(number);
    if (table->checkJackpot()) {
        playJackPotBgAudio(1);
        removeBalls();
        // Comes before onEndGame, so nothing that call may start on this manager is stopped along
        // with the launches.
        StopAllSequences();  // the launches still pending among them
        endFastMode();
        table->onEndGame();
        return;
    }
    // These counts are the lastBall values of the first four waves in kWaves; change the two
    // together, or a wave starts early or not at all.
    switch (nCurrentBallIndex) {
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
            endFastMode();
            table->onEndGame();
            break;
        default:
            break;
    }
}

// ---- ball waves: each ball's launch index is its ordinal in this game ----

namespace {

// Both ball numbers are inclusive, and firstDelay is the wait in seconds before the first of them.
struct JackPotWave {
    int32_t firstBall, lastBall;
    float firstDelay;
};
// The ranges must follow on without gaps or overlap, because each number is also the ball's launch
// index. The last wave waits 5 seconds instead of 3.
constexpr JackPotWave kWaves[5] = {{1, 20, 3.0f}, {21, 40, 3.0f}, {41, 60, 3.0f}, {61, 65, 3.0f}, {66, 70, 5.0f}};

void launchWave(GeneralGameUIManager& c, const JackPotWave& wave) {
    for (int32_t ball = wave.firstBall; ball <= wave.lastBall; ++ball) {
        // The delay counts from the start of the wave, not of the game: ball 21 goes at 3.0
        // seconds, ball 22 at 4.5 and ball 40 at 3.0 + 1.5 * 19 = 31.5.
        const float delay = wave.firstDelay + kBallSpacingSeconds * static_cast<float>(ball - wave.firstBall);
        c.StartSequence(c.ShootBall(delay, ball), "ShootBall");
    }
}

}  // namespace

void GeneralGameUIManager::ShootBallJackPotLogic1() { launchWave(*this, kWaves[0]); }
void GeneralGameUIManager::ShootBallJackPotLogic2() { launchWave(*this, kWaves[1]); }
void GeneralGameUIManager::ShootBallJackPotLogic3() { launchWave(*this, kWaves[2]); }
void GeneralGameUIManager::ShootBallJackPotLogic4() { launchWave(*this, kWaves[3]); }
void GeneralGameUIManager::ShootBallJackPotLogic5() { launchWave(*this, kWaves[4]); }

// ---- the end ----

void GeneralGameUIManager::PackPotGameEnd() {
    // Balls are cleared before init() so that none from this game is left rolling on the normal
    // table.
    removeBalls();
    updateTopCoinUI();
    profile().CurrentGameID = Global::GEME_NORMAL;
    init();
    // Set after init() and before the window opens, so the offer appears with the normal table
    // already restored.
    advert_state = Global::AD_JACKPOT;
    showAdvertiseWindow();
    profile().SavePlayerInfo();
}

// ---- sound ----

void GeneralGameUIManager::playJackPotBgAudio(int32_t index) {
    if (!bgAudioSource) return;
    // An index outside the clip list is logged and the current music plays on; the test runs
    // before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int32_t>(jackpot_ac_bg.size())) {
        Services::Log().Warning("JackPot: no background clip " + std::to_string(index));
        return;
    }
    bgAudioSource->clip = jackpot_ac_bg[size_t(index)];
    bgAudioSource->loop = true;
    bgAudioSource->Play();
}

void GeneralGameUIManager::playJackpotStartSnd() {
    if (effAudioSource) effAudioSource->PlayOneShot(jackpot_ac_starteff);
}

void GeneralGameUIManager::playJackpotremainSnd() {
    if (effAudioSource) effAudioSource->PlayOneShot(jackpot_ac_remaineff);
}

}  // namespace eggspin
