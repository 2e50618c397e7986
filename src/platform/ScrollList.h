#pragma once
// A list that scrolls along one axis and settles with one item centred. The
// items are the children of `grid`; `panel` is the object that moves (the
// scrolling panel). When it has centred an item it calls onCentered.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class SceneObject;
class World;

class ScrollList : public Component {
public:
    SceneObject* panel = nullptr;
    SceneObject* grid = nullptr;
    bool horizontal = true;
    float cellSize = 200;
    Vec2 area{600, 400};       // touch area, centred on this object
    float settleTime = 0.25f;  // real seconds to glide onto an item
    std::function<void(SceneObject*)> onCentered;

    // Spaces the items `size` apart, the list staying on the item it shows (a wider screen must
    // not show the neighbours beside the list).
    void SetCellSize(float size);
    // Glides to the item and then reports it.
    void CenterOn(SceneObject* item);
    SceneObject* Centered() const { return centered_; }
    // The item nearest the centre now.
    SceneObject* Nearest() const;

    bool Contains(Vec2 canvas) const;
    void BeginDrag(Vec2 at);
    void Drag(Vec2 at);
    void EndDrag(Vec2 at);
    // The drag is taken away (a window opened over the list): back to the item it showed.
    void CancelDrag();
    bool Dragging() const { return dragging_; }

    void Update() override;

    // Every list in the world (for input routing).
    static const std::vector<ScrollList*>& All(World& world);

private:
    float Offset() const;
    void SetOffset(float v);
    float ItemPos(const SceneObject& item) const;

    SceneObject* centered_ = nullptr;
    SceneObject* target_ = nullptr;
    float glideFrom_ = 0;
    float glideT_ = 0;
    bool dragging_ = false;
    float dragStartOffset_ = 0;
    Vec2 dragStart_;
};

}  // namespace eggspin
