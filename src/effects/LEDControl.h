#pragma once
// Lays out a ring of lights from templates when it starts.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class SceneObject;

class LEDControl : public Component {
public:
    std::vector<SceneObject*> templates;  // the light templates
    Color LEDCol = Color::White();        // not read by the game
    int iMaxLine = 0;                     // the ring gets 4 x iMaxLine positions
    std::vector<float> fDistList;         // distance of each template from the origin

    void Start() override { CreateLED(); }
    void CreateLED();
};

}  // namespace eggspin
