#pragma once
// What the five LED board patterns share: the board, its ring numbers, the
// palette, and painting one bar. Each pattern runs as one endless sequence.
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/MeshRenderer.h"

namespace eggspin {

class GlowLine;
class SceneObject;

class LedEffect : public Component {
public:
    static constexpr int kPositions = 48;
    static constexpr int kRings = 6;

    SceneObject* LedList = nullptr;
    std::array<int, kRings> LedNumbers{0, 2, 4, 6, 8, 10};
    std::array<Color, 5> colors{Color{0, 0, 1, 1}, Color{0, 1, 0, 1}, Color{1, 0, 0, 1}, Color{1, 1, 1, 1},
                                Color{1, 0.92156863f, 0.015686275f, 1}};
    float LineWidth = 1.0f;
    float LightSaberFactor = 1.0f;

    // Starts the pattern (it runs until stopped).
    void initLedAction();
    void stopLedAction() { StopSequence("runLedAction"); }
    bool IsRunning() const { return Component::IsRunning(std::string_view("runLedAction")); }

    // "LED" + position + "_" + ring number.
    static std::string BarName(int position, int ringNumber);

protected:
    virtual Sequence runLedAction() = 0;
    // The bar at a position (0..47) and ring index (taken modulo 6); nullptr when missing.
    SceneObject* Bar(int position, int ringIndex) const;
    // Colour, width and glow, in that order, on one bar; returns the bar.
    SceneObject* Paint(int position, int ringIndex, int colorIndex) const;

private:
    // The bars by position and ring index, looked up by name once (a pass paints all 288).
    struct BarRef {
        SceneObject* object = nullptr;
        GlowLine* line = nullptr;
    };
    const BarRef& Ref(int position, int ringIndex) const;
    mutable std::array<BarRef, kPositions * kRings> bars_{};
    mutable const SceneObject* barsOf_ = nullptr;
};

}  // namespace eggspin
