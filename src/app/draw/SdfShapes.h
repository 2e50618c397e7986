#pragma once
// Signed distances to simple shapes (negative inside), in the units of the
// sprite painter. Combining them with min / max builds the procedural art.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

namespace eggspin::sdf {

struct P {
    float x, y;
};

inline constexpr float kPi = 3.14159265358979f;

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

inline float Circle(float x, float y, float cx, float cy, float r) { return Length(x - cx, y - cy) - r; }

// Close to the true distance for moderate aspect ratios, which is all the art needs.
inline float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float nx = (x - cx) / rx, ny = (y - cy) / ry;
    const float k = Length(nx, ny);
    if (k == 0) return -std::min(rx, ry);
    const float gx = nx / rx, gy = ny / ry;
    return (k - 1) * k / Length(gx, gy);
}

inline float RoundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
    r = std::min({r, hw, hh});
    const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

inline float Rect(float x, float y, float cx, float cy, float hw, float hh) {
    return RoundRect(x, y, cx, cy, hw, hh, 0);
}

// A line from a to b with round ends of radius r.
inline float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float dd = dx * dx + dy * dy;
    const float h = dd == 0 ? 0 : std::clamp((px * dx + py * dy) / dd, 0.0f, 1.0f);
    return Length(px - dx * h, py - dy * h) - r;
}

inline float Ring(float x, float y, float cx, float cy, float r, float halfThickness) {
    return std::fabs(Length(x - cx, y - cy) - r) - halfThickness;
}

// Any simple polygon (winding either way).
inline float Polygon(float x, float y, std::span<const P> v) {
    float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = x - v[i].x, wy = y - v[i].y;
        const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        const float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        const bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A regular star (points >= 3) or, with inner == outer * cos(pi/points), a polygon.
inline float Star(float x, float y, float cx, float cy, float outer, float inner, int points, float rotation = 0) {
    P v[32];
    const int n = std::min(points, 16) * 2;
    for (int i = 0; i < n; ++i) {
        const float a = rotation - kPi / 2 + i * kPi / (n / 2);
        const float r = (i % 2 == 0) ? outer : inner;
        v[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    return Polygon(x, y, std::span<const P>(v, static_cast<size_t>(n)));
}

inline float RegularPolygon(float x, float y, float cx, float cy, float r, int sides, float rotation = 0) {
    P v[16];
    const int n = std::min(sides, 16);
    for (int i = 0; i < n; ++i) {
        const float a = rotation - kPi / 2 + i * 2 * kPi / n;
        v[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    return Polygon(x, y, std::span<const P>(v, static_cast<size_t>(n)));
}

// An egg standing upright: the top is narrower than the bottom.
inline float Egg(float x, float y, float cx, float cy, float rx, float ry) {
    const float t = std::clamp((y - cy) / ry, -1.0f, 1.0f);
    const float w = rx * (1.0f + 0.16f * t);
    return Ellipse(x, y, cx, cy, w, ry);
}

// Part of a ring between two angles (radians, 0 = right, clockwise on screen as y points down).
inline float Arc(float x, float y, float cx, float cy, float r, float halfThickness, float from, float to) {
    const float dx = x - cx, dy = y - cy;
    float a = std::atan2(dy, dx);
    const float mid = (from + to) / 2, half = (to - from) / 2;
    float rel = a - mid;
    while (rel > kPi) rel -= 2 * kPi;
    while (rel < -kPi) rel += 2 * kPi;
    if (std::fabs(rel) <= half) return std::fabs(Length(dx, dy) - r) - halfThickness;
    const float ax = cx + r * std::cos(from), ay = cy + r * std::sin(from);
    const float bx = cx + r * std::cos(to), by = cy + r * std::sin(to);
    return std::min(Length(x - ax, y - ay), Length(x - bx, y - by)) - halfThickness;
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }

}  // namespace eggspin::sdf
