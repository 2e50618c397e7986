// The physical table: one physics step with eight balls parked on the turning
// disk, and a whole normal round played on it (stakes on all four side games,
// start, eight balls rolling down the bowl, the finish and the payout).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AllocationCounter.h"
#include "app/GameSession.h"
#include "core/MainGameManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/WallClock.h"
#include "platform/bullet/BulletTable.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

struct TableSession {
    MemoryLog log;
    FakeWallClock clock;
    MemoryPreferenceStore store;
    std::unique_ptr<GameSession> session;

    TableSession() {
        SessionOptions options;
        options.seed = 7;
        options.log = &log;
        options.clock = &clock;
        options.store = &store;
        options.scriptedLandings = false;
        session = std::make_unique<GameSession>(options);
    }
    GeneralGameUIManager& controller() { return *session->Controller(); }
    World& world() { return session->world(); }
    BulletTable& physics() { return *dynamic_cast<BulletTable*>(world().Physics()); }
};

// Times the physics steps of a world, to tell them from the rest of the frame work.
class TimedPhysics final : public IPhysics {
public:
    explicit TimedPhysics(IPhysics& inner) : inner_(inner) {}
    void Step(World& world, float dt) override {
        const auto start = std::chrono::steady_clock::now();
        inner_.Step(world, dt);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void OnBodyDestroyed(SceneObject& object) override { inner_.OnBodyDestroyed(object); }
    double seconds = 0;

private:
    IPhysics& inner_;
};

void BM_PhysicsStepEightParkedBalls(benchmark::State& state) {
    TableSession t;
    GeneralGameUIManager& c = t.controller();
    // Balls stay parked where they land, as in a normal round.
    MainGameManager::Instance()->CurrentGameID = Global::GEME_SUB_DIAMOND;
    for (int i = 0; i < 8; ++i) c.StartSequence(c.ShootBall(0.7f * static_cast<float>(i), i + 1), "ShootBall");
    t.world().RunUntil([&c] { return c.round.nCurrentBallIndex >= 8; }, 120, 50);
    if (c.round.nCurrentBallIndex < 8) {
        state.SkipWithError("the balls did not land");
        return;
    }
    SceneObject* disk = c.RouletteNumberPanel->parent();
    for (int i = 0; i < 50; ++i) t.world().Step(World::kFixedDeltaTime);  // warm up
    BulletTable& physics = t.physics();
    const size_t news = bench::AllocationCount();
    const size_t blocks = BulletTable::PhysicsAllocations();
    size_t steps = 0;
    for (auto _ : state) {
        // The disk turns as it does in play, carrying the parked balls.
        disk->localEulerAngles.y += 0.6f;
        physics.Step(t.world(), World::kFixedDeltaTime);
        ++steps;
    }
    const auto perStep = [&](size_t n) { return static_cast<double>(n) / static_cast<double>(steps); };
    state.counters["allocs_per_step"] = perStep(bench::AllocationCount() - news);
    state.counters["physics_allocs_per_step"] = perStep(BulletTable::PhysicsAllocations() - blocks);
    state.counters["bodies"] = static_cast<double>(physics.BodyCount());
}
BENCHMARK(BM_PhysicsStepEightParkedBalls)->Unit(benchmark::kMicrosecond);

void BM_NormalRoundOnTheTable(benchmark::State& state) {
    TableSession t;
    GeneralGameUIManager& c = t.controller();
    TimedPhysics timed(t.physics());
    t.world().SetPhysics(&timed);
    double gameSeconds = 0;
    size_t steps = 0;
    for (auto _ : state) {
        // Only normal rounds: no level-up game, no egg chance in between.
        MainGameManager& p = *MainGameManager::Instance();
        p.nTotalBet = 0;
        p.nPlayerGetEggs.fill(Global::EGG_NONE);
        p.nPlayerCoin = 1000;
        c.round.nBingoLandBet = 10;
        c.round.nSugorokuBet = 10;
        c.round.nRockCrushBet = 10;
        c.round.nColorBlastBet = 10;
        c.onClickStartBtn();
        const double start = t.world().Time().time;
        const uint64_t firstStep = t.world().Time().physicsSteps;
        for (int guard = 0; !(c.TotalResultWindow && c.TotalResultWindow->activeSelf()); ++guard) {
            if (guard > 60 * 600) {
                state.SkipWithError("the round never reached its result");
                return;
            }
            t.session->Step(1.0 / 60);
        }
        gameSeconds += t.world().Time().time - start;
        steps += t.world().Time().physicsSteps - firstStep;
        c.onEndGame();
        t.session->Step(1.0 / 60);
        c.TotalResultWindow->SetActive(false);
    }
    const auto perRound = [&](double v) { return v / static_cast<double>(state.iterations()); };
    state.counters["game_s_per_round"] = perRound(gameSeconds);
    state.counters["steps_per_round"] = perRound(static_cast<double>(steps));
    state.counters["physics_ms_per_round"] = perRound(timed.seconds * 1000);
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NormalRoundOnTheTable)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace eggspin
