#pragma once
// Every tap answers: a short click when it presses a button, a dull tick when
// the button under the finger cannot be pressed now. It plays on a source of
// its own at the effects' volume, so the sound switch silences it too.
#include <string>

#include "platform/Component.h"

namespace eggspin {

class AudioSource;

class TapSounds : public Component {
public:
    AudioSource* source = nullptr;
    const AudioSource* volumeOf = nullptr;  // the game's effects
    std::string clickClip = "ui_click";
    std::string refusedClip = "ui_dull_tick";

    void Update() override;
};

}  // namespace eggspin
