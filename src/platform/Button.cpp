/*
 * Works out where a button takes taps, and keeps it registered with the world from Awake to
 * OnDestroy. HitArea builds a canvas rectangle from Size and the object's world position and
 * scale, and Contains tests a point against it, edges included. HitDepth reports the highest depth
 * among the widgets on the object and below it.
 */
#include "platform/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/Widget.h"
#include "platform/World.h"

namespace eggspin {

void Button::Awake() {
    world().RegisterButton(this);
    registered_ = true;
}

void Button::OnDestroy() {
    if (registered_) world().UnregisterButton(this);
    registered_ = false;
}

Vec2 Button::Size() const {
    if (size.x > 0 && size.y > 0) return size;
    if (auto* w = gameObject().GetComponent<Widget>()) return {w->width, w->height};
    return {0, 0};
}

CanvasRect Button::HitArea() const {
    const Vec3 center = gameObject().WorldPosition();
    const Vec3 scale = gameObject().WorldScale();
    const Vec2 s = Size();
    // A button with no size is a hook for keys or code, not a place to tap.
    const float least = s.x > 0 && s.y > 0 ? world().GetScreen().MinHitUnits() : 0;
    const float w = std::fabs(s.x * scale.x), h = std::fabs(s.y * scale.y);
    auto grown = [&](float drawn, float limit, float k) {
        // With least at 60 and k at 1, a cell drawn 40 wide with a limit of 50 gets 50, while one
        // drawn 70 stays 70: the limit curbs growth but never cuts into the drawn size.
        const float g = std::max(drawn, least);
        return limit > 0 ? std::max(drawn, std::min(g, std::fabs(limit * k))) : g;
    };
    const float hw = grown(w, hitLimit.x, scale.x) * 0.5f, hh = grown(h, hitLimit.y, scale.y) * 0.5f;
    const float cx = center.x + hitShift.x * scale.x, cy = center.y + hitShift.y * scale.y;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

bool Button::Contains(Vec2 canvas) const {
    const CanvasRect r = HitArea();
    return canvas.x >= r.left && canvas.x <= r.right && canvas.y >= r.bottom && canvas.y <= r.top;
}

int Button::HitDepth() const {
    int best = -1000000;
    std::vector<Widget*> widgets;
    gameObject().GetComponentsInChildren(widgets, false);
    for (auto* w : widgets) best = std::max(best, w->depth);
    // With no widgets, best still holds its starting value, so 0 stands in for it.
    return widgets.empty() ? 0 : best;
}

}  // namespace eggspin
