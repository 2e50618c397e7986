#include "scene/FeelScene.h"

#include "effects/TapSounds.h"
#include "platform/AudioSource.h"
#include "scene/SceneBuilder.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin::scene {

void BuildFeel(SceneObject* canvas, GeneralGameUIManager& c) {
    SceneObject* feel = Make(canvas, "Feel");
    auto* taps = feel->AddComponent<TapSounds>();
    taps->source = feel->AddComponent<AudioSource>();
    taps->volumeOf = c.effAudioSource;
}

}  // namespace eggspin::scene
