/*
 * Forwards a component's timing and sequence requests to its World, and turns changes of the
 * enabled flag into OnEnable and OnDisable. Named calls are sequences too, so Invoke and
 * CancelInvoke share names with StartSequence and StopSequence.
 */
#include "platform/Component.h"

#include <typeinfo>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace eggspin {

World& Component::world() const { return object_->world(); }

// typeid sees the most derived type, so an override that calls this base version asks the World to
// drop its own type.
void Component::Update() { world().DropFromTicks(typeid(*this), false); }
void Component::FixedUpdate() { world().DropFromTicks(typeid(*this), true); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Taken before the flag changes, so the hooks follow real changes only: enabling a component
    // under an inactive object calls neither.
    const bool wasLive = IsActiveAndEnabled() && awake_;
    enabled_ = on;
    if (on) world().MarkStartDirty();
    if (!awake_) return;
    if (wasLive && !on) OnDisable();
    if (!wasLive && IsActiveAndEnabled()) OnEnable();
}

SequenceHandle Component::StartSequence(Sequence sequence, std::string_view name) {
    return world().Sequences().Start(std::move(sequence), this, name);
}

void Component::StopSequence(SequenceHandle handle) { world().Sequences().Stop(handle); }
void Component::StopSequence(std::string_view name) { world().Sequences().StopByName(this, name); }
void Component::StopAllSequences() { world().Sequences().StopAllOf(this); }
bool Component::IsRunning(SequenceHandle handle) const { return world().Sequences().IsRunning(handle); }
bool Component::IsRunning(std::string_view name) const { return world().Sequences().IsRunning(this, name); }

namespace {
// By-value parameters live in the coroutine frame; references could dangle once Invoke returns.
Sequence DelayedCall(float delay, std::function<void()> call) {
    co_await Wait(delay);
    call();
}
}  // namespace

void Component::Invoke(std::string_view name, float delaySeconds, std::function<void()> call) {
    StartSequence(DelayedCall(delaySeconds, std::move(call)), name);
}

void Component::CancelInvoke(std::string_view name) { StopSequence(name); }

}  // namespace eggspin
