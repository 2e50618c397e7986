#pragma once
// Sits on the grid of a centring scroll list: the item nearest the centre is
// drawn larger and on top, fading back to normal size and depth over
// `childsInvolved` cells.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class SceneObject;
class Sprite;

class UIScaleOnCenter : public Component {
public:
    static constexpr const char* TypeName = "UIScaleOnCenter";
    static constexpr float kMaxDepth = 10;

    Vec3 scaleIncreaseBy{0, 0, 0};
    int32_t childsInvolved = 2;
    float maxOffset = 0;
    std::vector<Sprite*> items;       // one per list item: its first sprite, or nullptr
    std::vector<Vec3> startingScale;  // one per list item
    bool scrollViewIsHorizontal = false;
    SceneObject* mDrag = nullptr;  // the scrolling panel

    void Start() override;
    void Update() override;

private:
    std::vector<SceneObject*> cells_;  // the list children, in the order of items
};

}  // namespace eggspin
