#pragma once
// The LevelUp chance game's table.
#include "platform/Component.h"

namespace eggspin {

class LevelUPGameUIManager : public Component {
public:
    static inline LevelUPGameUIManager* ME = nullptr;
    void Awake() override { ME = this; }
    void OnDestroy() override {
        if (ME == this) ME = nullptr;
    }
};

}  // namespace eggspin
