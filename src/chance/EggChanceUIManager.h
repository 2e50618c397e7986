#pragma once
// The EggChance chance game's table.
#include "platform/Component.h"

namespace eggspin {

class EggChanceUIManager : public Component {
public:
    static inline EggChanceUIManager* ME = nullptr;
    void Awake() override { ME = this; }
    void OnDestroy() override {
        if (ME == this) ME = nullptr;
    }
};

}  // namespace eggspin
