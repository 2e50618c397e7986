#pragma once
// The shape of the screen the canvas fills: its size in canvas units, the part
// of it that notches and the home bar leave free, and how large a canvas unit
// is for the player's finger and eye. Front-ends set it; layouts read it.
#include "platform/Math.h"

namespace eggspin {

// Edges cut off a rectangle, each measured inwards.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Insets&) const = default;
};

// An axis-aligned rectangle of the canvas (y up), by its edges.
struct CanvasRect {
    float left = 0, bottom = 0, right = 0, top = 0;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    bool Overlaps(const CanvasRect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool Inside(const CanvasRect& o, float slack = 0.01f) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
               top <= o.top + slack;
    }
};

struct Screen {
    // The canvas spans at least this many units along the screen's short and long sides: the
    // boards keep their size in units, and a longer (or wider) screen gives more room.
    static constexpr float kShortSide = 720;
    static constexpr float kLongSide = 1280;
    // What a thumb can hit and an eye can read, in CSS px (window points on the desktop).
    static constexpr float kMinHitCss = 48;
    static constexpr float kMinTextCss = 12;
    static constexpr float kMinReadingCss = 14;  // rules, help and notices

    Vec2 size{kShortSide, 1280};  // canvas units, origin at the centre, y up
    Insets safe;                  // canvas units
    float cssPerUnit = 0.5f;      // CSS px per canvas unit

    // The canvas for a screen of `width` x `height` CSS px whose safe area is cut by `insets` (CSS px).
    static Screen Fit(float width, float height, Insets insets = {});

    bool Landscape() const { return size.x > size.y; }
    CanvasRect Whole() const { return {-size.x / 2, -size.y / 2, size.x / 2, size.y / 2}; }
    CanvasRect SafeArea() const;
    // The smallest side of a hit area, and the smallest font size, in canvas units.
    float MinHitUnits() const { return kMinHitCss / cssPerUnit; }
    float Css(float units) const { return units * cssPerUnit; }
    bool operator==(const Screen&) const = default;
};

}  // namespace eggspin
