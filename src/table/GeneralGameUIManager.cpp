/*
 * Drives the table from start-up through a round of eight balls to the result window, and hands
 * over to a chance game when one is due. START pays the stakes, then one chain of sequences plays
 * the intro, launches three waves and runs the finish. Landings take another path: after a physics
 * step they are drained from the shared Round, shown, counted and passed to the side tables, and
 * that count releases the next wave. onEndGame() then opens a chance game or resets the table
 * through init(). Update() polls for a waiting egg chance, music volume, video rewards and bingo
 * time.
 */
#include "table/GeneralGameUIManager.h"

#include <algorithm>
#include <utility>

#include "chance/levelup/LevelUPGameUIManager.h"
#include "core/Caption.h"
#include "core/MainGameManager.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "sidegames/SideGameTable.h"
#include "sidegames/bingoland/BingoLandUIManager.h"
#include "sidegames/colorblast/ColorBlastUIManager.h"
#include "sidegames/rockcrush/RockCrushUIManager.h"
#include "sidegames/sugoroku/SugorokuUIManager.h"
#include "table/FastButton.h"
#include "table/NormalGameManager.h"

namespace eggspin {

MainGameManager& GeneralGameUIManager::profile() const { return *MainGameManager::Instance(); }

// The callback set in Start() captures this, so it must go before the controller does.
void GeneralGameUIManager::OnDestroy() { world().onPhysicsStepDone = nullptr; }

void GeneralGameUIManager::Start() {
    world().onPhysicsStepDone = [this] { takeLandings(); };
    CallbackAdTT();
    updateAdsUI(false);
    profile().CurrentGameID = Global::GEME_NORMAL;
    round.ClearStakes();
    const float volume = static_cast<float>(profile().bSound);
    if (bgAudioSource) bgAudioSource->SetVolume(volume);
    if (effAudioSource) effAudioSource->SetVolume(volume);
    updateBingoTime();
    Bingotime = static_cast<float>(world().Now());
    // The table is reset before a saved level-up game is looked for, because init() would put the
    // normal table back over it.
    init();
    // A level-up game broken off last time (quit, focus loss, kill) is played on.
    if (const int32_t stage = LevelUPGameUIManager::SavedStage(); stage >= 0) {
        Services::Log().Info("LevelUp: resuming the level-up game at stage " + std::to_string(stage + 1));
        initLevelUpGame();
    }
}

// Used at start-up and again by onEndGame() when no chance game follows. CurrentGameID must
// already name the table to show.
void GeneralGameUIManager::init() {
    resetHeaderAndBalls();
    hideCaptions();
    initPresentUI();

    initRouletteEffect(drawTableRouletteEffect());

    init3DNumberPanels();
    initBetWindows();

    Show(BingoTimePart);
    Show(HelpButton);
    checkAdvertiseCoinTime(true);

    Show(StartBtn);
    SetStartButtonEnabled(true);
    if (StartBtn) PlayTween(StartBtn, TweenKind::Position, 0);
    setDiamondGameButtonEnabled(true);

    activeSubGame(profile().CurrentGameID);

    // Frees the bet buttons again: stakesFixed() reads this flag.
    isStartGame = false;
    if (bgAudioSource) bgAudioSource->Stop();
}

void GeneralGameUIManager::SetStartButtonEnabled(bool on) {
    if (!StartBtn) return;
    if (auto* b = StartBtn->GetComponent<Button>()) b->isEnabled = on;
}

// A hidden button counts as disabled, whatever its own flag says; Update() relies on this to tell
// that the table is idle.
bool GeneralGameUIManager::startButtonEnabled() const {
    if (!StartBtn || !StartBtn->activeInHierarchy()) return false;
    auto* b = StartBtn->GetComponent<Button>();
    return b && b->isEnabled;
}

void GeneralGameUIManager::setDiamondGameButtonEnabled(bool on) {
    if (!DiamondGameBtn) return;
    if (auto* b = DiamondGameBtn->GetComponent<Button>()) b->isEnabled = on;
    // Faded while it cannot be pressed, so it does not look like a dead button.
    DiamondGameBtn->alpha = on ? 1.0f : 0.4f;
}

void GeneralGameUIManager::resetHeaderAndBalls() {
    refreshHeaderAndTray();
    initHistoryBalls();
    round.nLunchedBalls = 0;
}

void GeneralGameUIManager::hideCaptions() {
    Hide(StartTextSprite);
    Hide(FinishTextSprite);
}

// The draw has two outcomes, 0 and 1: 1 gives effect 6, 0 gives effect 4.
int32_t GeneralGameUIManager::drawTableRouletteEffect() { return Services::Random().Range(0, 1) == 1 ? 6 : 4; }

void GeneralGameUIManager::activeSubGame(int32_t gameID) {
    for (SceneObject* game : SubGames) Hide(game);
    profile().CurrentGameID = gameID;
    // Guards the SubGames index below. An identifier out of range leaves all the tables hidden,
    // though it is already stored as CurrentGameID.
    if (gameID < 0 || gameID >= Global::GAME_COUNT) return;
    // The normal table takes its angle at the START press instead, so showing it here must not
    // overwrite that.
    if (gameID != Global::GEME_NORMAL) diskAngleAtStart = ringAngle();
    Show(SubGames[gameID]);
    switch (gameID) {
        case Global::GEME_NORMAL:
            if (selector) selector->init();
            for (SideGameTable* table : sideTables) {
                if (!table) continue;
                Show(&table->gameObject());
                table->init();
            }
            break;
        case Global::GEME_SUB_LEVELUP:
        case Global::GEME_SUB_EGGCHANCE:
        case Global::GEME_SUB_JACKPOT:
        case Global::GEME_BINGOCHANCE:
        case Global::GEME_SUB_DIAMOND:
            EnterChanceTable(gameID);
            break;
        default:
            break;
    }
}

void GeneralGameUIManager::onClickStartBtn() {
    if (round.TotalStake() == 0) {
        OpenBettingError();
        return;
    }
    // The stakes are fixed from here until the result window closes: a bet button still
    // held stops repeating, and every payout of the round uses what is paid now.
    stopBetHolds();
    if (StartBtn) PlayTween(StartBtn, TweenKind::Position, 1);
    SetStartButtonEnabled(false);
    Hide(BingoTimePart);
    Hide(HelpButton);
    checkAdvertiseCoinTime(false);

    showBetResultWindow();
    setDiamondGameButtonEnabled(false);

    // Paid before any ball is launched, and the coin display is refreshed only afterwards so that
    // it shows the reduced balance.
    wallet().PayStake(round.TotalStake());
    updateTopCoinUI();

    ++entered.rounds;
    diskAngleAtStart = ringAngle();
    StartGame();
    isStartGame = true;
}

void GeneralGameUIManager::StartGame() {
    if (profile().CurrentGameID != Global::GEME_NORMAL) return;
    if (fastButton) fastButton->ShowFastButton();
    playNgBgAudio();
    StartSequence(ActiveStartActions(), "ActiveStartActions");
}

// The waits add up to 1 + 1 + 1.2 + 1 + 1 = 5.2 seconds of game time before the first wave is
// started.
Sequence GeneralGameUIManager::ActiveStartActions() {
    co_await Wait(1.0f);

    if (BallHistoryObj) {
        const Vec3 home = BallHistoryObj->localPosition;
        // Lifted 1000 units before it is shown, so it slides in from above rather than flashing up
        // in place first.
        BallHistoryObj->localPosition = home + Vec3{0, 1000, 0};
        Show(BallHistoryObj);
        if (Tween* t = GetTween(*BallHistoryObj, TweenKind::Position)) {
            t->from = BallHistoryObj->localPosition;
            t->to = home;
            t->duration = 0.5f;
            t->Restart();
        } else {
            // Without a tween nothing would bring the history back down from its raised position.
            BallHistoryObj->localPosition = home;
        }
    }
    co_await Wait(1.0f);

    if (StartTextSprite) StartTextSprite->localScale = {3, 3, 3};
    PlayCaption(StartTextSprite);
    co_await Wait(1.2f);

    Hide(StartTextSprite);
    co_await Wait(1.0f);

    // The table may have changed during the waits; the side tables and balls belong to the normal
    // game only.
    if (profile().CurrentGameID != Global::GEME_NORMAL) co_return;
    for (SideGameTable* table : sideTables)
        if (table) table->StartGame();
    co_await Wait(1.0f);

    co_await PlayBallWaves();
}

Sequence GeneralGameUIManager::PlayBallWaves() {
    ShootBallLogic1();
    // The thresholds are running totals, not wave sizes: 3, then 3 + 2 = 5, then 5 + 3 = 8.
    co_await UntilLanded(3);
    ShootBallLogic2();
    co_await UntilLanded(5);
    ShootBallLogic3();
    co_await UntilLanded(8);
    // The button goes, but fast mode stays in force up to the result window.
    if (fastButton) fastButton->CloseFastButtonKeepingPace();
    co_await ActiveFinishActions();
}

Sequence GeneralGameUIManager::UntilLanded(int32_t balls) {
    // Checked after every physics step, the step the landing came in: the next wave
    // counts its launch delays from the same moment as the landing.
    while (round.nCurrentBallIndex < balls) co_await NextPhysicsStep();
}

// Each pair is a delay in seconds from the start of the wave and a launch index, so ball 2 leaves
// at 4 seconds, not 4 seconds after ball 1.
void GeneralGameUIManager::ShootBallLogic1() { ShootWave({{1, 1}, {4, 2}, {9, 3}}); }

void GeneralGameUIManager::ShootBallLogic2() {
    // BingoLand holds a think time after the third ball, so the wave waits for it.
    const bool think = round.nBingoLandBet > 0;
    // Replaces the usual 7 seconds by the think time plus kAfterThink. If the think time were 10,
    // held would be 10 + 2 - 7 = 5, and the balls would leave at 12 and 17 seconds; without a
    // BingoLand stake they leave at 7 and 12.
    const float held = think ? BingoLandUIManager::THINK_TIME_SECONDS + kAfterThink - 7.0f : 0.0f;
    ShootWave({{7.0f + held, 4}, {12.0f + held, 5}});
}

void GeneralGameUIManager::ShootBallLogic3() { ShootWave({{5, 6}, {14, 7}, {23, 8}}); }

void GeneralGameUIManager::takeLandings() {
    round.DrainLandings([this](const Round::Landing& landing) { onHoledBall(landing.number, landing.ball); });
}

// The count still excludes this ball while the history is filled, so it serves as the zero-based
// slot: the first landing goes into slot 0.
void GeneralGameUIManager::onHoledBall(int32_t number, int32_t /*index*/) {
    const int32_t game = profile().CurrentGameID;
    if (game == Global::GEME_NORMAL) {
        if (round.nCurrentBallIndex >= 0 && round.nCurrentBallIndex < static_cast<int32_t>(BallHistory.size()) &&
            BallHistory[round.nCurrentBallIndex]) {
            const HistorySlot& slot = BallHistoryParts[size_t(round.nCurrentBallIndex)];
            Show(slot.BallIn);
            SetText(slot.Number, number);
        } else {
            // More landings than history slots: a put-back ball can never land twice, so log it.
            Services::Log().Warning("round: landing " + std::to_string(round.nCurrentBallIndex + 1) +
                                    " has no ball-history slot");
        }
        changeColor3DNumberPanel(number, Global::NUMBER_3DPANEL_BLUE);
    }
    // Counted before the games are told, so a table that asks landedBalls() while taking the
    // number gets a total including this ball. UntilLanded() watches the same count.
    ++round.nCurrentBallIndex;

    if (game == Global::GEME_NORMAL) {
        for (SideGameTable* table : sideTables)
            if (table) table->setHoledNumber(number);
        return;
    }
    ChanceGameLanding(game, number);
}

// The opening waits come to 0.5 + 1.2 + 3 = 4.7 seconds, all skippable. What follows can still
// change the winnings, so each part has to end before the total is shown.
Sequence GeneralGameUIManager::ActiveFinishActions() {
    beginSkippableWait();
    co_await Wait(0.5f);

    if (FinishTextSprite) FinishTextSprite->localScale = {3, 3, 3};
    PlayCaption(FinishTextSprite);
    co_await Wait(1.2f);

    Hide(FinishTextSprite);
    co_await Wait(3.0f);
    endSkippableWait();

    // Adds five times the stake on top of what RockCrush has won already: a stake of 10 adds 50.
    if (round.nRockCrushBet > 0 && rockCrush && rockCrush->isCheckEmptyAll())
        round.nRockCrushBetResult += 5 * round.nRockCrushBet;

    if (round.nRockCrushBet > 0 && rockCrush && rockCrush->isPresent) co_await CheckPresentResult();

    // The extra 3 seconds are spent only if ColorBlast was still busy here. SKIP is not offered
    // while it finishes, only for the fixed pause after it.
    if (round.nColorBlastBet > 0 && colorBlast && !colorBlast->isFinished) {
        while (!colorBlast->isFinished) co_await EndOfFrame();
        beginSkippableWait();
        co_await Wait(3.0f);
        endSkippableWait();
    }

    // Bus moves play one after another and can run past the last landing: wait
    // for the last one, or its prize would miss the payout.
    if (auto* bus = dynamic_cast<SugorokuUIManager*>(sideTables[1]))
        while (bus->isBusMoving()) co_await EndOfFrame();

    // Fast mode was kept in force when its button closed after the eighth landing; it ends here,
    // just before the results.
    if (fastButton) fastButton->EndKeptPace();
    showTotalResultWindow();
}

// A skip keeps every wait's length in game time, so nothing the round does moves: the clock
// only runs fast until the wait is over.
void GeneralGameUIManager::beginSkippableWait() {
    skippingWait_ = false;
    Show(SkipWaitBtn);
}

void GeneralGameUIManager::onClickSkipWait() {
    // A time scale of zero means the clock is halted, and setting the skip scale would start it
    // running again.
    if (!IsShown(SkipWaitBtn) || world().TimeScale() <= 0) return;
    skippingWait_ = true;
    Hide(SkipWaitBtn);
    // At 16 times the pace, a 3 second wait passes in about 0.19 seconds.
    world().SetTimeScale(kSkipScale);
}

void GeneralGameUIManager::endSkippableWait() {
    Hide(SkipWaitBtn);
    // Without a skip the time scale was not touched here, so it is left alone. Clearing the flag
    // in the same step makes a second call harmless.
    if (!std::exchange(skippingWait_, false)) return;
    // Goes back to the speed button's pace rather than to 1, since the player may have been in
    // fast mode.
    world().SetTimeScale(fastButton ? fastButton->Pace() : 1.0f);
}

void GeneralGameUIManager::onEndGame() {
    wallet().Save();
    const MainGameManager& p = profile();
    if (bgAudioSource) bgAudioSource->Stop();
    Hide(TotalResultWindow);
    removeBalls();

    const bool levelUp = checkLevelUP();
    const bool eggChance = checkEggChance();

    // When both are due the level-up game goes first. The egg chance is not lost by that: Update()
    // tests for it again once START can be pressed.
    if (levelUp) {
        LevelUPGameUIManager::SaveStage(0);  // the new level and its ladder, saved as one
        wallet().RaiseLevel();
        initLevelUpGame();
        return;
    }
    if (eggChance) {
        initEggChanceGame();
        return;
    }
    isStartGame = false;
    init();
    // This test and the one below split the cases: 9 coins with 20 diamonds comes here and gets an
    // offer on two of the draws 1 to 9, while 9 coins with 19 diamonds always gets the coin offer.
    if (p.nPlayerCoin >= 10 || p.nPlayerDiamond >= 20) {
        const int32_t draw = Services::Random().Range(1, 9);
        if (draw == 1 || draw == 2) {
            advert_state = Global::AD_GAME_END;
            showAdvertiseWindow();
        }
    }
    if (p.nPlayerCoin <= 9 && p.nPlayerDiamond < 20) {
        advert_state = Global::AD_COIN;
        showAdvertiseWindow();
    }
}

void GeneralGameUIManager::Update() {
    // An open offer is answered first; the egg chance waits for the table it would replace.
    const auto offers = offerWindows();
    const bool offerOpen =
        std::any_of(offers.begin(), offers.end(), IsShown) || (shownVideo.IsOpen() && !shownVideo.Settled());
    // An enabled START button means no round is under way, so the egg chance cannot cut into one.
    if (startButtonEnabled() && !offerOpen && checkEggChance()) {
        Hide(StartBtn);
        initEggChanceGame();
    }

    if (bgAudioSource) {
        // Muting leaves the clip playing at volume 0, so the music goes on from its current place
        // when isStopBGM is cleared.
        if (isStopBGM && bgAudioSource->volume() > 0) bgAudioSource->SetVolume(0);
        if (!isStopBGM && bgAudioSource->volume() <= 0) bgAudioSource->SetVolume(static_cast<float>(profile().bSound));
    }

    if (isRewarded) {
        // Cleared before the sequence starts, so that one report pays only once and not again on
        // the next frame.
        isRewarded = false;
        StartRewardSequence();
    }

    const double now = world().Now();
    // Ticks once more than a second has passed since the last tick; a negative nBingoTime stops
    // the ticking.
    if (profile().nBingoTime >= 0 && now - Bingotime > 1.0) {
        Bingotime = static_cast<float>(now);
        updateBingoTime();
    }
}

void GeneralGameUIManager::playNgBgAudio() {
    // Steps before playing and wraps after the fifth track: from the initial 1 the rounds play 2,
    // 3, 4, 0, 1.
    ng_ac_bg_index = (ng_ac_bg_index + 1) % 5;
    if (!bgAudioSource) return;
    bgAudioSource->clip = ng_ac_bg[ng_ac_bg_index];
    bgAudioSource->loop = true;
    bgAudioSource->Play();
}

}  // namespace eggspin
