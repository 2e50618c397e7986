/*
 * Slides a panel along one axis until a chosen grid item's position and the panel's offset add up
 * to zero. A drag moves the panel with the pointer, and its end picks the nearest active item.
 * CenterOn only sets the target; repeated calls to Update glide there and report the arrival.
 */
#include "platform/ScrollList.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace eggspin {

float ScrollList::Offset() const {
    if (!panel) return 0;
    return horizontal ? panel->localPosition.x : panel->localPosition.y;
}

void ScrollList::SetOffset(float v) {
    if (!panel) return;
    (horizontal ? panel->localPosition.x : panel->localPosition.y) = v;
}

float ScrollList::ItemPos(const SceneObject& item) const {
    return horizontal ? item.localPosition.x : item.localPosition.y;
}

SceneObject* ScrollList::Nearest() const {
    if (!grid) return nullptr;
    SceneObject* best = nullptr;
    float bestDist = 0;
    for (const auto& ch : grid->children()) {
        if (!ch->activeSelf()) continue;
        // An item at 300 is centred at offset -300; on a tie the earlier child wins.
        const float d = std::fabs(Offset() + ItemPos(*ch));
        if (!best || d < bestDist) {
            best = ch.get();
            bestDist = d;
        }
    }
    return best;
}

void ScrollList::CenterOn(SceneObject* item) {
    if (!item) return;
    target_ = item;
    glideFrom_ = Offset();
    glideT_ = 0;
}

bool ScrollList::Contains(Vec2 canvas) const {
    const Vec3 c = gameObject().WorldPosition();
    return std::fabs(canvas.x - c.x) <= area.x * 0.5f && std::fabs(canvas.y - c.y) <= area.y * 0.5f;
}

void ScrollList::BeginDrag(Vec2 at) {
    dragging_ = true;
    target_ = nullptr;
    dragStart_ = at;
    dragStartOffset_ = Offset();
}

void ScrollList::Drag(Vec2 at) {
    if (!dragging_) return;
    const float delta = horizontal ? at.x - dragStart_.x : at.y - dragStart_.y;
    SetOffset(dragStartOffset_ + delta);
}

void ScrollList::EndDrag(Vec2 at) {
    Drag(at);
    dragging_ = false;
    CenterOn(Nearest());
}

void ScrollList::CancelDrag() {
    if (!dragging_) return;
    dragging_ = false;
    // Restored first, so that Nearest, used when nothing has been centred yet, measures from the
    // old offset.
    SetOffset(dragStartOffset_);
    CenterOn(centered_ ? centered_ : Nearest());
}

void ScrollList::SetCellSize(float size) {
    if (!grid || size <= 0 || size == cellSize) return;
    // Positions and offsets scale alike, so the centred item stays centred: going from 100 to 150,
    // an item at 200 with offset -200 becomes 300 and -300.
    const float k = size / cellSize;
    for (const auto& item : grid->children()) (horizontal ? item->localPosition.x : item->localPosition.y) *= k;
    SetOffset(Offset() * k);
    dragStartOffset_ *= k;
    glideFrom_ *= k;
    cellSize = size;
}

void ScrollList::Update() {
    if (!target_ || dragging_) return;
    glideT_ += static_cast<float>(world().Time().realDeltaTime);
    const float goal = -ItemPos(*target_);
    const float t = settleTime > 0 ? std::min(1.0f, glideT_ / settleTime) : 1.0f;
    // Fast at first, then slowing: half the time covers 0.75 of the way.
    const float eased = 1 - (1 - t) * (1 - t);
    SetOffset(glideFrom_ + (goal - glideFrom_) * eased);
    if (t >= 1) {
        SceneObject* done = target_;
        // Cleared before the callback, so that a CenterOn made inside it is kept.
        target_ = nullptr;
        centered_ = done;
        if (onCentered) onCentered(done);
    }
}

const std::vector<ScrollList*>& ScrollList::All(World& world) {
    // Shared by all calls: the next call, for whichever world, replaces what an earlier reference
    // shows.
    static std::vector<ScrollList*> lists;
    lists.clear();
    world.FindComponents(lists);
    return lists;
}

}  // namespace eggspin
