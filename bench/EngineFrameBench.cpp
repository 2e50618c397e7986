// One frame of a busy world: 2,000 objects, 300 running tweens and 1,000
// waiting sequences. Reports heap allocations per frame once warmed up.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace eggspin {
namespace {

// Loop never returns: it wakes once per period and goes straight back to waiting, so each sequence
// started on it lasts as long as the world keeps it.
struct Waiter : Component {
    Sequence Loop(float period) {
        for (;;) co_await Wait(period);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    World world;
    SceneObject* root = world.CreateObject("root");
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 2000; ++i) {
        // The first 100 objects hang from the root and the rest are spread under those, so object
        // 250 goes under object 50. The index is only read once i reaches 100, when those entries
        // exist.
        SceneObject* o = world.CreateObject("o" + std::to_string(i), i < 100 ? root : objects[i % 100]);
        o->AddComponent<Sprite>();
        objects.push_back(o);
    }
    for (int i = 0; i < 300; ++i) {
        Tween* t = AddTween(*objects[i], TweenKind::Position, 1.0f);
        t->style = TweenStyle::PingPong;
        t->to = {100, 50, 0};
        t->PlayForward();
    }
    auto* waiter = root->AddComponent<Waiter>();
    world.AwakePending();
    world.Step(1.0 / 60);
    // Periods run from 0.5 to about 1.5 seconds in millisecond steps, which spreads the wake-ups
    // over many frames. The 120 warm-up frames last two seconds, longer than the longest wait.
    for (int i = 0; i < 1000; ++i) waiter->StartSequence(waiter->Loop(0.5f + 0.001f * static_cast<float>(i)));
    for (int i = 0; i < 120; ++i) world.Step(1.0 / 60);  // warm the queues

    const std::size_t before = bench::AllocationCount();
    size_t frames = 0;
    for (auto _ : state) {
        world.Step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace eggspin
