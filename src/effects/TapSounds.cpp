/*
 * Matches the volume before playing, so a changed setting already applies to this frame's sound; a
 * press takes precedence over a refusal, and without a source nothing happens.
 */
#include "effects/TapSounds.h"

#include "platform/AudioSource.h"
#include "platform/World.h"

namespace eggspin {

void TapSounds::Update() {
    if (!source) return;
    if (volumeOf && source->volume() != volumeOf->volume()) source->SetVolume(volumeOf->volume());
    const Input& input = world().InputState();
    if (input.PressedThisFrame())
        source->PlayOneShot(clickClip);
    else if (input.RefusedThisFrame())
        source->PlayOneShot(refusedClip);
}

}  // namespace eggspin
