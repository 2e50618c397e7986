// Bet buttons, hold-to-repeat and the no-stake popup.
#include "core/MainGameManager.h"
#include "platform/Label.h"
#include "platform/SceneOps.h"
#include "table/BettingError.h"
#include "table/GeneralGameUIManager.h"
#include "table/NormalGameManager.h"

namespace eggspin {

using G = GeneralGameUIManager;

// Picks the game whose stake the buttons change. With no selector attached it falls back to
// GEME_BINGOLAND, so the bet window still has a stake to show.
int32_t GeneralGameUIManager::centredGame() const {
    return selector ? selector->nSubMainGameID : Global::GEME_BINGOLAND;
}

// The callback captures this controller, so the list must not raise onCentred once the controller
// is gone.
void GeneralGameUIManager::attachSelector(NormalGameManager& list) {
    selector = &list;
    list.onCentred = [this](int32_t) { onSideGameCentred(); };
}

void GeneralGameUIManager::onSideGameCentred() {
    // The same swipe serves both phases: during a round it shows the result window for the newly
    // centred game, otherwise its stake.
    if (isStartGame)
        showBetResultWindow();
    else
        refreshBetWindow();
}

void GeneralGameUIManager::initBetWindows() {
    Show(BetWindow);
    Hide(BetResultWindow);
    // Stakes left from the last round stay only if the coins cover their sum. With 100 coins a
    // total of 100 is kept, while 120 clears them all. This must come before the refresh, which
    // reads the stakes.
    if (profile().nPlayerCoin < round.TotalStake()) round.ClearStakes();
    round.ClearWinnings();
    refreshBetWindow();
}

void GeneralGameUIManager::refreshBetWindow() {
    if (const int32_t* stake = round.StakeOf(centredGame())) SetText(BetLabel, *stake);
    showTotalStake();
    showNeighbourWinnings();
}

// The stakes of all four games, and the START button's shine while there is one to play.
void GeneralGameUIManager::showTotalStake() {
    const int32_t total = round.TotalStake();
    SetText(TotalBetLabel, total);
    if (SceneObject* shine = StartBtn ? StartBtn->Find("Shine") : nullptr) shine->SetActive(total > 0);
}

// Moves the centred game's stake by one step and wraps at both ends: up from the maximum gives 0,
// down from 0 gives the maximum.
void GeneralGameUIManager::ClickBet(int32_t step, bool up) {
    if (stakesFixed()) return;
    MainGameManager& p = profile();
    if (p.nPlayerCoin <= 9 && p.nPlayerDiamond < 20) {
        // Set first, because showAdvertiseWindow picks the window by advert_state. The click still
        // goes on below after the offer is shown.
        advert_state = Global::AD_COIN;
        showAdvertiseWindow();
    }
    const int32_t game = centredGame();
    int32_t* stake = round.StakeOf(game);
    if (!stake) return;
    const int32_t others = round.TotalStake() - *stake;
    // The most this game can take once the other stakes are covered, rounded down to a ten: 137
    // coins with 40 staked elsewhere leave 97, so 90.
    const int32_t max = ((p.nPlayerCoin - others) / 10) * 10;
    int32_t s = *stake;
    if (up) {
        // A step past the maximum stops there first, and only the next click wraps: with a maximum
        // of 90, a step of 100 takes 50 to 90, then to 0.
        s = s == max ? 0 : std::min(s + step, max);
    } else {
        // The min also pulls down a stake that is still above the maximum after the step.
        s = s == 0 ? max : std::min(s - step, max);
        if (s < 0) s = 0;
    }
    *stake = s;
    SetText(BetLabel, s);
    showTotalStake();
}

void GeneralGameUIManager::onClickBetUpBtn() { ClickBet(nBetStepValue, true); }
void GeneralGameUIManager::onClickBetDownBtn() { ClickBet(nBetStepValue, false); }
void GeneralGameUIManager::onClickBetLastUpBtn() { ClickBet(nBetStepValue * 10, true); }
void GeneralGameUIManager::onClickBetLastDownBtn() { ClickBet(nBetStepValue * 10, false); }

// Starts the repeat for one button. The flag is set before the start because the loop runs on it,
// and stopping the old sequence keeps a second press from doubling the pace.
void GeneralGameUIManager::pressBet(bool& held, const char* repeat, Sequence (GeneralGameUIManager::*sequence)()) {
    if (stakesFixed()) return;
    held = true;
    StopSequence(repeat);
    StartSequence((this->*sequence)(), repeat);
}

// Has no stakesFixed check, so a hold can end even after the stakes are fixed.
void GeneralGameUIManager::releaseBet(bool& held, const char* repeat) {
    held = false;
    StopSequence(repeat);
}

void GeneralGameUIManager::stopBetHolds() {
    releaseBet(isPressBetUpBtn, "onBetUpBtn");
    releaseBet(isPressBetDownBtn, "onBetDownBtn");
    releaseBet(isPressBetLastUpBtn, "onBetLastUpBtn");
    releaseBet(isPressBetLastDownBtn, "onBetLastDownBtn");
}

void GeneralGameUIManager::onPressBetUpBtn() { pressBet(isPressBetUpBtn, "onBetUpBtn", &G::onBetUpBtn); }
void GeneralGameUIManager::onPressBetDownBtn() { pressBet(isPressBetDownBtn, "onBetDownBtn", &G::onBetDownBtn); }
void GeneralGameUIManager::onPressBetLastUpBtn() {
    pressBet(isPressBetLastUpBtn, "onBetLastUpBtn", &G::onBetLastUpBtn);
}
void GeneralGameUIManager::onPressBetLastDownBtn() {
    pressBet(isPressBetLastDownBtn, "onBetLastDownBtn", &G::onBetLastDownBtn);
}

void GeneralGameUIManager::onReleaseBetUpBtn() { releaseBet(isPressBetUpBtn, "onBetUpBtn"); }
void GeneralGameUIManager::onReleaseBetDownBtn() { releaseBet(isPressBetDownBtn, "onBetDownBtn"); }
void GeneralGameUIManager::onReleaseBetLastUpBtn() { releaseBet(isPressBetLastUpBtn, "onBetLastUpBtn"); }
void GeneralGameUIManager::onReleaseBetLastDownBtn() { releaseBet(isPressBetLastDownBtn, "onBetLastDownBtn"); }

// The first repeat waits half a second, then one comes about every tenth: a hold of 0.75 seconds
// gives three steps, near 0.5, 0.6 and 0.7. The other three loops keep the same timing.
Sequence GeneralGameUIManager::onBetUpBtn() {
    co_await Wait(0.5f);
    while (isPressBetUpBtn) {
        onClickBetUpBtn();
        co_await Wait(0.1f);
    }
}
Sequence GeneralGameUIManager::onBetDownBtn() {
    co_await Wait(0.5f);
    while (isPressBetDownBtn) {
        onClickBetDownBtn();
        co_await Wait(0.1f);
    }
}
Sequence GeneralGameUIManager::onBetLastUpBtn() {
    co_await Wait(0.5f);
    while (isPressBetLastUpBtn) {
        onClickBetLastUpBtn();
        co_await Wait(0.1f);
    }
}
Sequence GeneralGameUIManager::onBetLastDownBtn() {
    co_await Wait(0.5f);
    while (isPressBetLastDownBtn) {
        onClickBetLastDownBtn();
        co_await Wait(0.1f);
    }
}

// The sequence runs on the popup itself, not on this controller; without a popup the call does
// nothing.
void GeneralGameUIManager::OpenBettingError() {
    BettingError* popup = bettingError;
    if (!popup) return;
    Show(&popup->gameObject());
    popup->StartSequence(popup->ShowBettingError(), "ShowBettingError");
}

}  // namespace eggspin
