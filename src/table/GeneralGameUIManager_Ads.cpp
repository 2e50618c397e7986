// The offer windows, the free-coin button, the rewarded video and the
// interstitial: loading, showing, the network's events and the rewards.
//
// The network raises its events on its own thread; each one is handed to the
// main thread here and runs at the next frame, so no game state is touched
// anywhere else. A reward is paid at most once per shown video, and the close
// step waits for a reward that has been reported but not yet paid, so the
// chance game behind an offer goes on the right way whatever the order.
#include <algorithm>
#include <string>

#include "chance/bingochance/BingoChanceDoor.h"
#include "chance/bingochance/BingoChanceManager.h"
#include "chance/eggchance/EggChanceDoor.h"
#include "chance/eggchance/EggChanceUIManager.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "core/StoredNumber.h"
#include "platform/AdNetwork.h"
#include "platform/Button.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

constexpr int32_t kCoinOfferReward = 50;
constexpr int32_t kCoinAnyTimeReward = 10;
constexpr int32_t kCoinAnyTimePerDay = 10;
constexpr float kRewardDelaySeconds = 0.1f;
constexpr float kCloseDelaySeconds = 0.2f;
constexpr float kRetryDelaySeconds = 0.2f;
constexpr float kCoinDisplayDelaySeconds = 2.0f;
// Some networks report the reward a moment after the close; a chance offer
// holds its decision this long (real seconds) before it takes the video as unpaid.
constexpr double kLateRewardSeconds = 2.0;

constexpr const char* kRewardSequence = "THandleRewardBasedVideoRewarded";
constexpr const char* kCloseSequence = "THandleRewardBasedVideoClosed";
constexpr const char* kRetrySequence = "THandleRewardBasedVideoFailedToLoad";

// Runs a network event on the main thread at the next frame; dropped when the
// controller that subscribed is gone by then (a finished session).
template <class Handler>
void handOver(uint64_t controllerSerial, Handler handler) {
    Services::MainThread().Post([controllerSerial, handler = std::move(handler)] {
        World* world = World::Current();
        if (!world) return;
        if (auto* c = dynamic_cast<GeneralGameUIManager*>(world->FindLive(controllerSerial))) handler(*c);
    });
}

struct CoinAnyTimeRecord {
    int32_t count;
    std::string day;
};

CoinAnyTimeRecord readCoinAnyTime() {
    IPreferenceStore& store = Services::Prefs();
    CoinAnyTimeRecord record{StoredNumber::Int(store, ProfileKeys::AdvertiseCoinAnyTimeCount, 0),
                             store.GetString(ProfileKeys::AdvertiseCoinAnyTimeDay, " ")};
    if (record.count < 0) {
        Services::Log().Warning("ads: stored " + std::string(ProfileKeys::AdvertiseCoinAnyTimeCount) + "=" +
                                std::to_string(record.count) + " is negative; counted as 0");
        record.count = 0;
    }
    return record;
}

// A new day of free coins comes only on a day later than any seen: a clock moved back
// goes on counting the last day's videos. The days are "yyyyMMdd", so text order is date
// order; a stored day of another form (" " before the first video) is no day.
bool isLaterDay(const std::string& today, const std::string& seen) {
    const auto isDay = [](const std::string& d) {
        return d.size() == 8 && std::all_of(d.begin(), d.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    if (!isDay(seen)) {
        if (seen != " ")
            Services::Log().Warning("ads: stored " + std::string(ProfileKeys::AdvertiseCoinAnyTimeDay) + "=" + seen +
                                    " is not a day; a new day's videos begin");
        return true;
    }
    return today > seen;
}

// The chance table behind an offer, logged when the scene has none.
template <class Door>
auto* offerTable(const Door* door, const char* missingTableLog) {
    auto* table = door ? door->table : nullptr;
    if (table == nullptr) Services::Log().Error(missingTableLog);
    return table;
}

}  // namespace

// ---- set-up ----

void GeneralGameUIManager::CallbackAdTT() {
    Services::Log().Info("Ad Loaded!");
    if (!adNetwork) {
        Services::Log().Warning("ads: no ad network; the offers stay without videos");
        return;
    }
    RequestInterstitial();

    rewardBasedVideo = &adNetwork->RewardedVideo();
    const uint64_t me = serial();
    RewardedVideoEvents events;
    events.onLoaded = [me] { handOver(me, [](GeneralGameUIManager& c) { c.HandleRewardBasedVideoLoaded(); }); };
    events.onFailedToLoad = [me](const std::string& message) {
        handOver(me, [message](GeneralGameUIManager& c) { c.HandleRewardBasedVideoFailedToLoad(message); });
    };
    events.onOpening = [me] { handOver(me, [](GeneralGameUIManager& c) { c.HandleRewardBasedVideoOpened(); }); };
    events.onStarted = [me] { handOver(me, [](GeneralGameUIManager& c) { c.HandleRewardBasedVideoStarted(); }); };
    events.onRewarded = [me](const AdReward& reward) {
        handOver(me, [reward](GeneralGameUIManager& c) { c.HandleRewardBasedVideoRewarded(reward); });
    };
    events.onClosed = [me] { handOver(me, [](GeneralGameUIManager& c) { c.HandleRewardBasedVideoClosed(); }); };
    // Leaving the application has a handler but is not listened to.
    rewardBasedVideo->Subscribe(std::move(events));

    RequestRewardedVideo();
}

void GeneralGameUIManager::LoadFirstestAd(int32_t /*status*/) {
    if (!adNetwork) return;
    const uint64_t me = serial();
    adNetwork->Initialize([me] { handOver(me, [](GeneralGameUIManager& c) { c.CallbackAdTT(); }); });
}

void GeneralGameUIManager::RequestInterstitial() {
    if (!adNetwork) return;
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd = nullptr;
    }
    interstitialAd = adNetwork->CreateInterstitial(EGGSPIN_AD_INTERSTITIAL_UNIT);
    if (!interstitialAd) return;
    const uint64_t me = serial();
    InterstitialEvents events;
    events.onLoaded = [me] { handOver(me, [](GeneralGameUIManager& c) { c.IHandleOnAdLoaded(); }); };
    events.onFailedToLoad = [me](const std::string& message) {
        handOver(me, [message](GeneralGameUIManager& c) { c.IHandleOnAdFailedToLoad(message); });
    };
    events.onOpened = [me] { handOver(me, [](GeneralGameUIManager& c) { c.IHandleOnAdOpened(); }); };
    events.onClosed = [me] { handOver(me, [](GeneralGameUIManager& c) { c.IHandleOnAdClosed(); }); };
    events.onLeavingApplication = [me] {
        handOver(me, [](GeneralGameUIManager& c) { c.IHandleOnAdLeavingApplication(); });
    };
    interstitialAd->Subscribe(std::move(events));
    interstitialAd->LoadAd(AdRequest{});
}

void GeneralGameUIManager::RequestRewardedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(AdRequest{}, EGGSPIN_AD_REWARDED_UNIT);
}

// ---- offer windows ----

SceneObject* GeneralGameUIManager::offerWindow(int32_t kind) const {
    switch (kind) {
        case Global::AD_EGG_CHANCE:
            return AdvertiseEggchance;
        case Global::AD_JACKPOT:
            return AdvertiseJackpot;
        case Global::AD_COIN:
            return AdvertiseCoin;
        case Global::AD_BINGO_CHANCE:
            return AdvertiseBingochance;
        default:
            return nullptr;
    }
}

std::array<SceneObject*, 4> GeneralGameUIManager::offerWindows() const {
    return {AdvertiseEggchance, AdvertiseJackpot, AdvertiseCoin, AdvertiseBingochance};
}

void GeneralGameUIManager::updateAdsUI(bool adsReady) {
    for (SceneObject* window : offerWindows()) {
        if (!window) continue;
        if (SceneObject* ok = window->Find("OKBtn"))
            if (auto* b = ok->GetComponent<Button>()) b->isEnabled = adsReady;
        if (SceneObject* explain = window->Find("Explain")) explain->SetActive(!adsReady);
    }
}

void GeneralGameUIManager::hideAllAdvertiseWindows() {
    for (SceneObject* window : offerWindows()) Hide(window);
}

void GeneralGameUIManager::showAdvertiseWindow() {
    isEndAdvertise = false;
    // The game-end offer has no window: its interstitial comes at once.
    if (advert_state == Global::AD_GAME_END)
        showGoogleAdvertisement();
    else
        Show(offerWindow(advert_state));
}

void GeneralGameUIManager::showGoogleAdvertisement() {
    if (advert_state == Global::AD_GAME_END) {
        if (interstitialAd && interstitialAd->IsLoaded()) {
            interstitialAd->Show();
            RequestInterstitial();
        }
        return;
    }
    isEndAdvertise = false;
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) return;
    shownVideo.Open(advert_state);
    rewardBasedVideo->Show();
    hideAllAdvertiseWindows();
}

void GeneralGameUIManager::closeAdvertiseWindow() {
    isEndAdvertise = false;
    Hide(offerWindow(advert_state));
    switch (advert_state) {
        case Global::AD_EGG_CHANCE:
            if (auto* table =
                    offerTable(eggChanceDoor, "ads: the egg chance offer was declined with no egg chance table"))
                table->StartSequence(table->startEndAction(), "startEndAction");
            break;
        case Global::AD_BINGO_CHANCE:
            if (auto* table =
                    offerTable(bingoChanceDoor, "ads: the bingo chance offer was declined with no bingo chance table"))
                table->onEndGame();
            break;
        default:
            break;
    }
}

// ---- the free-coin button ----

void GeneralGameUIManager::checkAdvertiseCoinTime(bool isActive) {
    if (!isActive) {
        Hide(CoinAdvertisePart);
        return;
    }
    const CoinAnyTimeRecord record = readCoinAnyTime();
    const bool sameDay = !isLaterDay(Services::Clock().LocalDate(), record.day);
    if (CoinAdvertisePart) CoinAdvertisePart->SetActive(!(sameDay && record.count >= kCoinAnyTimePerDay));
}

void GeneralGameUIManager::showAdvertiseCoinAnyTime() {
    const CoinAnyTimeRecord record = readCoinAnyTime();
    const std::string today = Services::Clock().LocalDate();
    const bool newDay = isLaterDay(today, record.day);
    const int32_t next = newDay ? 1 : record.count + 1;
    Services::Log().Info("Count:" + std::to_string(next) + "Date:" + record.day);
    IPreferenceStore& store = Services::Prefs();
    store.SetInt(ProfileKeys::AdvertiseCoinAnyTimeCount, next);
    // The day kept is the latest one seen.
    store.SetString(ProfileKeys::AdvertiseCoinAnyTimeDay, newDay ? today : record.day);
    store.Flush();
    if (next <= kCoinAnyTimePerDay) {
        advert_state = Global::AD_COIN_ANUYTIME;
        showGoogleAdvertisement();
    }
    if (next >= kCoinAnyTimePerDay) Hide(CoinAdvertisePart);
}

// ---- rewarded-video events (main thread) ----

void GeneralGameUIManager::HandleRewardBasedVideoLoaded() { updateAdsUI(true); }

void GeneralGameUIManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Services::Log().Warning("ads: rewarded video failed to load (" + message + "); trying again");
    // One retry at a time: a repeated failure report must not start a second load.
    if (IsRunning(kRetrySequence)) return;
    StartSequence(THandleRewardBasedVideoFailedToLoad(), kRetrySequence);
}

void GeneralGameUIManager::HandleRewardBasedVideoOpened() {}

void GeneralGameUIManager::HandleRewardBasedVideoStarted() { isStopBGM = true; }

void GeneralGameUIManager::HandleRewardBasedVideoRewarded(const AdReward& /*reward*/) {
    Services::Log().Info("Rewarded Ad.");
    if (!shownVideo.ReportReward()) {
        Services::Log().Warning(shownVideo.IsOpen() ? "ads: a second or late reward for this video is not paid"
                                                    : "ads: a reward with no video shown is not paid");
        return;
    }
    isRewarded = true;
    isStopBGM = false;
}

void GeneralGameUIManager::HandleRewardBasedVideoClosed() {
    isStopBGM = false;
    if (!shownVideo.ReportClose()) {
        Services::Log().Warning(shownVideo.IsOpen() ? "ads: this video was closed already"
                                                    : "ads: a close with no video shown is ignored");
        return;
    }
    StartSequence(THandleRewardBasedVideoClosed(), kCloseSequence);
}

void GeneralGameUIManager::HandleRewardBasedVideoLeftApplication() {}

// ---- interstitial events (main thread) ----

void GeneralGameUIManager::IHandleOnAdLoaded() {}
void GeneralGameUIManager::IHandleOnAdFailedToLoad(const std::string& /*message*/) {}
void GeneralGameUIManager::IHandleOnAdOpened() { Services::Log().Info("Ad Started."); }
void GeneralGameUIManager::IHandleOnAdClosed() { Services::Log().Info("Ad Closed."); }
void GeneralGameUIManager::IHandleOnAdLeavingApplication() { Services::Log().Info("Ad Closed."); }

// ---- timed steps ----

Sequence GeneralGameUIManager::THandleRewardBasedVideoFailedToLoad() {
    co_await Wait(kRetryDelaySeconds);
    RequestRewardedVideo();
    updateAdsUI(false);
}

void GeneralGameUIManager::StartRewardSequence() { StartSequence(THandleRewardBasedVideoRewarded(), kRewardSequence); }

Sequence GeneralGameUIManager::THandleRewardBasedVideoRewarded() {
    co_await Wait(kRewardDelaySeconds);
    isEndAdvertise = true;
    // Coins are saved at once; the header shows them a moment later.
    auto payCoins = [this](int32_t coins) {
        wallet().CreditCoins(coins);
        StartSequence(strangeProc(), "strangeProc");
    };
    // The offer the video was shown for pays, whatever has been offered since.
    // The chance offers pay nothing here: the close step goes on with the game.
    const int32_t kind = shownVideo.Kind();
    Hide(offerWindow(kind));
    switch (kind) {
        case Global::AD_JACKPOT:
            addEggShowList(Global::EGG_Lv1);
            updateBottomEggUI();
            wallet().Save();
            break;
        case Global::AD_COIN:
            payCoins(kCoinOfferReward);
            break;
        case Global::AD_COIN_ANUYTIME:
            payCoins(kCoinAnyTimeReward);
            break;
        default:
            break;
    }
    shownVideo.MarkPaid();
}

Sequence GeneralGameUIManager::strangeProc() {
    co_await Wait(kCoinDisplayDelaySeconds);
    updateTopCoinUI();
}

Sequence GeneralGameUIManager::THandleRewardBasedVideoClosed() {
    isStopBGM = false;
    co_await Wait(kCloseDelaySeconds);

    // The decision below reads whether the reward was paid, so it waits for a
    // reported one to be paid, and a chance offer also for one that is late.
    const int32_t kind = shownVideo.Kind();
    const double lateUntil = world().RealNow() + kLateRewardSeconds;
    co_await Until([this, kind, lateUntil] {
        if (shownVideo.RewardPaid()) return true;
        if (shownVideo.RewardPending()) return !isRewarded && !IsRunning(kRewardSequence);  // payment cut short
        return !ShownVideo::ContinuesChanceGame(kind) || world().RealNow() >= lateUntil;
    });
    shownVideo.Settle();

    // A paid chance offer goes on with its extra balls; an unpaid one ends the game.
    Hide(offerWindow(kind));
    switch (kind) {
        case Global::AD_EGG_CHANCE:
            if (isEndAdvertise && eggChanceDoor) {
                offerFastMode();
                eggChanceDoor->ShootBallEggChanceLogic4();
            } else if (auto* table =
                           offerTable(eggChanceDoor, "ads: the egg chance video closed with no egg chance table"))
                table->onEndGame();
            break;
        case Global::AD_BINGO_CHANCE:
            if (isEndAdvertise && bingoChanceDoor) {
                offerFastMode();
                bingoChanceDoor->ShootBallBingoChanceLogic2();
            } else if (auto* table =
                           offerTable(bingoChanceDoor, "ads: the bingo chance video closed with no bingo chance table"))
                table->onEndGame();
            break;
        default:
            break;
    }
    RequestRewardedVideo();
    updateAdsUI(false);
}

}  // namespace eggspin
