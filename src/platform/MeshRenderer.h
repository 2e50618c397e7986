#pragma once
// A 3D shape drawn with a list of materials (the first is the main one).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

// What a material shows besides its colour, so that no state is told by hue alone:
// a lit panel glows with a bright rim, a hit one is striped, a goal ringed, a dotted one dotted.
enum class MaterialMark : uint8_t { Plain, Lit, Hit, Goal, Dotted };

struct Material {
    std::string name;
    Color color = Color::White();
    MaterialMark mark = MaterialMark::Plain;
};

enum class MeshShape { Box, Cylinder, Sphere, Panel, Ring };

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    std::vector<const Material*> materials;
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};
    bool solid = true;  // the physics takes it for a collider (a ring never is)
    bool shown = true;  // drawn (a collider may have a smoother picture drawn for it)

    const Material* material() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(const Material* m) {
        if (materials.empty())
            materials.push_back(m);
        else
            materials.front() = m;
    }
};

}  // namespace eggspin
