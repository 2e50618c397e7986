#pragma once
// Where the layer cache keeps its layers and draws into them: the under layer
// (opaque), the over layer (clear where nothing is), the frame layer that puts
// them together with the restless items between, and the output.
#include <SDL.h>

#include <vector>

#include "app/sdl/DrawList.h"

namespace eggspin {

class LayerStore {
public:
    virtual ~LayerStore() = default;

    // Black under and frame layers of this size, made again when the size changes. False when
    // the layers cannot be kept.
    virtual bool Ensure(int width, int height) = 0;
    // A clear over layer as well; only scenes with something over a restless item need one.
    virtual bool EnsureOver() = 0;
    virtual bool HasOver() const = 0;
    virtual void Invalidate() = 0;

    // Each area painted again from black (under) or from clear (over) with the items in it.
    virtual void PaintUnder(DrawList& list, const std::vector<int>& items, const std::vector<SDL_Rect>& areas) = 0;
    virtual void PaintOver(DrawList& list, const std::vector<int>& items, const std::vector<SDL_Rect>& areas) = 0;
    // Each area of the frame layer: the under layer, the restless items, the over layer.
    virtual void Compose(DrawList& list, const std::vector<int>& between, const std::vector<SDL_Rect>& areas) = 0;
    // The frame layer onto the output and the moving items on it. A store that keeps the output
    // from frame to frame shows only the `changed` areas (where the frame layer changed or
    // something moves, this frame or the last) and returns what it showed; one that draws the
    // output whole returns nothing.
    virtual const std::vector<SDL_Rect>& Show(DrawList& list, const std::vector<int>& moving,
                                              const std::vector<SDL_Rect>& changed) = 0;
    // Pixels to draw the output straight into, kept from frame to frame (null: through the renderer).
    virtual void SetOutput(SDL_Surface*) {}
    virtual bool KeepsOutput() const { return false; }
};

}  // namespace eggspin
