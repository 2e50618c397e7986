#pragma once
// Places its object against the edges of the screen's safe area, one place for
// a portrait screen and one for a landscape one, again whenever the screen's
// shape changes (a resize, the phone turned). Objects that share an anchor
// point and a scale keep their arrangement: the offset is scaled with them.
#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Screen.h"

namespace eggspin {

struct AnchorPlace {
    Vec2 anchor{0.5f, 0.5f};  // a point of the safe area: (0, 0) its bottom-left corner, (1, 1) its top-right
    Vec2 offset{0, 0};        // canvas units from that point, scaled with the object
    Vec2 margin{0, 0};        // canvas units from that point, never scaled (the gap to an edge)
    float scale = 1;          // the largest scale; the fit below may make it smaller
    // When set, the scale is also at most what fits `extent` (design units) into the room:
    // `roomShare` of the safe area's size plus `roomPad` units, on each axis that has an extent.
    Vec2 extent{0, 0};
    Vec2 roomShare{1, 1};
    Vec2 roomPad{0, 0};

    float ScaleOn(const CanvasRect& safe) const;
    Vec2 PointOn(const CanvasRect& safe) const;
};

class Anchor : public Cloneable<Anchor> {
public:
    AnchorPlace portrait;
    AnchorPlace landscape;
    // The widget (and a sized button) on this object covers the whole canvas, notches included
    // (backgrounds, dims, a catcher of taps).
    bool fillScreen = false;
    // After each placing, for what follows the object (a camera, the place of a tween).
    std::function<void(SceneObject&, float scale)> onPlaced;

    // Both arrangements at once.
    void SetBoth(const AnchorPlace& place) { portrait = landscape = place; }
    // Moves the object to its place on this screen. An object away from its last place (a
    // tween playing) keeps its distance from it, and its position tweens move with it.
    void Place(const Screen& screen);
    void Awake() override;

private:
    bool placed_ = false;
    Vec2 home_{0, 0};
    float scale_ = 1;
};

// Places every anchor below `root`, in tree order (parents before children).
void PlaceAnchors(SceneObject& root, const Screen& screen);

}  // namespace eggspin
