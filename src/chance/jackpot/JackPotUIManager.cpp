/*
 * Keeps the score of the jackpot board and plays its opening and closing scenes. init() fixes the
 * base value and clears the hits, then a timed sequence asks the host for the first balls. Each
 * landing goes through onHoledBall(), which raises one counter in BallInSet; points, colours and
 * the jackpot test are all derived from those counters. onEndGame() closes the board to further
 * hits, and endAction() then pays, shows the result and reports back to the host.
 */
#include "chance/jackpot/JackPotUIManager.h"

#include <algorithm>
#include <string>

#include "chance/eggchance/EggChanceUIManager.h"
#include "core/Caption.h"
#include "core/ChanceHost.h"
#include "core/Global.h"
#include "core/MainGameManager.h"
#include "core/TransformUtils.h"
#include "platform/Label.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace eggspin {
namespace {

constexpr float kOpeningSeconds = 1.0f;
constexpr float kCaptionSeconds = 1.2f;

void playParticles(SceneObject* root, std::string_view path, bool on) {
    if (ParticleSystem* effect = TransformUtils::GetChild<ParticleSystem>(root, path)) {
        if (on)
            effect->Play();
        else
            effect->Stop();
    }
}

// The disk colour and the cell gem that show how often a number was hit.
struct HitLook {
    int32_t panelColor;
    int32_t gem;
};
// Expects at least one hit, as zero would fall through to the red look. The third hit and later
// ones look alike; gem 0 is left for the unhit cell that init() draws.
HitLook lookOf(int32_t hits) {
    if (hits == 1) return {Global::NUMBER_3DPANEL_BLUE, 2};
    if (hits == 2) return {Global::NUMBER_3DPANEL_GREEN, 3};
    return {Global::NUMBER_3DPANEL_RED, 4};
}

}  // namespace

int32_t JackPotUIManager::pointsOfBall(int32_t k, int32_t totalPoint) {
    // Every step is rounded to single precision on its own; volatile keeps the
    // compiler from fusing the multiply and the add or keeping wider values.
    const volatile float tenth = 0.1f;
    const volatile float step = static_cast<float>(k - 1) * tenth;
    const volatile float factor = tenth + step;
    const volatile float worth = factor * static_cast<float>(totalPoint);
    // The fraction is dropped for each ball, not for the sum: with a base of 25, three hits on one
    // number give 2 + 5 + 7 = 14, not 15.
    return static_cast<int32_t>(worth);
}

int32_t JackPotUIManager::pointsOfHits(int32_t hits, int32_t totalPoint) {
    int32_t points = 0;
    for (int32_t k = 1; k <= hits; ++k) points += pointsOfBall(k, totalPoint);
    return points;
}

// ---- entry ----

void JackPotUIManager::init() {
    isEnded_ = false;
    if (isFromBingoChance) {
        TotalPoint = BINGO_CHANCE_BASE;
    } else {
        TotalPoint = EggChanceUIManager::trayPoints(host->profile().nPlayerGetEggs);
    }
    // Widened before multiplying so that the cap below compares the true product. Only the label
    // is capped. A base of 40 shows 2000.
    const int64_t prize = int64_t{TotalPoint} * JACKPOT_FACTOR;
    SetText(TransformUtils::GetChild<Label>(MainPart, "Top/Coins"),
            prize > MAX_SHOWN_PRIZE - 1 ? MAX_SHOWN_PRIZE : prize);

    isRemainSnd = false;
    nBallIns = 0;
    nBallPoints = 0;
    SetText(BallInLabel, "0");
    SetText(BallPointsLabel, "0");
    std::fill(BallInSet.begin(), BallInSet.end(), 0);
    for (Sprite* gem : NumberGems) SetSprite(gem, Global::JACKPOT_ITEM_SPRITE_NAME[0]);

    Show(MainPart);
    PlayTween(MainPart, TweenKind::Alpha);
    setBoardEffect(false);
    Hide(NoticePart);
    Hide(JackpotNotic);
    Hide(BingoWinNotice);
    Hide(StartTextSprite);

    StartSequence(ActiveStartActions(), "ActiveStartActions");
}

// The first wave is asked for 1.0 + 1.2 = 2.2 seconds into this sequence, when the caption is
// gone; the wave's own delay comes on top.
Sequence JackPotUIManager::ActiveStartActions() {
    co_await Wait(kOpeningSeconds);
    host->playChanceSound(ChanceHost::ChanceSound::JackpotStart);
    PlayCaption(StartTextSprite);
    co_await Wait(kCaptionSeconds);
    Hide(StartTextSprite);
    host->launchChanceBalls(Global::GEME_SUB_JACKPOT);
}

void JackPotUIManager::setBoardEffect(bool on) { playParticles(MainPart, "Effect", on); }

// ---- balls ----

void JackPotUIManager::onHoledBall(int32_t number) {
    if (isEnded_) {
        Services::Log().Warning("JackPot: ball on " + std::to_string(number) + " after the game ended; ignored");
        return;
    }
    // A number off the board marks nothing, but the checks below still run, because the host's
    // count of landed balls has moved on.
    if (number >= 1 && number <= NUMBER_COUNT) {
        int32_t& hits = BallInSet[size_t(number - 1)];
        ++hits;
        const HitLook look = lookOf(hits);
        host->colorPanel(number, look.panelColor);
        SetSprite(NumberGems[size_t(number - 1)], Global::JACKPOT_ITEM_SPRITE_NAME[size_t(look.gem)]);
        ++nBallIns;
    }

    const auto hitNumbers = std::count_if(BallInSet.begin(), BallInSet.end(), [](int32_t n) { return n != 0; });
    // Further balls on numbers already hit leave the count at 24, so the flag keeps the sound from
    // repeating with each of them.
    if (hitNumbers == NUMBER_COUNT - 1 && !isRemainSnd) {
        isRemainSnd = true;
        host->playChanceSound(ChanceHost::ChanceSound::JackpotRemain);
    }
    if (hitNumbers == NUMBER_COUNT) host->showRouletteEffect(0);
    // Compared for equality, so the effect is started by one landing and not again by those after
    // it.
    if (host->landedBalls() == EFFECT_BALL) setBoardEffect(true);
    checkTotalPoints();
}

// Adds up the whole board afresh instead of adding the last ball, so calling it again cannot count
// a hit twice.
void JackPotUIManager::checkTotalPoints() {
    nBallPoints = 0;
    for (int32_t hits : BallInSet) nBallPoints += pointsOfHits(hits, TotalPoint);
    SetText(BallPointsLabel, nBallPoints);
}

bool JackPotUIManager::checkJackpot() const {
    return std::all_of(BallInSet.begin(), BallInSet.end(), [](int32_t n) { return n != 0; });
}

// Shows balls launched, not landed, so the label runs ahead of nBallIns while balls are still
// rolling.
void JackPotUIManager::Update() { SetText(BallInLabel, host->launchedBalls()); }

// ---- the end ----

void JackPotUIManager::onEndGame() {
    // Two ends would spend ten eggs and pay twice.
    if (isEnded_) {
        Services::Log().Warning("JackPot: the game has already ended; a second end is ignored");
        return;
    }
    // Set before the sequence starts: from here BallInSet stays as it is, and checkJackpot() gives
    // endAction() the same answer before and after its waits.
    isEnded_ = true;
    if (!isFromBingoChance) {
        EggChanceUIManager::removeTray(host->profile().nPlayerGetEggs);
        host->profile().trayInPlay = false;
    }
    StartSequence(endAction(), "endAction");
}

// A jackpot replaces the points collected, it is not added to them: base 40 pays 2000. The result
// stays in nBallPoints for the notices to show. The diamonds are a whole-number division, so a
// remainder earns nothing.
void JackPotUIManager::pay() {
    if (checkJackpot()) nBallPoints = TotalPoint * JACKPOT_FACTOR;
    host->wallet().Credit(nBallPoints, nBallPoints / Global::COINS_PER_DIAMOND);
    host->refreshDiamonds();
}

Sequence JackPotUIManager::endAction() {
    setBoardEffect(false);
    // Paid before the first wait, so the prize does not depend on the notices playing to their
    // end.
    pay();
    co_await Wait(1.0f);

    if (checkJackpot()) {
        SceneObject* texture = JackpotNotic ? JackpotNotic->Find("Texture") : nullptr;
        // Hidden before its parent is shown, so that it can fade in half a second later instead of
        // being there at once.
        Hide(texture);
        Show(JackpotNotic);
        playParticles(JackpotNotic, "Effect1", true);
        co_await Wait(0.5f);
        Show(texture);
        PlayTween(texture, TweenKind::Alpha);
        co_await Wait(2.0f);
        playParticles(JackpotNotic, "Effect2", true);
        Hide(texture);
        co_await Wait(0.5f);
        Hide(JackpotNotic);
        co_await Wait(1.0f);
        Hide(MainPart);
        Show(NoticePart);
        PlayTween(NoticePart, TweenKind::Alpha);
        SetText(TransformUtils::GetChild<Label>(NoticePart, "Bet"), std::to_string(nBallPoints) + "w");
        playParticles(NoticePart, "Effect", true);
        co_await Wait(5.0f);
        playParticles(NoticePart, "Effect", false);
        co_await Wait(3.0f);
        Hide(NoticePart);
    } else {
        Show(BingoWinNotice);
        SetText(BingoWinCoins, nBallPoints);
        PlayTween(BingoWinNotice, TweenKind::Scale);
        co_await Wait(5.0f);
        Hide(BingoWinNotice);
    }
    // Both branches meet here, so the host hears of the end once: about 13 seconds after the start
    // with a jackpot, 6 without.
    host->chanceGameOver(Global::GEME_SUB_JACKPOT);
}

}  // namespace eggspin
