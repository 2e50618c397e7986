/*
 * Decides whether two drawings can touch the same pixels. The factories record a shape with its
 * bounding box, and Overlap first rejects pairs whose boxes are apart. It then picks the finer
 * test by shape: radii for two circles, centre and edge distances for a circle against a quad,
 * projections on edge normals for two quads. Boxes fill in their corners as well, so they can go
 * through the quad tests unchanged.
 */
#include "app/draw/Footprint.h"

#include <algorithm>
#include <cmath>

namespace eggspin {
namespace {

// Shapes that meet by less than this are apart: the pixels between them are drawn by one or the other.
constexpr float kTouch = 0.5f;

// Twice the signed area of the triangle o, a, b; the sign tells on which side of the line from o
// to a the point b lies.
float Cross(PointF o, PointF a, PointF b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float DistanceToSegment(PointF p, PointF a, PointF b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // A zero-length edge has no direction, so t stays 0 and the distance is taken to a. Clamping t
    // keeps the nearest point on the segment instead of the endless line.
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + dx * t - p.x, ey = a.y + dy * t - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Inside the convex quad, whichever way round its corners go.
bool Inside(const PointF q[4], PointF p) {
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(q[i], q[(i + 1) % 4], p);
        anyPositive |= c > 0;
        anyNegative |= c < 0;
    }
    // Mixed signs put the point outside. A zero counts for neither side, so a point on an edge is
    // inside.
    return !(anyPositive && anyNegative);
}

bool CircleMeetsQuad(const Footprint& circle, const Footprint& quad, float reach) {
    if (Inside(quad.corner, circle.centre)) return true;
    // With the centre outside, the circle meets the quad only through an edge nearer than reach. A
    // radius under 0.5 makes reach negative, and then no edge qualifies.
    for (int i = 0; i < 4; ++i)
        if (DistanceToSegment(circle.centre, quad.corner[i], quad.corner[(i + 1) % 4]) < reach) return true;
    return false;
}

// Apart along the normal of one of a's edges, unless they overlap by more than `reach` there.
bool SeparatedByEdgeOf(const Footprint& a, const Footprint& b, float reach) {
    for (int i = 0; i < 4; ++i) {
        const PointF p = a.corner[i], q = a.corner[(i + 1) % 4];
        float nx = q.y - p.y, ny = p.x - q.x;
        const float len = std::sqrt(nx * nx + ny * ny);
        if (len <= 0) continue;
        // Unit length makes the projections pixels, which is what reach is measured in.
        nx /= len, ny /= len;
        float aMin = 1e30f, aMax = -1e30f, bMin = 1e30f, bMax = -1e30f;
        for (int k = 0; k < 4; ++k) {
            const float pa = a.corner[k].x * nx + a.corner[k].y * ny;
            const float pb = b.corner[k].x * nx + b.corner[k].y * ny;
            aMin = std::min(aMin, pa), aMax = std::max(aMax, pa);
            bMin = std::min(bMin, pb), bMax = std::max(bMax, pb);
        }
        // With a on 0..10 and b on 9.8..20, 10 - 0.5 is below 9.8, so they are apart; with b
        // starting at 9 they are not.
        if (aMax - reach < bMin || bMax - reach < aMin) return true;
    }
    return false;
}

}  // namespace

Footprint Footprint::OfBox(float x0, float y0, float x1, float y1) {
    Footprint f;
    f.shape = Shape::Box;
    f.box = {x0, y0, x1 - x0, y1 - y0};
    f.corner[0] = {x0, y0}, f.corner[1] = {x1, y0}, f.corner[2] = {x1, y1}, f.corner[3] = {x0, y1};
    return f;
}

Footprint Footprint::OfQuad(const PointF corners[4]) {
    Footprint f;
    f.shape = Shape::Quad;
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 0; i < 4; ++i) {
        f.corner[i] = corners[i];
        x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
    }
    f.box = {x0, y0, x1 - x0, y1 - y0};
    return f;
}

Footprint Footprint::OfCircle(PointF centre, float radius) {
    Footprint f;
    f.shape = Shape::Circle;
    f.centre = centre;
    f.radius = radius;
    f.box = {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
    return f;
}

bool Footprint::Overlap(const Footprint& a, const Footprint& b) {
    if (a.box.x > b.box.x + b.box.w || b.box.x > a.box.x + a.box.w || a.box.y > b.box.y + b.box.h ||
        b.box.y > a.box.y + a.box.h)
        return false;
    if (a.shape == Shape::Box && b.shape == Shape::Box) return true;
    if (a.shape == Shape::Circle && b.shape == Shape::Circle) {
        // Radii 5 and 5 give r = 9.5, so centres 9.6 apart do not overlap. Squaring would hide a
        // negative r, hence the r > 0 check.
        const float dx = a.centre.x - b.centre.x, dy = a.centre.y - b.centre.y, r = a.radius + b.radius - kTouch;
        return r > 0 && dx * dx + dy * dy < r * r;
    }
    if (a.shape == Shape::Circle) return CircleMeetsQuad(a, b, a.radius - kTouch);
    if (b.shape == Shape::Circle) return CircleMeetsQuad(b, a, b.radius - kTouch);
    // Two convex quads are apart exactly when an edge normal of one of them separates them, so the
    // edges of both are tried.
    return !SeparatedByEdgeOf(a, b, kTouch) && !SeparatedByEdgeOf(b, a, kTouch);
}

}  // namespace eggspin
