#pragma once
// A rocket the player can launch with a tap: its first child's particles
// play and it climbs along its own up axis from then on.
#include "platform/Component.h"

namespace eggspin {

class Rocket : public Component {
public:
    static constexpr float SPEED = 8.0f;  // units per second of game time

    bool started = false;

    // The tap on the rocket's object.
    void OnClick();
    void Update() override;
};

}  // namespace eggspin
