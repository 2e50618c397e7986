#pragma once
// Keeps what has settled on screen in a texture of its own and draws on top of
// it only what is moving. An item is moving once it has changed twice within a
// short while, and so is whatever is drawn after it where they overlap; the rest
// is painted into the layer, again only in the tiles where it changed. A frame is
// then one copy of the layer and the moving items on it.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/sdl/DrawList.h"
#include "app/sdl/SdlDeleter.h"

namespace eggspin {

class LayerCache {
public:
    struct Stats {
        int settledItems = 0;
        int movingItems = 0;
        int redrawnAreas = 0;      // rectangles of the layer painted again
        long redrawnPixels = 0;    // their area
    };

    explicit LayerCache(SDL_Renderer* renderer);

    // Shows the list on the renderer's current target, which draws in output pixels
    // (`output` wide and high). False when the renderer cannot keep a layer: nothing
    // was drawn and the caller sends the list itself.
    bool Show(DrawList& list, int outputWidth, int outputHeight);
    // Forgets the layer's contents (a lost device, a new output): the next frame paints it whole.
    void Invalidate() { layer_.reset(); }
    const Stats& LastStats() const { return stats_; }

    // Frames an item must stay unchanged after its last change but one to settle again.
    static constexpr uint64_t kSettleFrames = 4;
    static constexpr int kTile = 32;   // pixels a side of the layer's tiles
    static constexpr int kCell = 16;   // pixels a side of the grid that finds what lies above moving items

private:
    struct History {
        uint64_t signature = 0;
        uint64_t changed = 0;        // frame of the last change
        uint64_t changedBefore = 0;  // frame of the change before it (0: none)
        uint64_t seen = 0;
    };

    bool EnsureLayer(int width, int height);
    bool Moving(const DrawList::Item& item);
    bool CoversMoving(const DrawList& list, const DrawList::Item& item) const;
    void MarkMoving(const DrawList& list, const DrawList::Item& item);
    void HashSettled(const DrawList& list);
    void RepaintChangedTiles(DrawList& list);
    void Forget();

    SDL_Renderer* renderer_;
    TexturePtr layer_;
    bool supported_ = true;
    int width_ = 0, height_ = 0;
    int tilesX_ = 0, tilesY_ = 0;
    int cellsX_ = 0, cellsY_ = 0;
    uint64_t frame_ = 0;
    Stats stats_;
    std::unordered_map<uint64_t, History> history_;
    std::vector<uint64_t> tileHash_, newTileHash_;
    std::vector<uint8_t> movingCells_;
    std::vector<Footprint> movingParts_;
    std::vector<int> settled_, moving_;
    std::vector<uint8_t> dirty_;
    std::vector<SDL_Rect> areas_;
};

}  // namespace eggspin
