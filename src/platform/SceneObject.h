#pragma once
// A node of the scene tree: name, tag, active flag, transform, children and
// owned components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class World;

class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag;
    // The game's own data, carried untouched by the engine (a number panel's number).
    int32_t userData = 0;
    Vec3 localPosition;
    Vec3 localEulerAngles;  // degrees
    Vec3 localScale = Vec3::One();
    float alpha = 1;  // opacity of this object and everything below it

    World& world() const { return *world_; }
    uint64_t id() const { return id_; }  // unique for the whole run

    // Activation. Deactivating stops the sequences of every component below.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // Tree.
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    SceneObject* AddChild(std::string childName);
    // Child by "/"-separated path of names ("BallIn/Number"); nullptr when missing.
    SceneObject* Find(std::string_view path) const;
    // First object of that name anywhere below.
    SceneObject* FindDeep(std::string_view childName) const;
    void SetParent(SceneObject* newParent, bool keepWorldPosition = true);
    int SiblingIndex() const;

    // Transform.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Quat WorldRotation() const;
    Vec3 WorldScale() const;
    // Turns the object about a world axis through a world point.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    // A local point of this object in world space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (const auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void RemoveComponent(Component* c);

private:
    friend class World;
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    void MarkDestroyed();

    World* world_;
    uint64_t id_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
};

}  // namespace eggspin
