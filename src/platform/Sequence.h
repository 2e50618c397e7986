#pragma once
// Timed sequences: coroutines that run over several frames. A sequence is
// written as straight-line steps with waits between them:
//
//     Sequence ShowCaption() {
//         show(caption);
//         co_await Wait(1.2f);
//         hide(caption);
//     }
//
// Started through Component::StartSequence, it belongs to that component and
// ends when stopped (singly, by name, all at once) or when the component's
// object is deactivated or destroyed. `co_await OtherSequence()` runs a nested
// sequence to its end.
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/Coroutine.h"

namespace eggspin {

class Scheduler;
struct SequenceRecord;

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceRecord* record = nullptr;     // the running top-level sequence
        co::coroutine_handle<> continuation;  // the sequence that awaits this one

        Sequence get_return_object() { return Sequence(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it as a nested step.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    co::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started sequence; stale handles are harmless.
struct SequenceHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool Valid() const { return index != UINT32_MAX; }
    bool operator==(const SequenceHandle&) const = default;
};

// ---- what a sequence can wait for ----

struct WaitGameTime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealTime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once per frame until the predicate holds (at once if it already does).
template <class Pred>
struct WaitUntil {
    Pred pred;
    bool await_ready() { return pred(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
    static bool Check(void* self) { return static_cast<WaitUntil*>(self)->pred(); }
};

void SuspendUntil(Sequence::Handle h, bool (*check)(void*), void* self);

template <class Pred>
void WaitUntil<Pred>::await_suspend(Sequence::Handle h) {
    SuspendUntil(h, &WaitUntil::Check, this);
}

// Game-time wait: stretched by the time scale, stopped while it is 0.
inline WaitGameTime Wait(float seconds) { return {seconds}; }
// Real-time wait: runs on while game time is stopped.
inline WaitRealTime WaitReal(float seconds) { return {seconds}; }
inline WaitNextFrame NextFrame() { return {}; }
inline WaitEndOfFrame EndOfFrame() { return {}; }
inline WaitPhysicsStep NextPhysicsStep() { return {}; }
template <class Pred>
WaitUntil<Pred> Until(Pred pred) {
    return {std::move(pred)};
}

}  // namespace eggspin
