#pragma once
// One frame's drawing, recorded rather than sent at once: items (what one
// component draws) made of commands (geometry, or a turned copy of a picture,
// with one texture and one clip rectangle), each item with the output pixels it
// may touch (a box, and footprints) and a signature of everything that decides
// those pixels. Two frames with equal signatures for an item draw it the same,
// which is what lets the layer cache skip it.
#include <cstdint>
#include <vector>

#include "app/draw/Footprint.h"
#include "app/draw/Pixels.h"
#include "app/draw/Texture.h"

namespace eggspin {

class DrawList {
public:
    struct Command {
        const Texture* texture;
        PixelRect clip;  // output pixels; always set, at least to the canvas
        int firstVertex;
        int vertexCount;
        int firstIndex;  // indices count from firstVertex
        int indexCount;
        // A turned copy instead of geometry: the whole texture onto `to`, turned clockwise about `pivot`.
        bool turned = false;
        RectF to{0, 0, 0, 0};
        double degrees = 0;
        PointF pivot{0, 0};  // from the corner of `to`
        float extent = 0;    // output pixels from the pivot beyond which it draws nothing (0: anywhere)
    };
    struct Item {
        uint64_t key;        // who draws it, the same from frame to frame
        uint64_t signature;  // what it draws
        int firstCommand;
        int commandCount;
        PixelRect bounds;  // output pixels it may touch, within its clips; empty when none
        int firstPart;
        int partCount;  // footprints of its commands, within `bounds`
    };

    DrawList();
    void Clear();
    // Later commands belong to a new item; an item without commands is dropped.
    void BeginItem(uint64_t key);
    // Geometry in output pixels, indices counting from its first vertex. `reach` > 0 says the
    // texture's painted pixels lie within that distance of its centre (in texture widths), so a
    // single quad showing all of it only reaches that far, whichever way it is turned.
    void Add(const Texture* texture, uint64_t textureId, const PixelRect& clip, const Vertex* vertices, int vertexCount,
             const int* indices, int indexCount, float reach = 0);
    // The whole texture onto `to`, turned clockwise by `degrees` about `pivot` (from the corner of `to`);
    // its painted pixels lie within `reach` pixels of the pivot, and any paint at all (the faintest
    // edge included) within `extent` (0: not known).
    void AddTurned(const Texture* texture, uint64_t textureId, const PixelRect& clip, const RectF& to, double degrees,
                   PointF pivot, float reach, float extent = 0);
    // Footprints and signatures are what the layer cache compares frames by; a list drawn whole
    // every frame needs neither (its items then have no parts and a signature of 0).
    void KeepFootprints(bool keep) { keepFootprints_ = keep; }
    // Moves everything recorded by (dx, dy) pixels (to draw it into a texture of its own).
    void Translate(int dx, int dy);

    const std::vector<Item>& Items() const { return items_; }
    // How many items draw something so far: what is recorded next starts at this index.
    size_t Mark() const {
        return open_ && !items_.empty() && items_.back().commandCount == 0 ? items_.size() - 1 : items_.size();
    }
    // The pixels the items from `mark` on may touch.
    PixelRect BoundsSince(size_t mark) const {
        PixelRect r{0, 0, 0, 0};
        for (size_t i = mark; i < items_.size(); ++i) r = Union(r, items_[i].bounds);
        return r;
    }
    const Footprint* Parts(const Item& item) const { return parts_.data() + item.firstPart; }

    // Calls draw(command, clip, vertices, indices) for the commands of `items` in order, clipped
    // to `area` when there is one (vertices null for a turned copy).
    template <class Draw>
    void Visit(const std::vector<int>& items, const PixelRect* area, Draw&& draw) const {
        for (int i : items) VisitItem(items_[static_cast<size_t>(i)], area, draw);
    }
    // The same for every item, in order.
    template <class Draw>
    void VisitAll(const PixelRect* area, Draw&& draw) const {
        for (const Item& item : items_) VisitItem(item, area, draw);
    }

private:
    template <class Draw>
    void VisitItem(const Item& item, const PixelRect* area, Draw& draw) const {
        PixelRect seen;
        if (area && !Intersect(item.bounds, *area, seen)) return;
        for (int c = item.firstCommand; c < item.firstCommand + item.commandCount; ++c) {
            const Command& command = commands_[static_cast<size_t>(c)];
            PixelRect clip = command.clip;
            if (area && !Intersect(command.clip, *area, clip)) continue;
            if (command.turned)
                draw(command, clip, static_cast<const Vertex*>(nullptr), static_cast<const int*>(nullptr));
            else
                draw(command, clip, vertices_.data() + command.firstVertex, indices_.data() + command.firstIndex);
        }
    }
    void AddCommand(const Command& command, const PixelRect& bounds, uint64_t signature);

    std::vector<Item> items_;
    std::vector<Command> commands_;
    std::vector<Footprint> parts_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    bool open_ = false;
    bool keepFootprints_ = true;
};

}  // namespace eggspin
