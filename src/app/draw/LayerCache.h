#pragma once
// Keeps what is not moving on screen in textures of its own and draws only what
// moves on top of them. Items are told apart by how they change: moving (changed
// again within a few frames), restless (changed lately) and steady. Steady items
// drawn below the restless ones make the under layer, steady ones over them the
// over layer; the frame layer is the three put together, redrawn only in the
// tiles where one of them changed. A frame is then one copy of the frame layer
// and the moving items, with whatever lies over them, drawn on it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/draw/CoverageGrid.h"
#include "app/draw/DrawList.h"
#include "app/draw/LayerStore.h"
#include "app/draw/Pixels.h"

namespace eggspin {

class LayerCache {
public:
    struct Stats {
        int movingItems = 0;     // drawn this frame
        int restlessItems = 0;   // between the under and over layers
        int steadyItems = 0;     // in the under and over layers
        int repaintedAreas = 0;  // rectangles of any layer painted again
        long repaintedPixels = 0;
    };

    // Keeps its layers in the store (the device's); without one every frame is drawn whole.
    explicit LayerCache(std::unique_ptr<LayerStore> store);

    // Shows the list on the renderer's current target, which draws in output pixels. False
    // when the renderer cannot keep layers: nothing was drawn and the caller sends the list itself.
    bool Show(DrawList& list, int outputWidth, int outputHeight);
    // Forgets the layers' contents (a lost device): the next frame paints them whole.
    void Invalidate();
    // The next frame paints everything that changed, however much (a screenshot of the moment).
    void PaintAllChangesNext() { fresh_ = true; }
    const Stats& LastStats() const { return stats_; }

    static constexpr uint64_t kMovingGap = 3;   // changes at most this many frames apart: moving
    static constexpr uint64_t kMovingHold = 6;  // frames it stays moving after its last change
    // Frames it stays restless after its last change: long, since settling costs a repaint of its own.
    static constexpr uint64_t kRestless = 600;
    static constexpr int kTile = 32;         // pixels a side of the layers' tiles
    static constexpr long kSmallArea = 256;  // pixels: drawn again at no real cost
    // Of the window's pixels, the most the layers paint again in one frame: what changes beyond
    // that at once (the whole table as a round starts) is painted in the next frames, in turn.
    static constexpr double kMostRepaintShare = 0.5;

private:
    enum class Change : uint8_t { Steady, Restless, Moving };
    struct History {
        uint64_t signature = 0;
        uint64_t changed = 0;  // frame of the last change (0: none seen)
        uint64_t movingUntil = 0;
        uint64_t seen = 0;
    };
    // Per tile, a hash of the items of one band there: last frame's and this frame's.
    struct TileHashes {
        std::vector<uint64_t> shown, next;
        bool Changed(size_t tile) const { return shown[tile] != next[tile]; }
    };

    bool EnsureLayers(int width, int height);
    Change ChangeOf(const DrawList::Item& item);
    static bool Small(const DrawList::Item& item);
    void Hash(const DrawList& list, const std::vector<int>& band, TileHashes& tiles);
    template <class Dirty>
    void CollectAreas(Dirty dirty, bool repainted = true);
    void MarkTiles(const DrawList& list, const std::vector<int>& band, std::vector<uint8_t>& tiles);
    // Leaves the changed tiles beyond this frame's share as they are shown, to be painted next.
    void PutOffBeyondShare();
    void Forget();

    std::unique_ptr<LayerStore> store_;
    bool supported_ = true;
    int width_ = 0, height_ = 0;
    int tilesX_ = 0, tilesY_ = 0;
    bool fresh_ = false;    // the layers hold nothing yet: all of them is painted at once
    size_t firstTile_ = 0;  // where this frame's share starts: the first tile put off last time
    uint64_t frameNumber_ = 0;
    Stats stats_;
    std::unordered_map<uint64_t, History> history_;
    CoverageGrid movingGrid_, betweenGrid_, overGrid_;
    std::vector<int> underItems_, betweenItems_, overItems_, movingItems_;
    TileHashes underTiles_, betweenTiles_, overTiles_;
    std::vector<PixelRect> areas_;
    // Tiles something moving was drawn on, this frame and the last.
    std::vector<uint8_t> movedNow_, movedBefore_;
};

}  // namespace eggspin
