#pragma once
// A 3D affine transform (3x3 matrix and translation), built down the scene tree
// once per frame instead of walking up the parents for every point.
#include "platform/Math.h"

namespace eggspin {

struct Affine {
    // Columns: where local x, y and z point, and where the origin goes.
    Vec3 ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1}, origin{0, 0, 0};

    Vec3 Apply(Vec3 p) const { return origin + ax * p.x + ay * p.y + az * p.z; }
    Vec3 ApplyVector(Vec3 v) const { return ax * v.x + ay * v.y + az * v.z; }

    // This transform followed by a child's local position, rotation and scale.
    Affine Then(Vec3 position, const Quat& q, Vec3 scale) const {
        // The rotation's columns straight from the quaternion (Quat::Rotate of each axis).
        const float s = q.w * q.w - (q.x * q.x + q.y * q.y + q.z * q.z);
        const float xx = 2 * q.x * q.x, yy = 2 * q.y * q.y, zz = 2 * q.z * q.z;
        const float xy = 2 * q.x * q.y, xz = 2 * q.x * q.z, yz = 2 * q.y * q.z;
        const float wx = 2 * q.w * q.x, wy = 2 * q.w * q.y, wz = 2 * q.w * q.z;
        Affine r;
        r.ax = ApplyVector(Vec3{s + xx, xy + wz, xz - wy} * scale.x);
        r.ay = ApplyVector(Vec3{xy - wz, s + yy, yz + wx} * scale.y);
        r.az = ApplyVector(Vec3{xz + wy, yz - wx, s + zz} * scale.z);
        r.origin = Apply(position);
        return r;
    }
};

}  // namespace eggspin
