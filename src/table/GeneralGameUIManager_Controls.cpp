// The menu with its sound switch and support links, and the application's
// pause and focus handlers.
#include <cmath>

#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "platform/AudioSource.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/TextureWidget.h"
#include "table/FastButton.h"
#include "table/GeneralGameUIManager.h"
#include "table/SupportLink.h"

namespace eggspin {

void GeneralGameUIManager::onClickMenuBtn() {
    if (MenuSndBtn) MenuSndBtn->textureName = MenuSndTextures[profile().bSound ? 1 : 0];
    world().SetTimeScale(0);
    Show(MenuWindow);
}

void GeneralGameUIManager::onClickMenuOKBtn() {
    Hide(MenuWindow);
    const FastButton* fast = fastButton;
    world().SetTimeScale(fast && fast->isFast && fast->canPushButton ? 2.0f : 1.0f);
}

void GeneralGameUIManager::onClickMenuSound() {
    MainGameManager& p = profile();
    // The egg chance and jackpot keep eggs in memory that the save already spent:
    // saving the whole profile now would give them back to a player who quits.
    wallet().SwitchSound(p.CurrentGameID == Global::GEME_SUB_EGGCHANCE || p.CurrentGameID == Global::GEME_SUB_JACKPOT);
    if (bgAudioSource) bgAudioSource->SetVolume(static_cast<float>(p.bSound));
    if (effAudioSource) effAudioSource->SetVolume(static_cast<float>(p.bSound));
    if (MenuSndBtn) MenuSndBtn->textureName = MenuSndTextures[p.bSound ? 1 : 0];
}

void GeneralGameUIManager::onClickMenuBugReport() { supportLink->Open(); }
void GeneralGameUIManager::onClickMenuSupport() { supportLink->Open(); }

void GeneralGameUIManager::OnApplicationPause(bool paused) {
    if (!paused || isPause) return;
    isPause = true;
    pauseTime = static_cast<float>(Services::Clock().MonotonicSeconds());
    const int32_t game = profile().CurrentGameID;
    if (game != Global::GEME_SUB_EGGCHANCE && game != Global::GEME_SUB_JACKPOT) {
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
    const double now = Services::Clock().MonotonicSeconds();
    MainGameManager& p = profile();
    if (wasPaused && now > pauseTime) {
        const auto away = static_cast<int32_t>(now - pauseTime);
        // Never below 0: the frame tick only runs at 0 or more, and it must still turn
        // the countdown into the bingo-time button.
        if (p.nBingoTime >= 0) p.nBingoTime = std::max(0, p.nBingoTime - away);
    }
    Services::Log().Info("Pause:false:" + std::to_string(now) + "|" + std::to_string(pauseTime) + "|" +
                         std::to_string(static_cast<int64_t>(world().Time().time - pauseTime)));
}

}  // namespace eggspin
