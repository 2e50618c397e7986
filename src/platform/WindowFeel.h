#pragma once
// Makes a window open and close with a short scale-and-fade. It changes nothing
// in the window: the renderer asks it how the window looks at this moment, and
// keeps drawing a window that was just closed until it has faded out.
#include <cstdint>

#include "platform/Component.h"

namespace eggspin {

class WindowFeel : public Cloneable<WindowFeel> {
public:
    static constexpr float kSeconds = 0.2f;

    // 0 closed .. 1 open, at this moment of real time.
    float Openness() const;
    // Scale and opacity of the window for an openness.
    static float ScaleAt(float openness);
    static float AlphaAt(float openness);
    // Closed within the last kSeconds: still drawn, fading out.
    bool Closing() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    double openedAt_ = -1;
    double closedAt_ = -1;
    uint64_t openedFrame_ = 0;
};

}  // namespace eggspin
