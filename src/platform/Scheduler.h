#pragma once
// Runs the timed sequences of a World: keeps who waits for what and resumes
// each sequence when its wait is over. Nothing is allocated per frame once the
// queues have grown to their working size; starting a sequence allocates its
// coroutine frame.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sequence.h"

namespace eggspin {

class Component;

enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, PhysicsStep, Until };

struct SequenceRecord {
    Scheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::string name;
    Sequence::Handle root;
    co::coroutine_handle<> leaf;
    uint32_t index = 0;
    uint32_t generation = 0;
    uint64_t ticket = 0;  // which queue entry is current; older entries are stale
    WaitKind waiting = WaitKind::None;
    bool inUse = false;
    bool running = false;
    bool cancelled = false;
    bool (*untilCheck)(void*) = nullptr;
    void* untilSelf = nullptr;
};

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the sequence at once up to its first wait.
    SequenceHandle Start(Sequence sequence, Component* owner, std::string_view name = {});
    void Stop(SequenceHandle handle);
    void StopByName(const Component* owner, std::string_view name);
    void StopAllOf(const Component* owner);
    void StopAll();
    bool IsRunning(SequenceHandle handle) const;
    bool IsRunning(const Component* owner, std::string_view name) const;
    size_t RunningCount() const { return live_; }
    // "Owner type/name" of every running sequence, for diagnostics.
    std::vector<std::string> RunningNames() const;

    // Time as the sequences see it: exact wake-up times rather than frame times,
    // so chained waits do not drift with the frame rate.
    double GameNow() const { return gameNow_; }
    double RealNow() const { return realNow_; }
    void SetNow(double game, double real) {
        gameNow_ = game;
        realNow_ = real;
    }

    // Frame phases, called by the World.
    void BeginFrame(uint64_t frame, double prevGame, double game, double prevReal, double real);
    void RunTimers();
    void RunNextFrame();
    void RunUntil();
    void RunEndOfFrame();
    void RunPhysicsStep(double fixedTime);

    // Used by the awaitables.
    void SuspendGame(SequenceRecord& r, co::coroutine_handle<> leaf, double seconds);
    void SuspendReal(SequenceRecord& r, co::coroutine_handle<> leaf, double seconds);
    void SuspendList(SequenceRecord& r, co::coroutine_handle<> leaf, WaitKind kind);
    void SuspendUntil(SequenceRecord& r, co::coroutine_handle<> leaf, bool (*check)(void*), void* self);

private:
    struct TimerEntry {
        double wake;
        uint64_t order;
        uint64_t ticket;
        uint64_t frame;
        uint32_t index;
        bool operator>(const TimerEntry& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
    };
    struct ListEntry {
        uint32_t index;
        uint64_t ticket;
    };

    SequenceRecord& Allocate(Component* owner, std::string_view name);
    void Free(SequenceRecord& r);
    bool Current(uint32_t index, uint64_t ticket, WaitKind kind) const;
    void Resume(uint32_t index);
    void RunHeap(std::vector<TimerEntry>& heap, double now, double prev, bool game);
    void RunList(std::vector<ListEntry>& list, WaitKind kind);
    void PushTimer(std::vector<TimerEntry>& heap, const TimerEntry& e);

    std::deque<SequenceRecord> records_;  // stable addresses: promises point at their record
    std::vector<uint32_t> free_;
    std::vector<TimerEntry> gameTimers_, realTimers_, deferred_;
    std::vector<ListEntry> nextFrame_, endOfFrame_, physics_, until_, scratch_;
    uint64_t nextTicket_ = 1;
    uint64_t nextOrder_ = 1;
    uint64_t frame_ = 0;
    double gameNow_ = 0, realNow_ = 0, prevGame_ = 0, prevReal_ = 0, frameGame_ = 0, frameReal_ = 0;
    size_t live_ = 0;
};

}  // namespace eggspin
