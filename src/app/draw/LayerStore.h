#pragma once
// Where the layer cache keeps its layers and draws into them: the under layer
// (opaque), the over layer (clear where nothing is; a store may draw its items
// whenever it puts the frame together instead), the frame layer that puts them
// together with the restless items between, and the output.
#include <vector>

#include "app/draw/DrawList.h"
#include "app/draw/Pixels.h"

namespace eggspin {

class LayerStore {
public:
    virtual ~LayerStore() = default;

    // Black under and frame layers of this size, made again when the size changes. False when
    // the layers cannot be kept.
    virtual bool Ensure(int width, int height) = 0;
    // A clear over layer as well; only scenes with something over a restless item need one.
    // False when items over restless ones cannot be kept apart at all (they are then drawn every frame).
    virtual bool EnsureOver() = 0;
    // Whether there is an over layer to paint (false: the over items are drawn in Compose).
    virtual bool HasOver() const = 0;
    virtual void Invalidate() = 0;

    // Each area painted again from black (under) or from clear (over) with the items in it.
    virtual void PaintUnder(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) = 0;
    virtual void PaintOver(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) = 0;
    // Each area of the frame layer: the under layer, the restless items, the over layer (or its items).
    virtual void Compose(DrawList& list, const std::vector<int>& between, const std::vector<int>& over,
                         const std::vector<PixelRect>& areas) = 0;
    // The frame layer onto the output and the moving items on it. An output that still holds the
    // last frame needs only the `changed` areas (where the frame layer changed, or something
    // moves now or moved in the last frame).
    virtual void Show(DrawList& list, const std::vector<int>& moving, const std::vector<PixelRect>& changed) = 0;
};

}  // namespace eggspin
