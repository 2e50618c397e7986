// The bet result window during a round, the present draw and the payout.
#include "core/MainGameManager.h"
#include "platform/Label.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "sidegames/SideGameTable.h"
#include "sidegames/rockcrush/RockCrushUIManager.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {

// Swaps the betting window for the result window and fills it for the centred game. If that game
// has no stake field, the two main labels keep their old text and only the neighbours' figures are
// refreshed.
void GeneralGameUIManager::showBetResultWindow() {
    Hide(BetWindow);
    Show(BetResultWindow);
    const int32_t game = centredGame();
    if (const int32_t* stake = round.StakeOf(game)) {
        SetText(BetResultBetLb, *stake);
        // ResultOf needs no null check of its own: it picks by the same identifiers as StakeOf, so
        // both give a field or neither does.
        SetText(BetResultWinLb, *round.ResultOf(game));
    }
    showNeighbourWinnings();
}

// Fills the labels for all four games, whichever is in front, so the figures are already right
// when another game is centred.
void GeneralGameUIManager::showNeighbourWinnings() {
    SetText(BingolandSide_SugorokuLb, round.nSugorokuBetResult);
    SetText(BingolandSide_RockCrushLb, round.nRockCrushBetResult);
    SetText(SugorokuSide_BingolandLb, round.nBingoLandBetResult);
    SetText(SugorokuSide_ColorBlastLb, round.nColorBlastBetResult);
    SetText(RockCrushSide_BingolandLb, round.nBingoLandBetResult);
    SetText(RockCrushSide_ColorBlastLb, round.nColorBlastBetResult);
    SetText(ColorBlastSide_RockCrushLb, round.nRockCrushBetResult);
    SetText(ColorBlastSide_SugorokuLb, round.nSugorokuBetResult);
}

// Puts the present window back to its starting state. CheckPresentResult hides only the outer
// window when it ends, so the reward panel it showed stays active inside until this clears it for
// the next draw.
void GeneralGameUIManager::initPresentUI() {
    Hide(PresentPart);
    if (!PresentPart) return;
    Show(presentParts.Present);
    Hide(presentParts.Coins);
    Hide(presentParts.Diamonds);
    Hide(presentParts.Eggs);
}

// Plays the present's opening, draws one reward, shows it for 2.2 seconds and returns to the bet
// result window. The reward is drawn and granted between the waits, so stopping the sequence
// before then grants nothing.
Sequence GeneralGameUIManager::CheckPresentResult() {
    if (!PresentPart) co_return;
    Show(PresentPart);
    PlayTween(PresentPart, TweenKind::Alpha);
    co_await Wait(1.0f);

    SceneObject* present = presentParts.Present;
    Show(present);
    PlayTween(present, TweenKind::Scale);
    co_await Wait(0.8f);

    if (present)
        if (Tween* t = GetTween(*present, TweenKind::Scale)) t->SetEnabled(false);
    co_await Wait(0.5f);

    Hide(present);
    // One draw picks the reward: 1 to 50 coins, 51 to 97 diamonds, 98 a silver egg, 99 a golden
    // egg and 100 an EGG_Lv1 egg.
    const int32_t d = Services::Random().Range(1, 100);
    // A tenth of the Rock Crush stake, rounded down, used for both coins and diamonds: a stake of
    // 25 gives 2, and one below 10 gives 0.
    const auto p = static_cast<int32_t>(static_cast<float>(round.nRockCrushBet) * 0.1f);
    if (d <= 50) {
        // The coins join the game's winnings and are paid with them in showTotalResultWindow,
        // while diamonds are credited to the wallet at once.
        round.nRockCrushBetResult += p;
        SceneObject* coins = presentParts.Coins;
        SetText(presentParts.CoinsValue, p);
        Show(coins);
        PlayTween(coins, TweenKind::Alpha);
    } else if (d <= 97) {
        wallet().CreditDiamonds(p);
        SceneObject* diamonds = presentParts.Diamonds;
        SetText(presentParts.DiamondsValue, "×" + std::to_string(p));
        Show(diamonds);
        PlayTween(diamonds, TweenKind::Alpha);
        updateTopDiamondUI();
    } else {
        const int32_t kind = d == 98 ? Global::EGG_SILVER : d == 99 ? Global::EGG_GOLDEN : Global::EGG_Lv1;
        SceneObject* eggs = presentParts.Eggs;
        SetSprite(presentParts.EggSprite, Global::EGG_SPRITE_NAME[kind]);
        Show(eggs);
        PlayTween(eggs, TweenKind::Alpha);
        addEggShowList(kind);
        // Also noted on the side game, in its first slot if that is empty and otherwise in the
        // second, because showTotalResultWindow takes its egg pictures from there and not from the
        // tray.
        if (rockCrush) {
            auto& got = rockCrush->nGetEggs;
            (got[0] == Global::EGG_NONE ? got[0] : got[1]) = kind;
        }
        updateBottomEggUI();
    }
    co_await Wait(2.2f);

    Hide(PresentPart);
    showBetResultWindow();
}

// Pays the round and shows the totals. Nothing here clears the winnings, so a second call for the
// same round would credit them again. The credit comes before the header updates so that those
// show the new balance.
void GeneralGameUIManager::showTotalResultWindow() {
    const Round::Payout pay = round.payout();
    const int32_t won = pay.coins;
    wallet().Credit(pay.coins, pay.diamonds);
    updateTopCoinUI();
    updateTopDiamondUI();

    SetText(BingoLandTotalLb, round.nBingoLandBetResult);
    SetText(RockCrushTotalLb, round.nRockCrushBetResult);
    SetText(SugorokuTotalLb, round.nSugorokuBetResult);
    SetText(ColorBlastTotalLb, round.nColorBlastBetResult);
    SetText(ResultTotalLb, won);
    SetText(ResultTotalBetLb, round.TotalStake());

    Show(TotalResultWindow);

    for (int g = 0; g < 4; ++g) {
        SideGameTable* table = sideTables[g];
        for (int e = 0; e < 2; ++e) {
            // A side table that is not set counts as having won no eggs, so its two pictures are
            // still reset.
            const int32_t kind = table ? table->nGetEggs[e] : Global::EGG_NONE;
            SetSprite(TotalResultEggs[size_t(g)][size_t(e)],
                      Global::isEggKind(kind) ? Global::EGG_SPRITE_NAME[kind] : std::string_view{});
        }
    }
    // The sign flips each time the totals are shown, so the direction alternates from one call to
    // the next.
    directionOfRotation = -directionOfRotation;
}

}  // namespace eggspin
