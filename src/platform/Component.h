#pragma once
// Behaviour attached to a SceneObject. The World calls the lifecycle hooks:
// Awake when added, Start before the first frame tick, Update every frame,
// FixedUpdate every physics step, OnEnable/OnDisable, OnDestroy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/Sequence.h"

namespace eggspin {

class SceneObject;
class World;

class Component {
public:
    virtual ~Component() = default;

    SceneObject& gameObject() const { return *object_; }
    World& world() const;

    // Unique for the whole run; never reused, unlike addresses.
    uint64_t serial() const { return serial_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Destroyed and waiting for the end of the frame to go: lookups no longer see it.
    bool IsDestroyed() const { return destroyed_; }
    // Awake has run (an object built hidden wakes when first shown) and it is not destroyed.
    bool IsAwakeAndAlive() const { return awake_ && !destroyed_; }
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void Start() {}
    // A type that keeps these defaults is taken off the World's tick lists the
    // first time one of its components runs them, so idle widgets cost nothing.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The first contact of this object's body with another collider.
    virtual void OnCollisionEnter(SceneObject& /*other*/) {}
    // A copy for Instantiate; components that cannot be copied return nullptr.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // Timed sequences owned by this component.
    SequenceHandle StartSequence(Sequence sequence, std::string_view name = {});
    void StopSequence(SequenceHandle handle);
    void StopSequence(std::string_view name);
    void StopAllSequences();
    bool IsRunning(SequenceHandle handle) const;
    bool IsRunning(std::string_view name) const;

    // Delayed calls by name, on the same scheduler (game time).
    void Invoke(std::string_view name, float delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const { return IsRunning(name); }

protected:
    // For components that start switched off (tweens wait to be played).
    void StartDisabled() { enabled_ = false; }

private:
    friend class SceneObject;
    friend class World;
    SceneObject* object_ = nullptr;
    uint64_t serial_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// Gives a component a copying Clone, for objects made from templates.
template <class T, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace eggspin
