#pragma once
// The Diamond chance game's table.
#include "platform/Component.h"

namespace eggspin {

class DiamonGameUIManager : public Component {
public:
    static inline DiamonGameUIManager* ME = nullptr;
    void Awake() override { ME = this; }
    void OnDestroy() override {
        if (ME == this) ME = nullptr;
    }
};

}  // namespace eggspin
