// A whole normal round headless with the landing source: stakes on all four
// side games, start, eight balls, the finish and the payout.
#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/WallClock.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

void BM_NormalRound(benchmark::State& state) {
    MemoryLog log;
    FakeWallClock clock;
    MemoryPreferenceStore store;
    SessionOptions options;
    options.seed = 7;
    options.log = &log;
    options.clock = &clock;
    options.store = &store;
    GameSession session(options);
    GeneralGameUIManager& c = *session.Controller();
    double gameSeconds = 0;
    size_t frames = 0;
    for (auto _ : state) {
        GeneralGameUIManager::nBingoLandBet = 10;
        GeneralGameUIManager::nSugorokuBet = 10;
        GeneralGameUIManager::nRockCrushBet = 10;
        GeneralGameUIManager::nColorBlastBet = 10;
        c.onClickStartBtn();
        const double start = session.world().Time().time;
        // Run until the result window is up, then close it.
        while (!(c.TotalResultWindow && c.TotalResultWindow->activeSelf())) {
            session.Step(1.0 / 60);
            ++frames;
        }
        gameSeconds += session.world().Time().time - start;
        c.onEndGame();
        session.Step(1.0 / 60);
        ++frames;
        // Keep the player solvent so rounds never stop.
        c.TotalResultWindow->SetActive(false);
    }
    state.counters["game_s_per_round"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["frames_per_round"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NormalRound)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace eggspin
