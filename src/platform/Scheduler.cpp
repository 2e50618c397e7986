/*
 * Runs coroutine sequences by parking each one in a queue for what it awaits and resuming it when
 * a frame phase finds that wait over. Start takes a record and runs the body at once; an awaitable
 * then reaches the record through the promise, stores the innermost coroutine as the leaf and
 * files an entry with a fresh ticket. Entries whose ticket no longer matches are skipped, so
 * stopping a sequence need not search the queues. BeginFrame must come before RunTimers, which
 * uses the times and frame number it sets.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <typeinfo>

#include "platform/Component.h"

namespace eggspin {

// ---- coroutine plumbing ----

co::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    co::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // The next resume must enter the awaiting parent, not the finished child. Returning the
        // handle passes control on without nesting a resume call; a root has no continuation, so
        // control falls back to Resume.
        p.record->leaf = p.continuation;
        return p.continuation;
    }
    return co::noop_coroutine();
}

co::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    SequenceRecord* record = parent.promise().record;
    auto& child = handle_.promise();
    // The child shares its parent's record, so a wait at any depth suspends the whole chain.
    child.record = record;
    child.continuation = parent;
    record->leaf = handle_;
    return handle_;
}

void WaitGameTime::await_suspend(Sequence::Handle h) const {
    auto* r = h.promise().record;
    r->scheduler->SuspendGame(*r, h, seconds);
}
void WaitRealTime::await_suspend(Sequence::Handle h) const {
    auto* r = h.promise().record;
    r->scheduler->SuspendReal(*r, h, seconds);
}
void WaitNextFrame::await_suspend(Sequence::Handle h) const {
    auto* r = h.promise().record;
    r->scheduler->SuspendList(*r, h, WaitKind::NextFrame);
}
void WaitEndOfFrame::await_suspend(Sequence::Handle h) const {
    auto* r = h.promise().record;
    r->scheduler->SuspendList(*r, h, WaitKind::EndOfFrame);
}
void WaitPhysicsStep::await_suspend(Sequence::Handle h) const {
    auto* r = h.promise().record;
    r->scheduler->SuspendList(*r, h, WaitKind::PhysicsStep);
}
void SuspendUntil(Sequence::Handle h, bool (*check)(void*), void* self) {
    auto* r = h.promise().record;
    r->scheduler->SuspendUntil(*r, h, check, self);
}

// ---- scheduler ----

Scheduler::Scheduler() {
    constexpr size_t kReserve = 1024;
    free_.reserve(kReserve);
    gameTimers_.reserve(kReserve);
    realTimers_.reserve(kReserve);
    deferred_.reserve(kReserve);
    nextFrame_.reserve(kReserve);
    endOfFrame_.reserve(kReserve);
    physics_.reserve(kReserve);
    until_.reserve(kReserve);
    scratch_.reserve(kReserve);
}

Scheduler::~Scheduler() { StopAll(); }

SequenceRecord& Scheduler::Allocate(Component* owner, std::string_view name) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
        records_.back().index = index;
    }
    SequenceRecord& r = records_[index];
    r.scheduler = this;
    r.owner = owner;
    r.name.assign(name);
    r.inUse = true;
    r.running = false;
    r.cancelled = false;
    r.waiting = WaitKind::None;
    // Queue tickets start at 1, so 0 matches no entry. The generation is left as it was, which is
    // what makes handles from the slot's earlier use fail.
    r.ticket = 0;
    ++live_;
    return r;
}

void Scheduler::Free(SequenceRecord& r) {
    // The root moves to a local and the slot is fully released before the frame is destroyed,
    // since a destructor that starts a sequence may be given this same slot.
    auto root = std::exchange(r.root, {});
    r.leaf = {};
    r.inUse = false;
    r.owner = nullptr;
    r.waiting = WaitKind::None;
    ++r.generation;
    ++r.ticket;  // invalidates queue entries
    free_.push_back(r.index);
    --live_;
    // Destroying the frame runs destructors that may start or stop sequences.
    if (root) root.destroy();
}

SequenceHandle Scheduler::Start(Sequence sequence, Component* owner, std::string_view name) {
    if (!sequence.Valid()) return {};
    SequenceRecord& r = Allocate(owner, name);
    r.root = sequence.Release();
    r.root.promise().record = &r;
    r.root.promise().continuation = {};
    r.leaf = r.root;
    // Taken before the first run: a body that ends without waiting frees its record and raises the
    // generation, say from 4 to 5, so this handle no longer matches and the caller gets an empty
    // one.
    const SequenceHandle handle{r.index, r.generation};
    Resume(r.index);
    return IsRunning(handle) ? handle : SequenceHandle{};
}

void Scheduler::Resume(uint32_t index) {
    SequenceRecord& r = records_[index];
    r.waiting = WaitKind::None;
    r.running = true;
    r.leaf.resume();
    SequenceRecord& after = records_[index];  // deque keeps the address; re-read for clarity
    after.running = false;
    if (after.root.done() || after.cancelled) Free(after);
}

void Scheduler::Stop(SequenceHandle handle) {
    if (!handle.Valid() || handle.index >= records_.size()) return;
    SequenceRecord& r = records_[handle.index];
    if (!r.inUse || r.generation != handle.generation) return;
    // A frame cannot be destroyed while its code is executing, so the record is only marked and
    // Resume frees it once control returns.
    if (r.running) {
        r.cancelled = true;  // it ends at its next wait
        return;
    }
    Free(r);
}

void Scheduler::StopByName(const Component* owner, std::string_view name) {
    for (auto& r : records_)
        if (r.inUse && !r.cancelled && r.owner == owner && r.name == name) Stop({r.index, r.generation});
}

void Scheduler::StopAllOf(const Component* owner) {
    for (auto& r : records_)
        if (r.inUse && !r.cancelled && r.owner == owner) Stop({r.index, r.generation});
}

void Scheduler::StopAll() {
    for (auto& r : records_)
        if (r.inUse && !r.cancelled) Stop({r.index, r.generation});
}

std::vector<std::string> Scheduler::RunningNames() const {
    std::vector<std::string> names;
    for (const auto& r : records_)
        if (r.inUse && !r.cancelled)
            names.push_back(std::string(r.owner ? typeid(*r.owner).name() : "?") + "/" + r.name);
    return names;
}

bool Scheduler::IsRunning(SequenceHandle handle) const {
    if (!handle.Valid() || handle.index >= records_.size()) return false;
    const SequenceRecord& r = records_[handle.index];
    return r.inUse && !r.cancelled && r.generation == handle.generation;
}

bool Scheduler::IsRunning(const Component* owner, std::string_view name) const {
    for (const auto& r : records_)
        if (r.inUse && !r.cancelled && r.owner == owner && r.name == name) return true;
    return false;
}

bool Scheduler::Current(uint32_t index, uint64_t ticket, WaitKind kind) const {
    const SequenceRecord& r = records_[index];
    return r.inUse && !r.cancelled && r.ticket == ticket && r.waiting == kind;
}

void Scheduler::PushTimer(std::vector<TimerEntry>& heap, const TimerEntry& e) {
    heap.push_back(e);
    // std::greater puts the earliest wake time in front; ties go by order, so of two waits due at
    // 2.0 the one begun first resumes first.
    std::push_heap(heap.begin(), heap.end(), std::greater<>{});
}

void Scheduler::SuspendGame(SequenceRecord& r, co::coroutine_handle<> leaf, double seconds) {
    r.leaf = leaf;
    r.waiting = WaitKind::GameTime;
    r.ticket = nextTicket_++;
    // Counts from gameNow_, which RunHeap sets to the moment the last wait ended: a sequence due
    // at 1.00 but woken by the frame at 1.03 that waits 0.5 more is due at 1.50, not 1.53.
    // Negative waits count as zero.
    PushTimer(gameTimers_, {gameNow_ + std::max(0.0, seconds), nextOrder_++, r.ticket, frame_, r.index});
}

void Scheduler::SuspendReal(SequenceRecord& r, co::coroutine_handle<> leaf, double seconds) {
    r.leaf = leaf;
    r.waiting = WaitKind::RealTime;
    r.ticket = nextTicket_++;
    PushTimer(realTimers_, {realNow_ + std::max(0.0, seconds), nextOrder_++, r.ticket, frame_, r.index});
}

void Scheduler::SuspendList(SequenceRecord& r, co::coroutine_handle<> leaf, WaitKind kind) {
    r.leaf = leaf;
    r.waiting = kind;
    r.ticket = nextTicket_++;
    const ListEntry e{r.index, r.ticket};
    switch (kind) {
        case WaitKind::NextFrame:
            nextFrame_.push_back(e);
            break;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back(e);
            break;
        case WaitKind::PhysicsStep:
            physics_.push_back(e);
            break;
        default:
            assert(false);
    }
}

void Scheduler::SuspendUntil(SequenceRecord& r, co::coroutine_handle<> leaf, bool (*check)(void*), void* self) {
    r.leaf = leaf;
    r.waiting = WaitKind::Until;
    r.ticket = nextTicket_++;
    // Only the pointers are kept, so what self points at must outlive the wait.
    r.untilCheck = check;
    r.untilSelf = self;
    until_.push_back({r.index, r.ticket});
}

void Scheduler::BeginFrame(uint64_t frame, double prevGame, double game, double prevReal, double real) {
    frame_ = frame;
    prevGame_ = prevGame;
    // When the real clock steps back, say from 10 to 8, the lower bound becomes 8, so RunHeap does
    // not resume a sequence at a time later than this frame's.
    prevReal_ = real > prevReal ? prevReal : real;
    frameGame_ = game;
    frameReal_ = real;
    gameNow_ = game;
    realNow_ = real;
}

void Scheduler::RunHeap(std::vector<TimerEntry>& heap, double now, double prev, bool game) {
    deferred_.clear();
    while (!heap.empty() && heap.front().wake <= now) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
        const TimerEntry e = heap.back();
        heap.pop_back();
        const WaitKind kind = game ? WaitKind::GameTime : WaitKind::RealTime;
        if (!Current(e.index, e.ticket, kind)) continue;
        if (e.frame == frame_) {
            // Set aside rather than pushed back, since an entry that is still due would be popped
            // again at once and the loop would not end.
            deferred_.push_back(e);  // a wait never ends in the frame it began
            continue;
        }
        // The sequence goes on from the moment its wait ended, inside this frame.
        const double at = std::max(e.wake, prev);
        // A wake time before the previous frame is raised to it: due at 1.97, with the last frame
        // at 2.00 and this one at 2.10, the sequence goes on at 2.00.
        if (game)
            gameNow_ = at;
        else
            realNow_ = at;
        Resume(e.index);
    }
    for (const auto& e : deferred_) PushTimer(heap, e);
    gameNow_ = frameGame_;
    realNow_ = frameReal_;
}

void Scheduler::RunTimers() {
    RunHeap(realTimers_, frameReal_, prevReal_, false);
    RunHeap(gameTimers_, frameGame_, prevGame_, true);
}

void Scheduler::RunList(std::vector<ListEntry>& list, WaitKind kind) {
    // Waits begun while this runs land in the emptied list, for the next round.
    scratch_.clear();
    scratch_.swap(list);
    // Each entry is checked just before its turn, as a sequence resumed earlier in the list may
    // have stopped a later one. RunUntil uses scratch_ too, so a resumed sequence must not run a
    // list phase itself.
    for (size_t i = 0; i < scratch_.size(); ++i)
        if (Current(scratch_[i].index, scratch_[i].ticket, kind)) Resume(scratch_[i].index);
    scratch_.clear();
}

void Scheduler::RunNextFrame() { RunList(nextFrame_, WaitKind::NextFrame); }

void Scheduler::RunEndOfFrame() { RunList(endOfFrame_, WaitKind::EndOfFrame); }

void Scheduler::RunPhysicsStep(double fixedTime) {
    const double saved = gameNow_;
    // Game waits begun in this step count from the step's own time: with fixedTime 0.02, a wait of
    // 0.1 is due at 0.12 whatever the frame time is.
    gameNow_ = fixedTime;
    RunList(physics_, WaitKind::PhysicsStep);
    gameNow_ = saved;
}

void Scheduler::RunUntil() {
    scratch_.clear();
    scratch_.swap(until_);
    for (size_t i = 0; i < scratch_.size(); ++i) {
        const ListEntry e = scratch_[i];
        if (!Current(e.index, e.ticket, WaitKind::Until)) continue;
        SequenceRecord& r = records_[e.index];
        // On false the same entry goes back with its ticket unchanged, to be asked again in the
        // next round, not in this one.
        if (r.untilCheck(r.untilSelf))
            Resume(e.index);
        else
            until_.push_back(e);
    }
    scratch_.clear();
}

}  // namespace eggspin
