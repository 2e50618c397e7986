#pragma once
// What a component is to the renderer, found once for each type and then looked
// up by its type's address: a dynamic_cast compares type names, and the renderer
// asks about every component of the scene every frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace eggspin {

class Component;

class ComponentRoles {
public:
    enum class Role : uint8_t {
        None,
        Sprite,
        Texture,
        Label,
        Bar,
        OtherWidget,
        Particles,
        Line,
        Mesh,
        Button,
        Feel,
        Body,
        Camera
    };

    Role Of(const Component& component);
    static bool IsWidget(Role r) { return r >= Role::Sprite && r <= Role::OtherWidget; }

private:
    static Role Find(const Component& component);
    // Types seen so far, by their address in an open table: a few probes at most.
    static constexpr size_t kSlots = 256;
    struct Slot {
        const std::type_info* type = nullptr;
        Role role = Role::None;
    };
    std::array<Slot, kSlots> known_{};
    size_t count_ = 0;
};

}  // namespace eggspin
