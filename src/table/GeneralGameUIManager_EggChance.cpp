// The egg chance's door: entry, ball waves, the end after the 13th (or 16th)
// ball and the hand-back to the normal table or onward to the jackpot game.
#include "chance/EggChanceUIManager.h"
#include "chance/JackPotUIManager.h"
#include "core/Caption.h"
#include "core/MainGameManager.h"
#include "platform/AudioSource.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

// Carries an egg chance from its opening to the hand-back. Balls come in waves of five, five and
// three, each later wave launched by the landing that completes the one before. After the
// thirteenth ball a closing sequence ends the game when the jackpot game is due, and otherwise
// offers three more balls; the sixteenth landing goes straight to the table's own end action.
// EggChanceGameEnd then removes the balls and opens either the jackpot game or, after a short
// pause, the normal table.
constexpr float kEndPauseSeconds = 0.5f;
constexpr float kCaptionSeconds = 1.2f;
constexpr float kAfterCaptionSeconds = 3.0f;
constexpr float kHandBackSeconds = 1.0f;

// Logs the missing table here, so callers need only a null test and can return quietly.
EggChanceUIManager* eggChanceTable() {
    if (EggChanceUIManager::ME == nullptr) Services::Log().Error("EggChance: no egg chance table in the scene");
    return EggChanceUIManager::ME;
}

}  // namespace

void GeneralGameUIManager::initEggChanceGame() {
    ++entered.eggChance;
    resetHeaderAndBalls();
    hideTableControls(true);
    initRouletteEffect(drawTableRouletteEffect());
    openChanceGame(Global::GEME_SUB_EGGCHANCE);
    playEggChanceBgAudio();
}

bool GeneralGameUIManager::enterEggChanceWhenTrayFull() {
    if (!checkEggChance()) return false;
    // Saved while the normal game is still current; the pause handler does not save during an egg
    // chance.
    profile().SavePlayerInfo();
    initEggChanceGame();
    return true;
}

void GeneralGameUIManager::enterEggChanceTable() {
    if (EggChanceUIManager* table = eggChanceTable()) table->init();
}

void GeneralGameUIManager::onEggChanceLanding(int32_t number) {
    EggChanceUIManager* table = eggChanceTable();
    if (table == nullptr) return;
    // The hit must be recorded before the count is examined, since the end of the game depends on
    // the table's result.
    table->onHoledBall(number);
    switch (nCurrentBallIndex) {
        case 5:
            ShootBallEggChanceLogic2();
            break;
        case 10:
            ShootBallEggChanceLogic3();
            break;
        case EggChanceUIManager::BALLS:
            // The fast pace ends before the closing sequence starts, so its waits and caption run
            // at normal speed.
            endFastMode();
            StartSequence(ActiveEndEggChance1(), "ActiveEndEggChance1");
            break;
        case EggChanceUIManager::BALLS_WITH_OFFER:
            endFastMode();
            // Started on the table object, so the sequence belongs to the table and not to this
            // manager.
            table->StartSequence(table->startEndAction(), "startEndAction");
            break;
        default:
            break;
    }
}

// ---- ball waves ----

void GeneralGameUIManager::ShootBallEggChanceLogic1() { ShootWave({{1, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 5}}); }

void GeneralGameUIManager::ShootBallEggChanceLogic2() { ShootWave({{3, 1}, {5, 2}, {7, 3}, {9, 4}, {11, 5}}); }

// Three balls bring the total to 5 + 5 + 3 = 13, the landing that starts the closing sequence.
void GeneralGameUIManager::ShootBallEggChanceLogic3() { ShootWave({{3, 1}, {5, 2}, {7, 3}}); }

// The three extra balls a paid offer gives.
void GeneralGameUIManager::ShootBallEggChanceLogic4() { ShootWave({{3, 1}, {5, 2}, {7, 3}}); }

// ---- the end ----

Sequence GeneralGameUIManager::ActiveEndEggChance1() {
    co_await Wait(kEndPauseSeconds);
    PlayCaption(FinishTextSprite);
    co_await Wait(kCaptionSeconds);
    Hide(FinishTextSprite);
    co_await Wait(kAfterCaptionSeconds);

    // Fetched after the waits instead of being held across them, since the scene can change in
    // those 4.7 seconds.
    EggChanceUIManager* table = eggChanceTable();
    if (table == nullptr) co_return;
    if (table->isGotoJackPotGame()) {
        // With the jackpot game already won there is nothing to offer, so the advert window is
        // skipped.
        table->onEndGame();
        co_return;
    }
    // Fewer than three hits: three more balls are on offer.
    advert_state = Global::AD_EGG_CHANCE;
    showAdvertiseWindow();
}

void GeneralGameUIManager::EggChanceGameEnd() {
    removeBalls();
    EggChanceUIManager* table = eggChanceTable();
    if (table != nullptr && table->isGotoJackPotGame()) {
        // Written even though it is false: the flag is static and may still be true from an
        // earlier entry through the bingo chance.
        JackPotUIManager::isFromBingoChance = false;
        initJackPotGame();
        return;
    }
    StartSequence(ActiveEndEggChance2(), "ActiveEndEggChance2");
}

// The hand-back takes 0.5 + 1.0 = 1.5 seconds, or 2.7 when paid extra balls add the caption.
Sequence GeneralGameUIManager::ActiveEndEggChance2() {
    updateTopCoinUI();
    updateBottomEggUI();
    co_await Wait(kEndPauseSeconds);
    if (isEndAdvertise) {
        // The extra balls were paid for: close them with the finish caption too.
        isEndAdvertise = false;
        PlayCaption(FinishTextSprite);
        co_await Wait(kCaptionSeconds);
        Hide(FinishTextSprite);
    }
    co_await Wait(kHandBackSeconds);
    // The ID goes back to normal before init() and the save, so neither of them sees the egg
    // chance as current.
    profile().CurrentGameID = Global::GEME_NORMAL;
    init();
    profile().SavePlayerInfo();
}

// ---- sound ----

void GeneralGameUIManager::playEggChanceBgAudio() {
    if (!bgAudioSource) return;
    bgAudioSource->clip = eggchance_ac_bg;
    bgAudioSource->loop = true;
    bgAudioSource->Play();
}

void GeneralGameUIManager::playEggChanceStartSnd() {
    if (effAudioSource) effAudioSource->PlayOneShot(eggchance_ac_starteff);
}

void GeneralGameUIManager::playEggChanceJackpotSnd() {
    if (effAudioSource) effAudioSource->PlayOneShot(eggchance_ac_jackpoteff);
}

}  // namespace eggspin
