/*
 * Implements the scene tree, where each object owns its children and components. Local position,
 * rotation and scale are stored, and world values are worked out through the parents on every
 * call. The active state is cached in each object instead, so changes to it must pass down through
 * RefreshActive. Removed components and destroyed objects are first only flagged, which is why
 * searches and loops here test destroyed_.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/World.h"

namespace eggspin {

namespace {
uint64_t gNextObjectId = 1;
}

SceneObject::SceneObject(World& world, std::string n) : name(std::move(n)), world_(&world), id_(gNextObjectId++) {}

SceneObject::~SceneObject() {
    // Sequences refer to their component by pointer, so they are stopped before it is freed. No
    // lifecycle hooks run here, and the World must still exist.
    for (auto& c : components_) {
        if (!c->destroyed_) {
            c->destroyed_ = true;
            world_->Sequences().StopAllOf(c.get());
        }
    }
}

SceneObject* SceneObject::AddChild(std::string childName) {
    auto child = std::make_unique<SceneObject>(*world_, std::move(childName));
    child->parent_ = this;
    child->activeInHierarchy_ = activeInHierarchy_ && child->activeSelf_;
    SceneObject* raw = child.get();
    children_.push_back(std::move(child));
    return raw;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    // An empty path returns this object, and "a/b" looks for b only among the direct children of
    // the first a.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& ch : at->children_)
            if (!ch->destroyed_ && ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindDeep(std::string_view childName) const {
    // Depth first: a match deep inside the first child wins over a later direct child.
    for (const auto& ch : children_) {
        if (ch->destroyed_) continue;
        if (ch->name == childName) return ch.get();
        if (auto* f = ch->FindDeep(childName)) return f;
    }
    return nullptr;
}

int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    // Destroyed siblings still in the list count towards the index.
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    // A root is left as it is, because no parent's list holds the pointer that would have to move.
    if (!newParent || newParent == parent_ || !parent_) return;
    const Vec3 world = WorldPosition();
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase, which would otherwise delete this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    sib.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    // Only the position is kept; local rotation and scale now apply under the new parent.
    if (keepWorldPosition) SetWorldPosition(world);
    RefreshActive(newParent->activeInHierarchy_);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    // Under an inactive parent the object stays inactive, so nothing is woken yet.
    if (active && activeInHierarchy_) world_->AwakeSubtree(*this);
}

void SceneObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        for (auto& c : components_) {
            // Components that are not awake or are switched off were not live, so they get no
            // hook.
            if (c->destroyed_ || !c->awake_ || !c->enabled_) continue;
            if (now) {
                c->OnEnable();
            } else {
                c->OnDisable();
                world_->Sequences().StopAllOf(c.get());  // deactivation ends the object's sequences
            }
        }
    }
    for (auto& ch : children_) ch->RefreshActive(activeInHierarchy_);
}

void SceneObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& ch : children_) ch->MarkDestroyed();
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    // Set before Track, since the component reaches its World through this pointer.
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->Track(raw);
}

void SceneObject::RemoveComponent(Component* c) {
    if (!c || c->destroyed_) return;
    // The hooks come before the flag, because IsActiveAndEnabled is false once destroyed_ is set
    // and OnDisable would be skipped.
    if (c->awake_ && c->IsActiveAndEnabled()) c->OnDisable();
    if (c->awake_) c->OnDestroy();
    c->destroyed_ = true;
    world_->Sequences().StopAllOf(c);
    world_->componentsDirty_ = true;
}

Vec3 SceneObject::WorldPosition() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

Quat SceneObject::WorldRotation() const {
    const Quat local = Quat::FromEuler(localEulerAngles);
    return parent_ ? parent_->WorldRotation() * local : local;
}

// Multiplies scales axis by axis and ignores any rotation between parent and child.
Vec3 SceneObject::WorldScale() const { return parent_ ? parent_->WorldScale().Scaled(localScale) : localScale; }

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    // Scale, then turn, then move: {1, 0, 0} with scale 2, 90 degrees about z and position {5, 0,
    // 0} becomes {2, 0, 0}, {0, 2, 0} and {5, 2, 0}.
    const Vec3 p = Quat::FromEuler(localEulerAngles).Rotate(local.Scaled(localScale)) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse, starting from the outermost parent.
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Quat r = Quat::FromEuler(localEulerAngles);
    // For a unit quaternion, negating x, y and z gives the opposite turn.
    const Quat inv{-r.x, -r.y, -r.z, r.w};
    const Vec3 v = inv.Rotate(inParent - localPosition);
    // An axis scaled to zero cannot be undone, so it yields 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(v.x, localScale.x), div(v.y, localScale.y), div(v.z, localScale.z)};
}

void SceneObject::SetWorldPosition(Vec3 p) { localPosition = parent_ ? parent_->InverseTransformPoint(p) : p; }

void SceneObject::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat q = Quat::AngleAxis(degrees, axis);
    const Vec3 world = WorldPosition();
    // Turns the offset from the point, not the position itself, so the distance to the point is
    // kept.
    SetWorldPosition(point + q.Rotate(world - point));
    // Only turns about the vertical axis change the euler angles in this game; keep them in step.
    if (axis.x == 0 && axis.z == 0) localEulerAngles.y += axis.y > 0 ? degrees : -degrees;
}

}  // namespace eggspin
