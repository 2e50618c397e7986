// The menu with its sound switch and support links, and the application's
// pause and focus handlers.
#include <cmath>

#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "platform/AudioSource.h"
#include "platform/Haptics.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/TextureWidget.h"
#include "table/FastButton.h"
#include "table/GeneralGameUIManager.h"
#include "table/SupportLink.h"

namespace eggspin {

void GeneralGameUIManager::onClickMenuBtn() {
    refreshMenuSwitches();
    world().SetTimeScale(0);
    Show(MenuWindow);
}

void GeneralGameUIManager::onClickMenuOKBtn() {
    Hide(MenuWindow);
    world().SetTimeScale(fastButton ? fastButton->Pace() : 1.0f);
}

void GeneralGameUIManager::onClickMenuSound() {
    MainGameManager& p = profile();
    wallet().SwitchSound(eggsInPlay());
    if (bgAudioSource) bgAudioSource->SetVolume(static_cast<float>(p.bSound));
    if (effAudioSource) effAudioSource->SetVolume(static_cast<float>(p.bSound));
    refreshMenuSwitches();
}

void GeneralGameUIManager::onClickMenuLanguage() {
    MainGameManager& p = profile();
    p.language = NextLanguage(p.LanguageInUse());
    Services::Log().Info("Language:" + std::string(TextsOf(*p.language).Code()));
    refreshMenuSwitches();
    saveSettings();
}

void GeneralGameUIManager::onClickMenuVibration() {
    MainGameManager& p = profile();
    p.bVibration = 1 - p.bVibration;
    // The switch answers as it turns on, so the player feels what they chose.
    if (p.bVibration) Services::Haptics().Vibrate(Haptics::kPress);
    refreshMenuSwitches();
    saveSettings();
}

void GeneralGameUIManager::onClickMenuReduceMotion() {
    MainGameManager& p = profile();
    p.reduceMotion = !p.ReducesMotion();
    refreshMenuSwitches();
    saveSettings();
}

void GeneralGameUIManager::refreshMenuSwitches() {
    const MainGameManager& p = profile();
    if (MenuSndBtn) MenuSndBtn->textureName = MenuSndTextures[p.bSound ? 1 : 0];
    SetText(MenuLanguageLb, TextsOf(p.LanguageInUse()).Name());
    SetText(MenuVibrationLb, p.bVibration ? "ON" : "OFF");
    SetText(MenuMotionLb, p.ReducesMotion() ? "ON" : "OFF");
}

void GeneralGameUIManager::saveSettings() { wallet().SaveSettings(eggsInPlay()); }

bool GeneralGameUIManager::eggsInPlay() const {
    const int32_t game = profile().CurrentGameID;
    return game == Global::GEME_SUB_EGGCHANCE || game == Global::GEME_SUB_JACKPOT;
}

void GeneralGameUIManager::onClickMenuBugReport() { Show(BugReportWindow); }
void GeneralGameUIManager::onClickBugReportSend() { supportLink->Open(); }
void GeneralGameUIManager::closeBugReport() { Hide(BugReportWindow); }
void GeneralGameUIManager::onClickMenuSupport() { supportLink->Open(); }

void GeneralGameUIManager::OnApplicationPause(bool paused) {
    if (!paused || isPause) return;
    isPause = true;
    pauseTime = static_cast<float>(Services::Clock().MonotonicSeconds());
    if (!eggsInPlay()) {
        wallet().Save();
        Services::Prefs().Flush();
    }
    Services::Log().Info("Pause:true:" + std::to_string(pauseTime));
}

void GeneralGameUIManager::OnApplicationFocus(bool focused) {
    if (!focused) return;
    // Only time spent paused is taken off: a second focus without a pause between
    // would otherwise take the same time off twice.
    const bool wasPaused = isPause;
    isPause = false;
    // The time away is read on the one clock the pause was stamped with.
    const double now = Services::Clock().MonotonicSeconds();
    const auto away = wasPaused && now > pauseTime ? static_cast<int32_t>(now - pauseTime) : 0;
    MainGameManager& p = profile();
    // Never below 0: the frame tick only runs at 0 or more, and it must still turn
    // the countdown into the bingo-time button.
    if (away > 0 && p.nBingoTime >= 0) p.nBingoTime = std::max(0, p.nBingoTime - away);
    Services::Log().Info("Pause:false:" + std::to_string(now) + "|" + std::to_string(pauseTime) + "|" +
                         std::to_string(away));
}

}  // namespace eggspin
