/*
 * Everything here acts directly on what the scene wired in, with no state of its own. The keypad
 * keys 1 to 6 drive effect slots 0 to 5, and an empty slot makes its key do nothing.
 */
#include "effects/SmallEffects.h"

#include <string>

#include "platform/ParticleSystem.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace eggspin {

void TryEffects::Update() {
    const Input& in = world().InputState();
    auto play = [&](int i) {
        if (effects[i]) effects[i]->Play();
    };
    // Used for slots 2 and 4, so a second press can stop them; the other slots can only be started
    // from here.
    auto toggle = [&](int i) {
        if (!effects[i]) return;
        if (effects[i]->IsStopped())
            effects[i]->Play();
        else
            effects[i]->Stop();
    };
    if (in.KeyPressed(Key::Keypad1, gameObject())) play(0);
    if (in.KeyPressed(Key::Keypad2, gameObject())) play(1);
    if (in.KeyPressed(Key::Keypad3, gameObject())) toggle(2);
    if (in.KeyPressed(Key::Keypad4, gameObject())) play(3);
    if (in.KeyPressed(Key::Keypad5, gameObject())) toggle(4);
    if (in.KeyPressed(Key::Keypad6, gameObject())) play(5);
}

void LightControl1::Update() {
    const Vec3 p = gameObject().TransformPoint(gameObject().localPosition);
    // Runs on every Update, so each active instance adds one log line per frame.
    Services::Log().Info("(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
}

void TitleManager::onClickStart() { Hide(titlePanel); }

}  // namespace eggspin
