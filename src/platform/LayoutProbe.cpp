/*
 * Walks the scene and lists which buttons would take a tap and which labels can be read, with
 * their places on the canvas. Both walks drop what is inactive, practically transparent or off the
 * canvas. The results hold bare pointers into the scene, so they are good only while those objects
 * live.
 */
#include "platform/LayoutProbe.h"

#include <cmath>

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ModalWindow.h"
#include "platform/SceneObject.h"
#include "platform/Widget.h"
#include "platform/World.h"

namespace eggspin {
namespace {

// The root counts as below itself, so a button on the window's own object passes.
bool Below(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// Alphas multiply up to the scene's root: 0.5 under a parent at 0.5 gives 0.25, and one ancestor
// at 0 hides everything under it.
float Opacity(const SceneObject& o) {
    float a = 1;
    for (const SceneObject* p = &o; p; p = p->parent()) a *= p->alpha;
    return a;
}

}  // namespace

std::vector<TapTarget> TapTargets(const World& world) {
    std::vector<Button*> buttons;
    world.FindComponents(buttons);
    const ModalWindow* top = world.TopWindow();
    const CanvasRect canvas = world.GetScreen().Whole();
    std::vector<TapTarget> out;
    for (const Button* b : buttons) {
        if (!b->IsActiveAndEnabled() || !b->isEnabled || b->HeldBack() || !b->Answers()) continue;
        if (top && !Below(b->gameObject(), top->gameObject())) continue;
        const Vec2 size = b->Size();
        if (size.x <= 0 || size.y <= 0) continue;
        // A button drawn see-through is not there for the player (a control faded out).
        if (const auto* w = b->gameObject().GetComponent<Widget>(); w && w->color.a * Opacity(b->gameObject()) <= 0.01f)
            continue;
        const CanvasRect area = b->HitArea();
        if (!area.Overlaps(canvas)) continue;
        out.push_back({b->gameObject().name, area, b->HitDepth(), b});
    }
    return out;
}

std::vector<ShownText> ShownTexts(const World& world, const SceneObject& root) {
    std::vector<Label*> labels;
    root.GetComponentsInChildren(labels, false);
    const CanvasRect canvas = world.GetScreen().Whole();
    std::vector<ShownText> out;
    for (const Label* l : labels) {
        if (!l->IsActiveAndEnabled() || l->ShownText().empty()) continue;
        const SceneObject& o = l->gameObject();
        if (l->color.a * Opacity(o) <= 0.01f) continue;
        const Vec3 c = o.WorldPosition();
        const Vec3 s = o.WorldScale();
        // A mirrored object has a negative scale, which would swap the box's edges: width 200 at
        // scale -0.5 must give a half-width of 50.
        const float hw = std::fabs(l->width * s.x) / 2, hh = std::fabs(l->height * s.y) / 2;
        const CanvasRect box{c.x - hw, c.y - hh, c.x + hw, c.y + hh};
        if (!box.Overlaps(canvas)) continue;
        // A font of 32 under a vertical scale of 0.5 is reported as 16.
        out.push_back({l->ShownText(), static_cast<float>(l->fontSize) * std::fabs(s.y), box, &o});
    }
    return out;
}

}  // namespace eggspin
