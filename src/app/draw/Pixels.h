#pragma once
// The plain shapes the drawing code works in: rectangles of whole output pixels,
// points and boxes in fractional pixels, 8-bit colours and textured vertices.
// The vertex is laid out as a GPU vertex buffer wants it (position, colour,
// texture coordinate), so a front-end can hand the recorded geometry on as it is.
#include <algorithm>
#include <cstdint>

namespace eggspin {

struct PixelRect {
    int x, y, w, h;
};

struct PointF {
    float x, y;
};

struct RectF {
    float x, y, w, h;
};

struct Rgba8 {
    uint8_t r, g, b, a;
};

struct Vertex {
    PointF position;
    Rgba8 color;
    PointF tex_coord;
};

inline bool IsEmpty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// The overlap of two rectangles; false (and `out` empty) when they do not overlap.
inline bool Intersect(const PixelRect& a, const PixelRect& b, PixelRect& out) {
    if (IsEmpty(a) || IsEmpty(b)) {
        out = {0, 0, 0, 0};
        return false;
    }
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return !IsEmpty(out);
}

// The smallest rectangle holding both; an empty one adds nothing.
inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eggspin
