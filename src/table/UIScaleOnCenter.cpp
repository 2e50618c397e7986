/*
 * Enlarges list items and raises their depth as they near the centre. Start finds the scroll list
 * and caches each child with its sprite and original scale in parallel vectors; Update recomputes
 * both from the panel's position. Children added after Start are not picked up.
 */
#include "table/UIScaleOnCenter.h"

#include <cmath>
#include <string>

#include "platform/SceneObject.h"
#include "platform/ScrollList.h"
#include "platform/Services.h"
#include "platform/Sprite.h"

namespace eggspin {
namespace {

// The list whose items are this grid's children: the nearest one above it.
ScrollList* ListOf(SceneObject& grid) {
    ScrollList* any = nullptr;
    for (SceneObject* at = &grid; at; at = at->parent()) {
        if (auto* list = at->GetComponent<ScrollList>()) {
            // A list that names this grid wins even if another list sits nearer; the nearest one
            // is only the fallback.
            if (list->grid == &grid) return list;
            if (!any) any = list;
        }
    }
    return any;
}

}  // namespace

void UIScaleOnCenter::Start() {
    ScrollList* list = ListOf(gameObject());
    if (!list) {
        Services::Log().Warning("UIScaleOnCenter: no scroll list above '" + gameObject().name + "'");
        return;
    }
    scrollViewIsHorizontal = list->horizontal;
    // The list lays its cells out along one axis at one cell size.
    maxOffset = list->cellSize * static_cast<float>(childsInvolved);
    mDrag = list->panel;

    items.clear();
    startingScale.clear();
    cells_.clear();
    for (const auto& child : gameObject().children()) {
        cells_.push_back(child.get());
        items.push_back(child->GetComponentInChildren<Sprite>());
        startingScale.push_back(child->localScale);
    }
    if (maxOffset <= 0) {
        Services::Log().Warning("UIScaleOnCenter: cell size " + std::to_string(list->cellSize) +
                                " leaves no room to scale; items stay as built");
    }
}

void UIScaleOnCenter::Update() {
    // Covers a Start that found no list, and keeps the division below from using zero.
    if (!mDrag || maxOffset <= 0) return;
    const float p = scrollViewIsHorizontal ? mDrag->localPosition.x : mDrag->localPosition.y;
    for (size_t k = 0; k < cells_.size(); ++k) {
        SceneObject* cell = cells_[k];
        const float q = scrollViewIsHorizontal ? cell->localPosition.x : cell->localPosition.y;
        // The panel and cell positions add up to the distance from the centre. With 200-unit cells
        // and two involved, maxOffset is 400; at distance 100, c is 0.75, the depth is 7.5 rounded
        // to 8, and three quarters of scaleIncreaseBy is added.
        const float c = 1 - std::fabs(p + q) / maxOffset;
        if (c > 0) {
            // Round to nearest with halves to the even neighbour: 2.5 draws at 2.
            if (items[k]) items[k]->depth = static_cast<int>(std::lrint(c * kMaxDepth));
            // Starts from the saved scale, not the current one, so the increase does not build up
            // frame after frame.
            cell->localScale = startingScale[k] + scaleIncreaseBy * c;
        } else {
            if (items[k]) items[k]->depth = 0;
            cell->localScale = startingScale[k];
        }
    }
}

}  // namespace eggspin
