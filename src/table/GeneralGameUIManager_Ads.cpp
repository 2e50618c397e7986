// The offer windows and the free-coin button. The video side (loading,
// showing, events and rewards) is added with the ad network.
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "platform/Button.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {

void GeneralGameUIManager::CallbackAdTT() {
    Services::Log().Info("Ad Loaded!");
    RequestInterstitial();
    RequestRewardedVideo();
}

void GeneralGameUIManager::RequestInterstitial() {}
void GeneralGameUIManager::RequestRewardedVideo() {}
void GeneralGameUIManager::StartRewardSequence() {}
void GeneralGameUIManager::showGoogleAdvertisement() { isEndAdvertise = false; }

void GeneralGameUIManager::updateAdsUI(bool adsReady) {
    for (SceneObject* window : {AdvertiseEggchance, AdvertiseJackpot, AdvertiseCoin, AdvertiseBingochance}) {
        if (!window) continue;
        if (SceneObject* ok = window->Find("OKBtn"))
            if (auto* b = ok->GetComponent<Button>()) b->isEnabled = adsReady;
        if (SceneObject* explain = window->Find("Explain")) explain->SetActive(!adsReady);
    }
}

void GeneralGameUIManager::hideAllAdvertiseWindows() {
    Hide(AdvertiseEggchance);
    Hide(AdvertiseJackpot);
    Hide(AdvertiseCoin);
    Hide(AdvertiseBingochance);
}

void GeneralGameUIManager::showAdvertiseWindow() {
    isEndAdvertise = false;
    switch (advert_state) {
        case Global::AD_EGG_CHANCE: Show(AdvertiseEggchance); break;
        case Global::AD_JACKPOT: Show(AdvertiseJackpot); break;
        case Global::AD_COIN: Show(AdvertiseCoin); break;
        case Global::AD_BINGO_CHANCE: Show(AdvertiseBingochance); break;
        case Global::AD_GAME_END: showGoogleAdvertisement(); break;
        default: break;
    }
}

void GeneralGameUIManager::closeAdvertiseWindow() {
    isEndAdvertise = false;
    switch (advert_state) {
        case Global::AD_EGG_CHANCE: Hide(AdvertiseEggchance); break;
        case Global::AD_JACKPOT: Hide(AdvertiseJackpot); break;
        case Global::AD_COIN: Hide(AdvertiseCoin); break;
        case Global::AD_BINGO_CHANCE: Hide(AdvertiseBingochance); break;
        default: break;
    }
}

void GeneralGameUIManager::checkAdvertiseCoinTime(bool isActive) {
    if (!isActive) {
        Hide(CoinAdvertisePart);
        return;
    }
    IPreferenceStore& store = Services::Prefs();
    const int32_t count = store.GetInt(ProfileKeys::AdvertiseCoinAnyTimeCount, 0);
    const std::string day = store.GetString(ProfileKeys::AdvertiseCoinAnyTimeDay, " ");
    const std::string today = Services::Clock().LocalDate();
    if (CoinAdvertisePart) CoinAdvertisePart->SetActive(!(day == today && count >= 10));
}

void GeneralGameUIManager::showAdvertiseCoinAnyTime() {
    IPreferenceStore& store = Services::Prefs();
    const int32_t count = store.GetInt(ProfileKeys::AdvertiseCoinAnyTimeCount, 0);
    const std::string day = store.GetString(ProfileKeys::AdvertiseCoinAnyTimeDay, " ");
    const std::string today = Services::Clock().LocalDate();
    const int32_t next = day == today ? count + 1 : 1;
    Services::Log().Info("Count:" + std::to_string(next) + "Date:" + day);
    store.SetInt(ProfileKeys::AdvertiseCoinAnyTimeCount, next);
    store.SetString(ProfileKeys::AdvertiseCoinAnyTimeDay, today);
    store.Flush();
    if (next <= 10) {
        advert_state = Global::AD_COIN_ANUYTIME;
        showGoogleAdvertisement();
    }
    if (next >= 10) Hide(CoinAdvertisePart);
}

}  // namespace eggspin
