#include "effects/TouchFeel.h"

#include "core/MainGameManager.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace eggspin {
namespace {

bool vibrationOn() {
    const MainGameManager* p = MainGameManager::Instance();
    return p && p->bVibration == 1;
}

}  // namespace

void TouchFeel::Update() {
    if (const MainGameManager* p = MainGameManager::Instance()) world().SetCalmMotion(p->ReducesMotion());
    if (world().InputState().PressedThisFrame() && vibrationOn()) Services::Haptics().Vibrate(Haptics::kPress);
}

void TouchFeel::FeelBigWin() {
    if (vibrationOn()) Services::Haptics().Vibrate(Haptics::kBigWin);
}

}  // namespace eggspin
