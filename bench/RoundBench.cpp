// A whole normal round headless with the landing source: stakes on all four
// side games, start, eight balls, the finish and the payout.
#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "app/InMemoryServices.h"
#include "core/MainGameManager.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

void BM_NormalRound(benchmark::State& state) {
    InMemoryServices services;
    SessionOptions options = services.Options(7);
    options.adNetwork = nullptr;  // the session's own simulated network, as a player's game has
    GameSession session(options);
    GeneralGameUIManager& c = *session.Controller();
    double gameSeconds = 0;
    size_t frames = 0;
    for (auto _ : state) {
        // Every round a plain one: no level-up or egg chance in between, never broke.
        MainGameManager& p = *MainGameManager::Instance();
        p.nTotalBet = 0;
        p.nPlayerCoin = 100000;
        p.nPlayerGetEggs.fill(Global::EGG_NONE);
        c.round.nBingoLandBet = 10;
        c.round.nSugorokuBet = 10;
        c.round.nRockCrushBet = 10;
        c.round.nColorBlastBet = 10;
        c.onClickStartBtn();
        const double start = session.world().Time().time;
        // Run until the result window is up, then close it.
        for (int guard = 0; !(c.TotalResultWindow && c.TotalResultWindow->activeSelf()); ++guard) {
            if (guard > 60 * 600) {
                state.SkipWithError("the round never reached its result");
                return;
            }
            session.Step(1.0 / 60);
            ++frames;
        }
        gameSeconds += session.world().Time().time - start;
        c.onEndGame();
        session.Step(1.0 / 60);
        ++frames;
    }
    state.counters["game_s_per_round"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["frames_per_round"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NormalRound)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace eggspin
