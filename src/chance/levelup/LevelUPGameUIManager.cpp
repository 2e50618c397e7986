/*
 * Plays a ladder on which one ball per stage decides between a prize, a climb and going out.
 * init() picks up the stored stage and shows the opening notices; initCirclePanel() then lays out
 * the stage, and showStageLevel() launches its ball and opens waitingForBall_. The landing closes
 * that flag again and goes to checkResult(), which stores and pays the outcome before showing it.
 * A climb leads back to initCirclePanel() with the next stage, and every other outcome ends the
 * game through the host.
 */
#include "chance/levelup/LevelUPGameUIManager.h"

#include <algorithm>
#include <string>

#include "core/ChanceHost.h"
#include "core/Global.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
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

using Outcome = LevelUPGameUIManager::Outcome;

// The five groups of five panels: 1-5, 6-10, 11-15, 16-20, 21-25.
int32_t groupOf(int32_t number) { return (number - 1) / 5; }

// What the brown panels pay on stages 0..2; stage 3 gives an egg instead.
constexpr int32_t kCoinsOfStage[4] = {50, 150, 500, 0};

// Passes a null parent on as a null child, so callers can name children of references that were
// not wired.
SceneObject* childOf(SceneObject* parent, const std::string& name) { return parent ? parent->Find(name) : nullptr; }

}  // namespace

Outcome LevelUPGameUIManager::outcomeOf(int32_t stage, int32_t number) {
    // Also keeps the index into kCoinsOfStage below within its four entries.
    if (stage < 0 || stage > LAST_STAGE || number < 1 || number > 25) return {};
    const int32_t group = groupOf(number);
    // No panel here climbs or is out, which is what keeps nStage from passing LAST_STAGE.
    if (stage == LAST_STAGE) {
        switch (group) {
            case 0:
                return {Outcome::Coins, 1500, Global::EGG_NONE};
            case 1:
                return {Outcome::Eggs, 5, Global::EGG_GOLDEN};
            case 3:
                return {Outcome::Eggs, 5, Global::EGG_Lv1};
            default:
                return {Outcome::Coins, 1000, Global::EGG_NONE};
        }
    }
    switch (group) {
        case 0:
            // Taken before the coin table is read, so the table's last entry, 0, is not paid out.
            // On stage 1, number 3 is in group 0 and wins 150 coins; number 17 is in group (17 -
            // 1) / 5 = 3 and climbs.
            if (stage == 3) return {Outcome::Eggs, 1, Global::EGG_GOLDEN};
            return {Outcome::Coins, kCoinsOfStage[stage], Global::EGG_NONE};
        case 1:
        case 3:
            return {Outcome::Climb, 0, Global::EGG_NONE};
        default:
            return {Outcome::Out, 0, Global::EGG_NONE};
    }
}

// Uses the same groups as outcomeOf(), so the two must change together or the disk will promise
// something other than it pays. The remaining groups turn green on the last stage because they win
// coins there.
int32_t LevelUPGameUIManager::panelColorOf(int32_t stage, int32_t number) {
    switch (groupOf(number)) {
        case 0:
            return Global::NUMBER_3DPANEL_BROWN;
        case 1:
        case 3:
            return Global::NUMBER_3DPANEL_RED;
        default:
            return stage == LAST_STAGE ? Global::NUMBER_3DPANEL_GREEN : Global::NUMBER_3DPANEL_BLUE;
    }
}

void LevelUPGameUIManager::SaveStage(int32_t stage) { Services::Prefs().SetInt(ProfileKeys::LevelUpStage, stage); }

int32_t LevelUPGameUIManager::SavedStage() {
    const int32_t stage = Services::Prefs().GetInt(ProfileKeys::LevelUpStage, -1);
    // -1 is a valid answer meaning no game, and init() turns it into stage 0. Anything else
    // outside 0 to 4, such as 5 or -2, is logged and treated the same way.
    if (stage >= -1 && stage <= LAST_STAGE) return stage;
    Services::Log().Warning("profile: stored " + std::string(ProfileKeys::LevelUpStage) + "=" + std::to_string(stage) +
                            " is not a stage; no level-up game is resumed");
    return -1;
}

// ---- opening ----

void LevelUPGameUIManager::init() {
    // A game broken off goes on at the stage it had reached.
    nStage = std::max(SavedStage(), 0);
    // Stays false through the opening, so a stray landing before the first launch is ignored.
    waitingForBall_ = false;
    SetText(LevelLB, host->profile().nPlayerLevel + 1);
    Hide(Notice1);
    Hide(Notice2);
    Hide(stagePanel);
    // The opening notices fade in: nothing of the ladder's key may show through them.
    Hide(legend);
    Hide(BingoWinNotice);
    Hide(NextNotice);
    Hide(OutNotice);
    Hide(BingoEggNotice);
    // The names count from 1 while nStage counts from 0. These captions are spelled with a small
    // s, the panels in initCirclePanel() with a capital one.
    for (int32_t s = 1; s <= STAGE_COUNT; ++s) Hide(childOf(stageLb, "stage" + std::to_string(s)));
    StartSequence(startAction(), "startAction");
}

Sequence LevelUPGameUIManager::startAction() {
    PlayTween(BG, TweenKind::Alpha);
    Show(Notice1);
    PlayTween(Notice1, TweenKind::Alpha);
    if (auto* effect = TransformUtils::GetChild<ParticleSystem>(Notice1, "Start/Effect")) effect->Play();
    co_await Wait(3.0f);

    Hide(Notice1);
    Show(Notice2);
    PlayTween(Notice2, TweenKind::Alpha);
    co_await Wait(2.0f);

    SceneObject* up = childOf(Notice2, "Up");
    PlayTween(up, TweenKind::Rotation, 0);
    co_await Wait(0.2f);
    // The shake is left out for a player who asked for calm.
    if (!world().CalmMotion()) PlayTween(up, TweenKind::Rotation, 1);
    co_await Wait(1.0f);
    // Ends the shake after its one second. GetTween() takes a reference, so a missing child has to
    // be ruled out first.
    if (Tween* swing = up ? GetTween(*up, TweenKind::Rotation, 1) : nullptr) swing->SetEnabled(false);
    co_await Wait(2.0f);

    Hide(Notice2);
    // Reached 8.2 seconds after the start. A resumed game sees the same notices and then goes
    // straight to its stored stage.
    initCirclePanel(nStage);
}

// ---- a stage ----

void LevelUPGameUIManager::initCirclePanel(int32_t stage) {
    // Clears the panel of the stage before, as a climb comes here without hiding it.
    for (int32_t s = 1; s <= STAGE_COUNT; ++s) Hide(childOf(stagePanel, "Stage" + std::to_string(s)));
    Show(childOf(stagePanel, "Stage" + std::to_string(stage + 1)));
    Show(stagePanel);
    Show(legend);
    if (stage == LAST_STAGE) host->showLevelUpPanels(LAST_STAGE);
    // Only the bottom stage pops in, so a game resumed higher up opens without the tween.
    if (stage == 0) PlayTween(stagePanel, TweenKind::Scale);
    // Colours follow nStage while the rest follows the argument, so callers must set nStage first
    // and pass that same value.
    for (int32_t n = 1; n <= 25; ++n) host->colorPanel(n, panelColorOf(nStage, n));
    StartSequence(showStageLevel(stage), "showStageLevel");
}

Sequence LevelUPGameUIManager::showStageLevel(int32_t stage) {
    co_await Wait(1.0f);
    SceneObject* caption = childOf(stageLb, "stage" + std::to_string(stage + 1));
    Show(caption);
    PlayTween(caption, TweenKind::Scale);
    co_await Wait(2.0f);
    Hide(caption);
    // Opened before the launch, so the landing cannot come in while the flag is still closed.
    waitingForBall_ = true;
    host->launchBall(0.1f);
}

void LevelUPGameUIManager::onNextStage() {
    nStage += 1;
    initCirclePanel(nStage);
}

// ---- a ball ----

void LevelUPGameUIManager::onHoledBall(int32_t number) {
    // One ball per stage: a landing nobody launched for would pay a stage twice.
    if (!waitingForBall_) {
        Services::Log().Warning("LevelUPGameUIManager: landing on " + std::to_string(number) +
                                " while no stage ball is out; ignored");
        return;
    }
    // Closed before the result is worked out; it stays closed through the notice and the next
    // stage's caption.
    waitingForBall_ = false;
    StartSequence(checkResult(number), "checkResult");
}

// Hands back the notice it showed, so that checkResult() can hide that one after the wait.
SceneObject* LevelUPGameUIManager::showResultNotice(const Outcome& outcome) {
    SceneObject* notice = nullptr;
    switch (outcome.kind) {
        case Outcome::Coins:
            notice = BingoWinNotice;
            SetText(BingoWinCoins, outcome.amount);
            break;
        case Outcome::Eggs:
            notice = BingoEggNotice;
            // The kind is used as an array index, so one outside the known range leaves the sprite
            // as it was.
            if (Global::isEggKind(outcome.eggKind))
                SetSprite(TransformUtils::GetChild<Sprite>(BingoEggNotice, "Egg"),
                          Global::EGG_SPRITE_NAME[size_t(outcome.eggKind)]);
            SetText(TransformUtils::GetChild<Label>(BingoEggNotice, "Label"), "×" + std::to_string(outcome.amount));
            break;
        case Outcome::Climb:
            notice = NextNotice;
            break;
        case Outcome::Out:
            notice = OutNotice;
            break;
    }
    Show(notice);
    PlayTween(notice, TweenKind::Scale);
    return notice;
}

Sequence LevelUPGameUIManager::checkResult(int32_t number) {
    const Outcome outcome = outcomeOf(nStage, number);
    // The prize and where the ladder stands now are saved together, at the landing.
    SaveStage(outcome.kind == Outcome::Climb ? nStage + 1 : -1);
    if (outcome.kind == Outcome::Coins) {
        host->wallet().CreditCoins(outcome.amount);
    } else {
        if (outcome.kind == Outcome::Eggs)
            for (int32_t i = 0; i < outcome.amount; ++i) host->addEgg(outcome.eggKind);
        // A climb pays nothing but is saved too, as this is what flushes the stage stored above.
        host->wallet().Save();
    }
    SceneObject* notice = showResultNotice(outcome);
    host->refreshHeaderAndTray();
    co_await Wait(NOTICE_SECONDS);

    Hide(notice);
    if (outcome.kind == Outcome::Climb) {
        // Raised only after the wait, so it matches the stage on show for as long as the notice is
        // up.
        nStage += 1;
        initCirclePanel(nStage);
    } else {
        onEndGame();
    }
}

void LevelUPGameUIManager::onEndGame() { host->chanceGameOver(Global::GEME_SUB_LEVELUP); }

}  // namespace eggspin
