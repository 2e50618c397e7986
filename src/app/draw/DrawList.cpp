/*
 * Records a frame as items, commands, footprints and geometry in flat arrays that refer to each
 * other by index. BeginItem opens an item, Add and AddTurned cull against the clip, store what is
 * left and work out its signature, and AddCommand ties the result to the open item. Signatures are
 * chained: each command's hash starts from the item's current one, so the order of commands counts
 * too. Clear empties the arrays for the next frame.
 */
#include "app/draw/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eggspin {
namespace {

constexpr uint64_t kPrime = 0x100000001B3ull;
// Bounding boxes keep a pixel of margin for renderers that round corners their own way; footprints
// are exact shapes (a pixel is drawn when its centre lies inside).
constexpr float kEdgePixels = 1.0f;
// Items of more quads than this (a burst of sparks) keep to their box.
constexpr int kMostQuadParts = 8;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * kPrime;
}

// Whole 32-bit words at a time: vertices are floats and bytes in fours.
uint64_t HashWords(uint64_t h, const void* data, size_t bytes) {
    // Copied with memcpy so that any type can be read as words without alignment or aliasing
    // trouble. Bytes past the last full word are not hashed, so the data should be a multiple of
    // four bytes long.
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        uint32_t w;
        std::memcpy(&w, p + i, 4);
        h = (h ^ w) * kPrime;
    }
    return h;
}

// Whole pixels around a float box, with the edge margin.
PixelRect Reach(float x0, float y0, float x1, float y1) {
    // From x0 = 10.2 to x1 = 20.5 this gives floor(9.2) = 9 and ceil(21.5) = 22, a width of 13.
    const int left = static_cast<int>(std::floor(x0 - kEdgePixels)),
              top = static_cast<int>(std::floor(y0 - kEdgePixels));
    return {left, top, static_cast<int>(std::ceil(x1 + kEdgePixels)) - left,
            static_cast<int>(std::ceil(y1 + kEdgePixels)) - top};
}

// Indices {b, b+1, b+2, b, b+2, b+3}: the two triangles of the quad at vertex b.
bool IsQuad(const int* idx, int& base) {
    base = idx[0];
    return idx[1] == base + 1 && idx[2] == base + 2 && idx[3] == base && idx[4] == base + 2 && idx[5] == base + 3;
}

float Distance(PointF a, PointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

DrawList::DrawList() {
    items_.reserve(2048);
    commands_.reserve(4096);
    parts_.reserve(8192);
    vertices_.reserve(16384);
    indices_.reserve(24576);
}

void DrawList::Clear() {
    items_.clear();
    commands_.clear();
    parts_.clear();
    vertices_.clear();
    indices_.clear();
    open_ = false;
}

void DrawList::BeginItem(uint64_t key) {
    // An open item is always the last one, so dropping an empty one leaves no gap and no command
    // refers to it.
    if (open_ && items_.back().commandCount == 0) items_.pop_back();
    // The key seeds the signature, so equal drawing under different keys normally hashes
    // differently. The first command and first part are where the arrays end now, which is why an
    // item must be open before either is added.
    items_.push_back({key,
                      Mix(0xCBF29CE484222325ull, key),
                      static_cast<int>(commands_.size()),
                      0,
                      {0, 0, 0, 0},
                      static_cast<int>(parts_.size()),
                      0});
    open_ = true;
}

void DrawList::AddCommand(const Command& command, const PixelRect& bounds, uint64_t signature) {
    if (!open_) BeginItem(0);
    Item& item = items_.back();
    // Replaces the signature rather than mixing it in: the caller has already started from the old
    // value.
    item.signature = signature;
    if (item.commandCount == 0)
        item.bounds = bounds;
    else
        item.bounds = Union(item.bounds, bounds);
    ++item.commandCount;
    // Counts the parts up to the end of the array, so callers push a command's footprints before
    // they call this.
    item.partCount = static_cast<int>(parts_.size()) - item.firstPart;
    commands_.push_back(command);
}

void DrawList::Add(const Texture* texture, uint64_t textureId, const PixelRect& clip, const Vertex* vertices,
                   int vertexCount, const int* indices, int indexCount, float reach) {
    if (vertexCount <= 0 || indexCount <= 0 || clip.w <= 0 || clip.h <= 0) return;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    PixelRect bounds;
    // Geometry that cannot reach its clip is dropped before an item is opened, so it leaves no
    // trace in the list or the signature.
    if (!Intersect(Reach(x0, y0, x1, y1), clip, bounds)) return;
    if (!open_) BeginItem(0);
    Command command{texture,   clip, static_cast<int>(vertices_.size()), vertexCount, static_cast<int>(indices_.size()),
                    indexCount};
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    if (!keepFootprints_) {
        AddCommand(command, bounds, 0);
        return;
    }

    // Footprints: each quad as it lies (round pictures as circles), anything else as its box.
    const size_t partsBefore = parts_.size();
    const int quads = indexCount / 6;
    // Up to 48 indices (8 quads) are examined one by one; 54 indices, or a count not divisible by
    // 6, go straight to the box.
    bool allQuads = indexCount % 6 == 0 && quads <= kMostQuadParts;
    for (int q = 0; q < quads && allQuads; ++q) {
        int base = 0;
        allQuads = IsQuad(indices + q * 6, base) && base >= 0 && base + 3 < vertexCount;
        if (!allQuads) break;
        const Vertex* v = vertices + base;
        const PointF corners[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
        // The whole picture: its four corners at the quad's four corners.
        float us = 0, vs = 0;
        bool full = true;
        for (int k = 0; k < 4 && full; ++k) {
            const PointF uv = v[k].tex_coord;
            full = (uv.x == 0 || uv.x == 1) && (uv.y == 0 || uv.y == 1);
            us += uv.x, vs += uv.y;
        }
        // Corners (0,0), (1,0), (1,1), (0,1) add up to 2 and 2. A quad showing half the picture
        // has a coordinate of 0.5 and already failed above.
        full = full && us == 2 && vs == 2;
        if (reach > 0 && full && quads == 1) {
            // The middle of a diagonal is the centre however the quad is turned. With sides of 100
            // and 80 and a reach of 0.5, the longer side gives a radius of 50.
            const PointF centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
            const float side = std::max(Distance(corners[0], corners[1]), Distance(corners[1], corners[2]));
            parts_.push_back(Footprint::OfCircle(centre, reach * side));
        } else {
            parts_.push_back(Footprint::OfQuad(corners));
        }
    }
    if (!allQuads) {
        // One quad that does not fit spoils the whole command: parts already pushed for earlier
        // quads are taken back, and a single box stands for all of them.
        parts_.resize(partsBefore);
        parts_.push_back(Footprint::OfBox(static_cast<float>(bounds.x), static_cast<float>(bounds.y),
                                          static_cast<float>(bounds.x + bounds.w),
                                          static_cast<float>(bounds.y + bounds.h)));
    }

    // Hashes the caller's id for the texture, not its address. Clip, vertices and indices follow,
    // so moving a vertex or changing its colour alters the signature.
    uint64_t h = Mix(items_.back().signature, textureId);
    h = HashWords(h, &clip, sizeof clip);
    h = HashWords(h, vertices, sizeof(Vertex) * static_cast<size_t>(vertexCount));
    h = HashWords(h, indices, sizeof(int) * static_cast<size_t>(indexCount));
    AddCommand(command, bounds, h);
}

void DrawList::AddTurned(const Texture* texture, uint64_t textureId, const PixelRect& clip, const RectF& to,
                         double degrees, PointF pivot, float reach, float extent) {
    // The pivot is the one point that stays put while the picture turns, so a circle around it
    // covers the painted pixels at any angle.
    const PointF centre{to.x + pivot.x, to.y + pivot.y};
    PixelRect bounds;
    if (!texture ||
        !Intersect(Reach(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach), clip, bounds))
        return;
    // Has to come before the footprint is pushed and the signature read, since both belong to the
    // open item.
    if (!open_) BeginItem(0);
    parts_.push_back(Footprint::OfCircle(centre, reach));
    uint64_t h = Mix(items_.back().signature, textureId);
    h = HashWords(h, &clip, sizeof clip);
    h = HashWords(h, &to, sizeof to);
    h = HashWords(h, &degrees, sizeof degrees);
    h = HashWords(h, &pivot, sizeof pivot);
    // Carries no vertices or indices; Visit hands the callback null pointers for it, and the
    // callback draws from the fields set below.
    Command command{texture, clip, 0, 0, 0, 0};
    command.turned = true;
    command.to = to;
    command.degrees = degrees;
    command.pivot = pivot;
    command.extent = extent;
    AddCommand(command, bounds, h);
}

// Shifts every stored position together so that clips, bounds and footprints still match the
// geometry. Signatures are left alone and go on describing the place where the items were
// recorded. The pivot needs no change because it is relative to `to`.
void DrawList::Translate(int dx, int dy) {
    const auto fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    for (Vertex& v : vertices_) v.position.x += fx, v.position.y += fy;
    for (Command& c : commands_) {
        c.clip.x += dx, c.clip.y += dy;
        c.to.x += fx, c.to.y += fy;
    }
    for (Item& item : items_) item.bounds.x += dx, item.bounds.y += dy;
    for (Footprint& f : parts_) {
        // Box, centre and corners are all moved, whichever shape the footprint has.
        f.box.x += fx, f.box.y += fy;
        f.centre.x += fx, f.centre.y += fy;
        for (PointF& p : f.corner) p.x += fx, p.y += fy;
    }
}

}  // namespace eggspin
