/*
 * Provides the arithmetic for placing, tinting and turning things in the scene. Vectors and
 * colours are plain values whose operators work component by component and return new values.
 * Rotations are built from degrees, combined by multiplication and applied to a vector with
 * Rotate, which counts on the quaternion having unit length.
 */
#pragma once
// Small value types of the scene: vectors, colours and rotations.
#include <cmath>
#include <cstdint>

namespace eggspin {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison of floats: two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3 Scaled(Vec3 s) const { return {x * s.x, y * s.y, z * s.z}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr bool operator==(const Vec3&) const = default;
    static constexpr Vec3 One() { return {1, 1, 1}; }
    // t is not clamped: 0 gives a, 0.5 the middle, and values outside 0..1 run past the ends.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// RGBA with components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps 0..255 to 0..1, so 51 becomes 0.2; values outside that range are not clamped.
    static constexpr Color Rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    // Alpha is blended like the other components, and t is not clamped here either.
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr bool operator==(const Color&) const = default;
};

// The default value is the identity, which turns nothing.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    // Euler angles in degrees, applied z, then x, then y (the engine's convention).
    static Quat FromEuler(Vec3 deg);
    // The axis may have any length but zero, which yields the identity.
    static Quat AngleAxis(float deg, Vec3 axis);
    Quat operator*(const Quat& o) const;
    Vec3 Rotate(Vec3 v) const;
};

inline Quat Quat::AngleAxis(float deg, Vec3 axis) {
    const float len = axis.Length();
    if (len == 0 || deg == 0) return {};  // most objects stand upright: no sines to take
    const float half = deg * 0.5f * 3.14159265358979f / 180.0f;
    // Dividing by the length normalises the axis, so the result has unit length: 90 degrees about
    // z gives z and w of about 0.707.
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// The order matters: a * b turns by b first, then by a.
inline Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Quat Quat::FromEuler(Vec3 deg) {
    // The rightmost factor acts first, so the product is written in the reverse of the order of
    // application.
    return AngleAxis(deg.y, {0, 1, 0}) * AngleAxis(deg.x, {1, 0, 0}) * AngleAxis(deg.z, {0, 0, 1});
}

inline Vec3 Quat::Rotate(Vec3 v) const {
    // v' = q v q*, expanded.
    const Vec3 u{x, y, z};
    const float uv = u.x * v.x + u.y * v.y + u.z * v.z;
    const float uu = u.x * u.x + u.y * u.y + u.z * u.z;
    const Vec3 cross{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    // A quarter turn about z takes (1, 0, 0) to (0, 1, 0): the first two terms vanish and the
    // cross product (0, 0.707, 0) is scaled by 1.414. A quaternion not of unit length would also
    // scale the vector.
    return u * (2.0f * uv) + v * (w * w - uu) + cross * (2.0f * w);
}

}  // namespace eggspin
