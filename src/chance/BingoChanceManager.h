#pragma once
// The BingoChance chance game's table.
#include "platform/Component.h"

namespace eggspin {

class BingoChanceManager : public Component {
public:
    static inline BingoChanceManager* ME = nullptr;
    void Awake() override { ME = this; }
    void OnDestroy() override {
        if (ME == this) ME = nullptr;
    }
};

}  // namespace eggspin
