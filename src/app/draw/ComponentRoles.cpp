#include "app/draw/ComponentRoles.h"

#include "platform/Button.h"
#include "platform/GlowLine.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/ProgressBar.h"
#include "platform/RigidBody.h"
#include "platform/Sprite.h"
#include "platform/TextureWidget.h"
#include "platform/Widget.h"
#include "platform/WindowFeel.h"

namespace eggspin {

ComponentRoles::Role ComponentRoles::Find(const Component& c) {
    if (dynamic_cast<const Sprite*>(&c)) return Role::Sprite;
    if (dynamic_cast<const TextureWidget*>(&c)) return Role::Texture;
    if (dynamic_cast<const Label*>(&c)) return Role::Label;
    if (dynamic_cast<const ProgressBar*>(&c)) return Role::Bar;
    if (dynamic_cast<const Widget*>(&c)) return Role::OtherWidget;
    if (dynamic_cast<const ParticleSystem*>(&c)) return Role::Particles;
    if (dynamic_cast<const GlowLine*>(&c)) return Role::Line;
    if (dynamic_cast<const MeshRenderer*>(&c)) return Role::Mesh;
    if (dynamic_cast<const Button*>(&c)) return Role::Button;
    if (dynamic_cast<const WindowFeel*>(&c)) return Role::Feel;
    if (dynamic_cast<const RigidBody*>(&c)) return Role::Body;
    return Role::None;
}

ComponentRoles::Role ComponentRoles::Of(const Component& component) {
    const std::type_info* type = &typeid(component);
    for (const auto& [known, role] : known_)
        if (known == type) return role;
    const Role role = Find(component);
    known_.emplace_back(type, role);
    return role;
}

}  // namespace eggspin
