#pragma once
// What a component is to the renderer, found once for each type and then looked
// up by its type's address: a dynamic_cast compares type names, and the renderer
// asks about every component of the scene every frame.
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace eggspin {

class Component;

class ComponentRoles {
public:
    enum class Role : uint8_t { None, Sprite, Texture, Label, Bar, OtherWidget, Particles, Line, Mesh, Button, Feel, Body };

    Role Of(const Component& component);
    static bool IsWidget(Role r) { return r >= Role::Sprite && r <= Role::OtherWidget; }

private:
    static Role Find(const Component& component);
    std::vector<std::pair<const std::type_info*, Role>> known_;
};

}  // namespace eggspin
