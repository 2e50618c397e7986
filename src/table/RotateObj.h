#pragma once
// Marks the disk; landed balls are attached to it so they turn with it.
#include "platform/Component.h"

namespace eggspin {

class RotateObj : public Component {
public:
    static inline RotateObj* me = nullptr;
    void Start() override { me = this; }
    void OnDestroy() override {
        if (me == this) me = nullptr;
    }
};

}  // namespace eggspin
