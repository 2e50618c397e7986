/*
 * Tells the renderer which role a component plays. Of looks up the component's runtime type in a
 * small hash table and, on a miss, runs Find's chain of dynamic_casts and keeps the answer, None
 * included. The table belongs to the instance and takes no lock.
 */
#include "app/draw/ComponentRoles.h"

#include "platform/Button.h"
#include "platform/GlowLine.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/ProgressBar.h"
#include "platform/RigidBody.h"
#include "platform/Sprite.h"
#include "platform/TableCamera.h"
#include "platform/TextureWidget.h"
#include "platform/Widget.h"
#include "platform/WindowFeel.h"

namespace eggspin {

ComponentRoles::Role ComponentRoles::Find(const Component& c) {
    if (dynamic_cast<const Sprite*>(&c)) return Role::Sprite;
    if (dynamic_cast<const TextureWidget*>(&c)) return Role::Texture;
    if (dynamic_cast<const Label*>(&c)) return Role::Label;
    if (dynamic_cast<const ProgressBar*>(&c)) return Role::Bar;
    // Tested after the specific widgets above, so it takes only those left over.
    if (dynamic_cast<const Widget*>(&c)) return Role::OtherWidget;
    if (dynamic_cast<const ParticleSystem*>(&c)) return Role::Particles;
    if (dynamic_cast<const GlowLine*>(&c)) return Role::Line;
    if (dynamic_cast<const MeshRenderer*>(&c)) return Role::Mesh;
    if (dynamic_cast<const Button*>(&c)) return Role::Button;
    if (dynamic_cast<const WindowFeel*>(&c)) return Role::Feel;
    if (dynamic_cast<const RigidBody*>(&c)) return Role::Body;
    if (dynamic_cast<const TableCamera*>(&c)) return Role::Camera;
    return Role::None;
}

ComponentRoles::Role ComponentRoles::Of(const Component& component) {
    const std::type_info* type = &typeid(component);
    // Drops the low address bits, which alignment leaves much alike, before picking a slot.
    size_t at = (reinterpret_cast<uintptr_t>(type) >> 4) % kSlots;
    // Linear probing stops at an empty slot; the fill limit below keeps at least 64 of them, so
    // the loop ends.
    for (; known_[at].type; at = (at + 1) % kSlots)
        if (known_[at].type == type) return known_[at].role;
    const Role role = Find(component);
    // A game has far fewer component types than slots; past three quarters, types are looked up anew.
    if (count_ < kSlots * 3 / 4) {
        known_[at] = {type, role};
        ++count_;
    }
    return role;
}

}  // namespace eggspin
