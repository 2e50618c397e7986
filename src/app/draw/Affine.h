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
    Affine Then(Vec3 position, const Quat& rotation, Vec3 scale) const {
        Affine r;
        r.ax = ApplyVector(rotation.Rotate({scale.x, 0, 0}));
        r.ay = ApplyVector(rotation.Rotate({0, scale.y, 0}));
        r.az = ApplyVector(rotation.Rotate({0, 0, scale.z}));
        r.origin = Apply(position);
        return r;
    }
};

}  // namespace eggspin
