/*
 * Ties a touch target to the World from Awake until OnDestroy and answers hit tests in canvas
 * coordinates. The hit area is an upright rectangle centred on the object's world position;
 * rotation plays no part in it.
 */
#include "platform/Button.h"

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

bool Button::Contains(Vec2 canvas) const {
    const Vec3 center = gameObject().WorldPosition();
    const Vec3 scale = gameObject().WorldScale();
    const Vec2 s = Size();
    // fabs keeps a mirrored object hittable: width 100 at scale -0.5 gives a half width of 25.
    const float hw = std::fabs(s.x * scale.x) * 0.5f;
    const float hh = std::fabs(s.y * scale.y) * 0.5f;
    return canvas.x >= center.x - hw && canvas.x <= center.x + hw && canvas.y >= center.y - hh &&
           canvas.y <= center.y + hh;
}

int Button::HitDepth() const {
    int best = -1000000;
    std::vector<Widget*> widgets;
    gameObject().GetComponentsInChildren(widgets, false);
    for (auto* w : widgets) best = std::max(best, w->depth);
    // Without this case, an object with no widgets would report the start value.
    return widgets.empty() ? 0 : best;
}

}  // namespace eggspin
