#pragma once
// The JackPot chance game's table.
#include "platform/Component.h"

namespace eggspin {

class JackPotUIManager : public Component {
public:
    static inline JackPotUIManager* ME = nullptr;
    void Awake() override { ME = this; }
    void OnDestroy() override {
        if (ME == this) ME = nullptr;
    }
};

}  // namespace eggspin
