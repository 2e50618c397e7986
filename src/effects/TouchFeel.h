#pragma once
// The player's feel settings at work every frame: a short vibration on a press
// where the device has one and the player keeps it on, and the world told to
// calm its motion when the player (or the system) asks for less.
#include "platform/Component.h"

namespace eggspin {

class MainGameManager;

class TouchFeel : public Component {
public:
    const MainGameManager* profile = nullptr;  // whose vibration and motion settings apply
    void Update() override;
    // A big win's pattern, when vibration is on.
    void FeelBigWin() const;
};

}  // namespace eggspin
