#pragma once
// A touch target. Its area is the widget on the same object (or `size`),
// scaled with the object. Tap, press and release each call their handler.
#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Screen.h"

namespace eggspin {

class Button : public Cloneable<Button> {
public:
    bool isEnabled = true;
    Vec2 size{0, 0};  // 0: take the widget's size
    // The hit area's middle, moved from the object's (an arrow at the screen's edge takes
    // its taps further in).
    Vec2 hitShift{0, 0};
    // The most the hit area grows to (0: no limit): a cell of a grid stops at its pitch,
    // so neighbours never share a strip.
    Vec2 hitLimit{0, 0};
    // Asked at the moment of a tap: true while a neighbour must have the taps (set by a
    // ButtonGate, so a frame that shows the neighbour never lets both take the same tap).
    std::function<bool()> heldBack;
    std::function<void()> onClick;
    std::function<void()> onPress;
    std::function<void()> onRelease;

    // How it looks now, for the renderer: 1 fully held down, 0 at rest, below 0 the spring
    // overshooting on release; `refusing` counts down the little shake of a refused tap.
    float pressLook = 0;
    float pressSpeed = 0;
    float refusing = 0;

    // A button with something to do: a catcher that only holds taps back has no handler.
    bool Answers() const { return onClick || onPress; }
    bool HeldBack() const { return heldBack && heldBack(); }

    void Awake() override;
    void OnDestroy() override;

    bool Contains(Vec2 canvas) const;
    Vec2 Size() const;
    // Where it takes taps on the canvas: its drawn size, grown to what a thumb can hit on this
    // screen (the art may be smaller than a fingertip; the hit area may not).
    CanvasRect HitArea() const;
    int HitDepth() const;

    void Click() {
        if (onClick) onClick();
    }
    void Press() {
        if (onPress) onPress();
    }
    void Release() {
        if (onRelease) onRelease();
    }

private:
    bool registered_ = false;
};

}  // namespace eggspin
