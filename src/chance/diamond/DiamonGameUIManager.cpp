#include "chance/diamond/DiamonGameUIManager.h"

#include <charconv>
#include <string>

#include "core/ChanceHost.h"
#include "core/Global.h"
#include "core/MainGameManager.h"
#include "core/TransformUtils.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace eggspin {
namespace {

using Content = DiamonGameUIManager::Content;

void setButtonEnabled(SceneObject* o, bool enabled) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<Button>()) b->isEnabled = enabled;
}

// A bubble's position in the set, from its name "1" .. "4"; -1 for any other name.
int32_t bubbleIndexOf(const SceneObject& item) {
    int32_t number = 0;
    const std::string& name = item.name;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size()) return -1;
    return number >= 1 && number <= DiamonGameUIManager::BUBBLE_COUNT ? number - 1 : -1;
}

}  // namespace

// ---- the prize tables ----

int32_t DiamonGameUIManager::coinOf(int32_t r) {
    if (r <= 50) return 25;
    if (r <= 80) return 50;
    if (r <= 95) return 100;
    return 200;
}

int32_t DiamonGameUIManager::diamondOf(int32_t r) {
    if (r <= 50) return 5;
    if (r <= 75) return 10;
    if (r <= 90) return 20;
    return 30;
}

int32_t DiamonGameUIManager::eggOf(int32_t r) {
    if (r <= 25) return Global::EGG_WHITE;
    if (r <= 50) return Global::EGG_BROWN;
    if (r <= 75) return Global::EGG_SILVER;
    if (r <= 90) return Global::EGG_GOLDEN;
    return Global::EGG_Lv1;
}

int32_t DiamonGameUIManager::getRndCoin() { return coinOf(Services::Random().Range(1, 100)); }
int32_t DiamonGameUIManager::getRndDiamond() { return diamondOf(Services::Random().Range(1, 100)); }
int32_t DiamonGameUIManager::getRndEgg() { return eggOf(Services::Random().Range(1, 100)); }

Content DiamonGameUIManager::contentOf(int32_t step, int32_t b, int32_t d) {
    if (step <= 1) {
        // The first tap never fails: coins one time in two, diamonds or an egg one in four each.
        if (b == 1) return Content::Diamonds;
        if (b == 3) return Content::Egg;
        return Content::Coins;
    }
    if (b == 3) return Content::Empty;
    if (d <= 60) return Content::Coins;
    if (d <= 95) return Content::Diamonds;
    return Content::Egg;
}

// ---- entry ----

void DiamonGameUIManager::initCheck() {
    Show(ruleWindow);
    Hide(alertObj);
    if (host->profile().nPlayerDiamond < ENTRY_DIAMONDS) Invoke("showAlert", 1.0f, [this] { showAlert(); });
    init();
    Hide(ContinueBtn);
    Hide(GiveUpBtn);
    Hide(GiveUpBtn1);
    Hide(GiveUpNotice);
    Hide(GetPart);
    Hide(GetNotic);
    Show(FirstNotice);
    Show(RequiredNotice);
}

void DiamonGameUIManager::init() {
    nStep = 1;
    nContinueDiamond = ENTRY_DIAMONDS;
    nContinueStep = 0;
    nGetCoin = 0;
    nGetDiamond = 0;
    nGetEgg.fill(0);
    SetText(GetCoinLB, 0);
    SetText(GetDiamondLB, 0);
    refreshPotEggs();
}

void DiamonGameUIManager::refreshPotEggs() {
    Label* labels[POT_EGG_KINDS] = {GetWhiteEggLB, GetBrownEggLB, GetSilverEggLB, GetGoldenEggLB, GetRainbowEggLB};
    for (int32_t k = 0; k < POT_EGG_KINDS; ++k) SetText(labels[k], nGetEgg[size_t(k)]);
}

void DiamonGameUIManager::showAlert() {
    Show(alertObj);
    Invoke("initClose", 2.0f, [this] { initClose(); });
}

void DiamonGameUIManager::cancelDelayedRuns() {
    CancelInvoke("showAlert");
    CancelInvoke("initClose");
    CancelInvoke("onEnd");
}

void DiamonGameUIManager::initClose() {
    cancelDelayedRuns();
    host->chanceGameOver(Global::GEME_SUB_DIAMOND);
}

void DiamonGameUIManager::initPlay() {
    MainGameManager& p = host->profile();
    if (p.nPlayerDiamond < ENTRY_DIAMONDS) return;
    Hide(ruleWindow);
    Hide(alertObj);
    host->wallet().SpendDiamonds(ENTRY_DIAMONDS);
    host->refreshDiamonds();
    initBubbles();
}

void DiamonGameUIManager::initBubbles() {
    setButtonEnabled(ContinueBtn, true);
    setButtonEnabled(GiveUpBtn, true);
    setButtonEnabled(GiveUpBtn1, true);
    for (size_t i = 0; i < BubbleSet.size(); ++i) {
        if (BubbleSet[i] == nullptr) continue;
        const Bubble& bubble = bubbles[i];
        Show(bubble.initBG);
        setButtonEnabled(bubble.initBG, true);
        Hide(bubble.selBG);
        Hide(bubble.CoinPart);
        Hide(bubble.DiamondPart);
        Hide(bubble.Failed);
        Hide(bubble.Egg);
    }
}

void DiamonGameUIManager::setBubbleButtons(bool enabled) {
    for (size_t i = 0; i < BubbleSet.size(); ++i)
        if (BubbleSet[i] != nullptr) setButtonEnabled(bubbles[i].initBG, enabled);
}

// ---- a tap ----

void DiamonGameUIManager::onBubbleClick(SceneObject* item) {
    if (item == nullptr || bubbleIndexOf(*item) < 0) {
        Services::Log().Warning("DiamonGameUIManager: tap on something that is not a bubble");
        return;
    }
    Hide(RequiredNotice);
    setBubbleButtons(false);
    // The pot cannot be taken while a bubble is bursting: its prize would land after the payout.
    setButtonEnabled(GiveUpBtn1, false);
    StartSequence(actionBubbles(item), "actionBubbles");
}

Sequence DiamonGameUIManager::actionBubbles(SceneObject* item) {
    const int32_t index = bubbleIndexOf(*item);
    if (index < 0) co_return;
    const Bubble& bubble = bubbles[size_t(index)];
    SceneObject* closed = bubble.initBG;
    PlayTween(closed, TweenKind::Alpha, 0);
    co_await Wait(1.0f);

    if (Tween* shimmer = closed ? GetTween(*closed, TweenKind::Alpha, 0) : nullptr) shimmer->SetEnabled(false);
    PlayTween(closed, TweenKind::Alpha, 1);
    Hide(closed);
    Show(bubble.selBG);

    IRandom& random = Services::Random();
    const int32_t b = random.Range(0, 3);
    const int32_t d = nStep >= 2 && b != 3 ? random.Range(1, 100) : 0;
    const Content content = contentOf(nStep, b, d);
    int32_t amount = 0;
    int32_t eggKind = Global::EGG_NONE;
    SceneObject* part = nullptr;
    switch (content) {
        case Content::Coins:
            amount = getRndCoin();
            part = bubble.CoinPart;
            SetText(bubble.CoinValue, amount);
            break;
        case Content::Diamonds:
            amount = getRndDiamond();
            part = bubble.DiamondPart;
            SetText(bubble.DiamondValue, amount);
            break;
        case Content::Egg:
            eggKind = getRndEgg();
            part = bubble.Egg;
            SetSprite(bubble.EggSprite, Global::EGG_SPRITE_NAME[size_t(eggKind)]);
            break;
        case Content::Empty:
            part = bubble.Failed;
            break;
    }
    Show(part);
    PlayTween(part, TweenKind::Scale);
    co_await Wait(1.0f);

    if (nStep == 1) {
        Hide(FirstNotice);
        Show(GetPart);
        PlayTween(GetPart, TweenKind::Alpha);
    }
    if (content == Content::Empty) {
        nContinueDiamond = ENTRY_DIAMONDS + CONTINUE_STEP_DIAMONDS * nContinueStep;
        nContinueStep += 1;
        Show(ContinueBtn);
        SetText(ContinuePrice, nContinueDiamond);
        Hide(GiveUpBtn1);
        Show(GiveUpBtn);
        co_return;
    }
    if (content == Content::Coins) {
        nGetCoin += amount;
        SetText(GetCoinLB, nGetCoin);
    } else if (content == Content::Diamonds) {
        nGetDiamond += amount;
        SetText(GetDiamondLB, nGetDiamond);
    } else if (eggKind >= 0 && eggKind < POT_EGG_KINDS) {
        nGetEgg[size_t(eggKind)] += 1;
        refreshPotEggs();
    }
    Hide(ContinueBtn);
    Hide(GiveUpBtn);
    Show(GiveUpBtn1);
    nStep += 1;
    initBubbles();
}

// ---- after an empty bubble ----

void DiamonGameUIManager::onContinue() {
    setButtonEnabled(ContinueBtn, false);
    MainGameManager& p = host->profile();
    // Too few diamonds: the button stays off and the player can only give up.
    if (p.nPlayerDiamond < nContinueDiamond) return;
    host->wallet().SpendDiamonds(nContinueDiamond);
    host->refreshDiamonds();
    initBubbles();
    Hide(ContinueBtn);
    Hide(GiveUpBtn);
    Show(GiveUpBtn1);
}

void DiamonGameUIManager::onClickMainGiveup() {
    setButtonEnabled(GiveUpBtn, false);
    Show(GiveUpNotice);
}

void DiamonGameUIManager::onClickCloseBtn() {
    setButtonEnabled(GiveUpBtn, true);
    Hide(GiveUpNotice);
}

// ---- the end ----

void DiamonGameUIManager::OnGiveUp() {
    setButtonEnabled(GiveUpBtn1, false);
    if (IsShown(ContinueBtn)) {
        // Given up after an empty bubble: the pot is lost.
        host->chanceGameOver(Global::GEME_SUB_DIAMOND);
        return;
    }
    // The game is over once the pot is taken.
    setBubbleButtons(false);
    Show(GetNotic);
    PlayTween(GetNotic, TweenKind::Scale);
    host->wallet().Credit(nGetCoin, nGetDiamond);
    for (int32_t kind = 0; kind < POT_EGG_KINDS; ++kind)
        for (int32_t i = 0; i < nGetEgg[size_t(kind)]; ++i) host->addEgg(kind);
    // The header shows the pot arriving while its notice is up.
    host->refreshCoins();
    host->refreshDiamonds();
    host->refreshEggTray();
    Invoke("onEnd", 2.0f, [this] { onEnd(); });
}

void DiamonGameUIManager::onEnd() { host->chanceGameOver(Global::GEME_SUB_DIAMOND); }

}  // namespace eggspin
