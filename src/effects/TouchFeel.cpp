/*
 * Passes the motion setting on at every Update, so a change applies without a restart; without a
 * profile the world's setting stays untouched and nothing vibrates.
 */
#include "effects/TouchFeel.h"

#include "core/MainGameManager.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace eggspin {
void TouchFeel::Update() {
    if (!profile) return;
    world().SetCalmMotion(profile->ReducesMotion());
    if (world().InputState().PressedThisFrame() && profile->bVibration == 1) Services::Haptics().Vibrate(Haptics::kPress);
}

void TouchFeel::FeelBigWin() const {
    if (profile && profile->bVibration == 1) Services::Haptics().Vibrate(Haptics::kBigWin);
}

}  // namespace eggspin
