/*
 * Fits an object to the screen: the portrait or landscape place gives a scale and a canvas point,
 * which Place converts into the parent's space. It then applies only the change since the last
 * placing, so home_ and scale_ must match what was last applied. Parents have to be placed before
 * their children, since a child's conversion reads its parent's transform.
 */
#include "platform/Anchor.h"

#include <algorithm>
#include <vector>

#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/Widget.h"
#include "platform/World.h"

namespace eggspin {

float AnchorPlace::ScaleOn(const CanvasRect& safe) const {
    float s = scale;
    if (extent.x > 0) s = std::min(s, (safe.Width() * roomShare.x + roomPad.x) / extent.x);
    if (extent.y > 0) s = std::min(s, (safe.Height() * roomShare.y + roomPad.y) / extent.y);
    // The floor also catches a room that a negative pad brings to zero or below, and keeps scale_
    // nonzero for the division in Place.
    return std::max(s, 0.05f);
}

Vec2 AnchorPlace::PointOn(const CanvasRect& safe) const {
    return {safe.left + anchor.x * safe.Width() + margin.x, safe.bottom + anchor.y * safe.Height() + margin.y};
}

void Anchor::Place(const Screen& screen) {
    SceneObject& o = gameObject();
    if (fillScreen) {
        if (auto* w = o.GetComponent<Widget>()) {
            w->width = screen.size.x;
            w->height = screen.size.y;
        }
        if (auto* b = o.GetComponent<Button>(); b && b->size.x > 0) b->size = screen.size;
        return;
    }
    const AnchorPlace& place = screen.Landscape() ? landscape : portrait;
    const CanvasRect safe = screen.SafeArea();
    const float s = place.ScaleOn(safe);
    const Vec2 p = place.PointOn(safe) + place.offset * s;
    // The anchor point is on the canvas; the object sits in its parent's space.
    const Vec3 local = o.parent() ? o.parent()->InverseTransformPoint({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
    const Vec2 home{local.x, local.y};
    // The first time, where the builder put it counts as the last place.
    if (!placed_) home_ = {o.localPosition.x, o.localPosition.y};
    // Moving by the difference keeps a tween's displacement: with home going from 100 to 140, an
    // object at 110 lands at 150.
    const Vec3 move{home.x - home_.x, home.y - home_.y, 0};
    o.localPosition = o.localPosition + move;
    std::vector<Tween*> tweens;
    o.GetComponents(tweens);
    for (Tween* t : tweens)
        if (t->kind == TweenKind::Position) {
            t->from = t->from + move;
            t->to = t->to + move;
        }
    // The ratio leaves the object's own scale factor intact: going from 1 to 0.5 turns 0.8 into
    // 0.4.
    if (s != scale_) o.localScale = {o.localScale.x * s / scale_, o.localScale.y * s / scale_, o.localScale.z};
    placed_ = true;
    home_ = home;
    scale_ = s;
    if (onPlaced) onPlaced(o, s);
}

void Anchor::Awake() { Place(world().GetScreen()); }

void PlaceAnchors(SceneObject& root, const Screen& screen) {
    std::vector<Anchor*> anchors;
    root.GetComponentsInChildren(anchors, true);
    for (Anchor* a : anchors) a->Place(screen);
}

}  // namespace eggspin
