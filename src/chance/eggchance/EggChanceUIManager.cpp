#include "chance/eggchance/EggChanceUIManager.h"

#include <algorithm>
#include <string>

#include "core/Caption.h"
#include "core/ChanceHost.h"
#include "core/Global.h"
#include "core/ShownNumber.h"
#include "core/TransformUtils.h"
#include "platform/Label.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace eggspin {
namespace {

constexpr float kStartDelaySeconds = 1.0f;
constexpr float kCaptionSeconds = 1.2f;
constexpr float kJackpotNoticeSeconds = 4.0f;
constexpr float kResultCaptionSeconds = 1.0f;
constexpr float kCoinNoticeSeconds = 3.0f;
constexpr float kEggNoticeSeconds = 2.0f;

// The number an object is named with; 0 when the name is not a decimal number.
int32_t numberNamedBy(const SceneObject* item) { return item == nullptr ? 0 : wholeNumberIn(item->name); }

// The board's numbers are outlined dark on the dark gems and light on the white gem of a pick.
constexpr Color kOutlineOnDark = Color::Rgba8(0, 0, 0, 140);
constexpr Color kOutlineOnLight = Color::Rgba8(255, 255, 255, 180);

void paintNumber(SceneObject* item, std::string_view gem, Color text) {
    if (item == nullptr) return;
    SetSprite(TransformUtils::GetChild<Sprite>(item, "Black"), gem);
    if (Label* label = TransformUtils::GetChild<Label>(item, "NumberLb")) {
        label->color = text;
        const bool darkText = text.r + text.g + text.b < 1.5f;
        label->outlineColor = darkText ? kOutlineOnLight : kOutlineOnDark;
    }
}

// The "HIT" tag a board number shows once a ball has landed on it.
SceneObject* hitMarkOf(SceneObject* item) { return item ? item->Find("HitMark") : nullptr; }

}  // namespace

int32_t EggChanceUIManager::trayPoints(const EggSlots& eggs) {
    int32_t points = 0;
    for (int i = 0; i < MainGameManager::TRAY_SIZE; ++i) {
        const int32_t kind = eggs[size_t(i)];
        if (!Global::isEggKind(kind)) {
            // The game is only entered with a full tray; a gap is worth nothing rather than a bad read.
            Services::Log().Warning("EggChance: tray slot " + std::to_string(i) + " holds " + std::to_string(kind) +
                                    ", not an egg; it counts 0 points");
            continue;
        }
        points += Global::EGG_Points[size_t(kind)];
    }
    return points;
}

void EggChanceUIManager::removeTray(EggSlots& eggs) { eggs = MainGameManager::WithoutTray(eggs); }

int32_t EggChanceUIManager::coinsForHits(int32_t hits, int32_t points) {
    switch (hits) {
        case 1:
            return points / 2;  // floor(P x 0.5) for the non-negative points
        case 2:
            return points;
        default:
            return 0;
    }
}

SceneObject* EggChanceUIManager::numberObject(int32_t number) const {
    if (number < 1 || number > NUMBER_COUNT) return nullptr;
    return NumberSet[size_t(number - 1)];
}

// ---- entry ----

void EggChanceUIManager::init() {
    Services::Log().Info("Egg----init");
    Hide(Step1);
    Hide(Step2);
    Hide(StartBtn);
    Hide(StartTextSprite);
    Hide(BingoWinNotice);
    Hide(BingoEggNotice);
    Hide(JackpotNotice);
    for (SceneObject* item : NumberSet) {
        paintNumber(item, Global::JACKPOT_ITEM_SPRITE_NAME[0], Color::White());
        Hide(hitMarkOf(item));
    }
    if (HitCountLabel) Hide(&HitCountLabel->gameObject());
    CandidateNumbers.fill(0);
    CandidateNumberState.fill(0);
    nBallCnt = 0;
    isEnding_ = false;
    SetText(BallCntLabel, "0");
    SetText(BallTagetLabel, TARGET_TEXT);
    Show(ChooseThreeText);

    // The stored profile spends the tray now, so a game broken off has used its eggs;
    // the running game keeps seeing them until its result.
    host->wallet().SpendTray();

    const int32_t points = trayPoints(host->profile().nPlayerGetEggs);
    SetText(TransformUtils::GetChild<Label>(CenterPart, "1Hit/Coin"), coinsForHits(1, points));
    SetText(TransformUtils::GetChild<Label>(CenterPart, "2Hit/Coin"), coinsForHits(2, points));

    StartSequence(logoAction(), "logoAction");
}

Sequence EggChanceUIManager::logoAction() {
    Show(Step1);
    PlayTween(Step1, TweenKind::Alpha);
    co_await Wait(LOGO_SECONDS);
    Hide(Step1);
    Show(Step2);
    Show(ChooseThreeText);
    PlayTween(Step2, TweenKind::Alpha);
}

// ---- picking and start ----

void EggChanceUIManager::onClickItem(SceneObject* item) {
    const int32_t number = numberNamedBy(item);
    if (number < 1 || number > NUMBER_COUNT) {
        Services::Log().Error("EggChance: clicked object '" + (item ? item->name : std::string("?")) +
                              "' is not a number 1..25");
        return;
    }
    if (std::find(CandidateNumbers.begin(), CandidateNumbers.end(), number) != CandidateNumbers.end()) return;
    auto place = std::find(CandidateNumbers.begin(), CandidateNumbers.end(), 0);
    if (place == CandidateNumbers.end()) return;  // three already picked; a pick cannot be taken back

    *place = number;
    host->colorPanel(number, Global::NUMBER_3DPANEL_BLUE);
    showPicked(item);
    if (std::find(CandidateNumbers.begin(), CandidateNumbers.end(), 0) == CandidateNumbers.end()) Show(StartBtn);
}

void EggChanceUIManager::showPicked(SceneObject* item, bool hit) {
    // A pick is a white gem; a hit one turns red like its panel on the disk.
    if (hit)
        paintNumber(item, Global::JACKPOT_ITEM_SPRITE_NAME[4], Color::White());
    else
        paintNumber(item, Global::JACKPOT_ITEM_SPRITE_NAME[1], Color::Black());
}

void EggChanceUIManager::onClickStartBtn() {
    if (std::find(CandidateNumbers.begin(), CandidateNumbers.end(), 0) != CandidateNumbers.end()) {
        Services::Log().Warning("EggChance: start pressed before three numbers were picked; ignored");
        return;
    }
    host->playChanceSound(ChanceHost::ChanceSound::EggChanceStart);
    Hide(StartBtn);
    Hide(ChooseThreeText);
    showHitCount();
    StartSequence(startAction(), "startAction");
}

Sequence EggChanceUIManager::startAction() {
    co_await Wait(kStartDelaySeconds);
    PlayCaption(StartTextSprite);
    co_await Wait(kCaptionSeconds);
    Hide(StartTextSprite);
    host->launchChanceBalls(Global::GEME_SUB_EGGCHANCE);
}

// ---- balls ----

void EggChanceUIManager::onHoledBall(int32_t number) {
    for (size_t i = 0; i < CandidateNumbers.size(); ++i) {
        if (CandidateNumbers[i] != number || CandidateNumberState[i] != 0) continue;
        CandidateNumberState[i] = 1;
        ++nBallCnt;
        host->colorPanel(number, Global::NUMBER_3DPANEL_RED);
        Show(hitMarkOf(numberObject(number)));
        showHitCount();
    }
}

void EggChanceUIManager::showHitCount() {
    if (HitCountLabel == nullptr) return;
    SetText(HitCountLabel, "HITS " + std::to_string(nBallCnt) + " / " + std::to_string(PICK_COUNT));
    Show(&HitCountLabel->gameObject());
}

void EggChanceUIManager::Update() {
    const int32_t launched = host->launchedBalls();
    SetText(BallCntLabel, launched);
    if (launched > BALLS) SetText(BallTagetLabel, TARGET_WITH_OFFER_TEXT);
    for (size_t i = 0; i < CandidateNumbers.size(); ++i)
        if (CandidateNumbers[i] != 0) showPicked(numberObject(CandidateNumbers[i]), CandidateNumberState[i] != 0);
}

// ---- result ----

void EggChanceUIManager::onEndGame() { StartSequence(startEndAction(), "startEndAction"); }

Sequence EggChanceUIManager::startEndAction() {
    // The offer can end in more than one way; the tray must be paid out once only.
    if (isEnding_) {
        Services::Log().Warning("EggChance: result already under way; a second end is ignored");
        co_return;
    }
    isEnding_ = true;
    MainGameManager& p = host->profile();
    const int32_t points = trayPoints(p.nPlayerGetEggs);

    if (isGotoJackPotGame()) {
        // The tray stays for the jackpot game, which pays with it and then uses it up.
        host->playChanceSound(ChanceHost::ChanceSound::EggChanceJackpot);
        Show(JackpotNotice);
        PlayTween(JackpotNotice, TweenKind::Scale);
        co_await Wait(kJackpotNoticeSeconds);
        Hide(JackpotNotice);
        host->chanceGameOver(Global::GEME_SUB_EGGCHANCE);
        co_return;
    }

    removeTray(p.nPlayerGetEggs);
    p.trayInPlay = false;
    host->refreshEggTray();
    const int32_t coins = coinsForHits(nBallCnt, points);
    const char* caption = "0Hit/Text";
    if (nBallCnt == 2) caption = "2Hit/Text";
    if (nBallCnt == 1) caption = "1Hit/Text";
    if (nBallCnt > 0) {
        host->wallet().CreditCoins(coins);
    } else {
        host->addEgg(Global::EGG_Lv1);  // the consolation egg
        host->wallet().Save();
    }

    SceneObject* text = CenterPart ? CenterPart->Find(caption) : nullptr;
    PlayTween(text, TweenKind::Alpha, 0);
    co_await Wait(kResultCaptionSeconds);
    if (Tween* blink = text ? GetTween(*text, TweenKind::Alpha, 0) : nullptr) blink->SetEnabled(false);
    PlayTween(text, TweenKind::Alpha, 1);

    if (nBallCnt > 0) {
        Show(BingoWinNotice);
        SetText(BingoWinCoins, coins);
        PlayTween(BingoWinNotice, TweenKind::Scale);
        co_await Wait(kCoinNoticeSeconds);
        Hide(BingoWinNotice);
    } else {
        Show(BingoEggNotice);
        co_await Wait(kEggNoticeSeconds);
        host->refreshEggTray();
        Hide(BingoEggNotice);
    }
    host->chanceGameOver(Global::GEME_SUB_EGGCHANCE);
}

}  // namespace eggspin
