#include "platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace eggspin {

Screen Screen::Fit(float width, float height, Insets insets) {
    Screen s;
    width = std::max(width, 1.0f);
    height = std::max(height, 1.0f);
    const float unitsPerCss = std::max(kShortSide / std::min(width, height), kLongSide / std::max(width, height));
    // Whole units: the canvas is a whole number of logical pixels.
    s.size = {std::round(width * unitsPerCss), std::round(height * unitsPerCss)};
    s.cssPerUnit = 1 / unitsPerCss;
    // A notch never takes more than a third of a side: the game keeps room to play.
    auto cut = [&](float css, float side) { return std::clamp(css * unitsPerCss, 0.0f, side / 3); };
    s.safe = {cut(insets.left, s.size.x), cut(insets.top, s.size.y), cut(insets.right, s.size.x),
              cut(insets.bottom, s.size.y)};
    return s;
}

CanvasRect Screen::SafeArea() const {
    const CanvasRect w = Whole();
    return {w.left + safe.left, w.bottom + safe.bottom, w.right - safe.right, w.top - safe.top};
}

}  // namespace eggspin
