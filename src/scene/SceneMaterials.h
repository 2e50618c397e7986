#pragma once
// Owns the materials of the scene (panel colours, ball, effects).
#include <deque>
#include <string>

#include "platform/Component.h"
#include "platform/MeshRenderer.h"

namespace eggspin {

class SceneMaterials : public Component {
public:
    const Material* Add(std::string name, Color color, MaterialMark mark = MaterialMark::Plain) {
        items_.push_back({std::move(name), color, mark});
        return &items_.back();
    }
    const Material* Find(const std::string& name) const {
        for (const auto& m : items_)
            if (m.name == name) return &m;
        return nullptr;
    }

private:
    std::deque<Material> items_;  // stable addresses
};

}  // namespace eggspin
