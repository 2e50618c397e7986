#pragma once
// Small helpers of the scene: a particle test harness on the keypad, a logger
// of a light's world position, the title screen's start button, and two
// components that carry nothing.
#include <array>

#include "platform/Component.h"

namespace eggspin {

class ParticleSystem;
class SceneObject;

class TryEffects : public Component {
public:
    std::array<ParticleSystem*, 6> effects{};  // effect1 .. effect6
    void Update() override;
};

class LightControl1 : public Component {
public:
    void Update() override;
};

class TitleManager : public Component {
public:
    SceneObject* titlePanel = nullptr;
    void onClickStart();
};

class GameManage : public Component {};

class His : public Component {
public:
    SceneObject* NumObj = nullptr;
    SceneObject* EffectObj = nullptr;
};

}  // namespace eggspin
