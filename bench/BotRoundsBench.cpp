// The balance simulator's pace: rounds a bot plays per CPU second, on the scripted
// landing source and on the physical table, for a short and a four times longer
// run. The cost per round must not grow with the run: the bot's records stay bounded.
#include <benchmark/benchmark.h>

#include "app/Bot.h"
#include "app/GameSession.h"
#include "app/InMemoryServices.h"

namespace eggspin {
namespace {

void BM_BotRounds(benchmark::State& state) {
    const bool physics = state.range(0) != 0;
    const auto rounds = static_cast<int>(state.range(1));
    int64_t played = 0;
    for (auto _ : state) {
        InMemoryServices services;
        services.log.KeepNewest(1000);
        SessionOptions options = services.Options(7);
        options.scriptedLandings = !physics;
        GameSession session(options);
        BotOptions bot;
        bot.rounds = rounds;
        bot.seed = 7;
        Bot player(session, bot, &services.ads);
        while (!player.Done() && !player.Stuck()) {
            player.Act();
            session.Step(1.0 / 60);
        }
        if (player.Stuck()) {
            state.SkipWithError("the bot got stuck");
            return;
        }
        played += player.RoundsDone();
    }
    state.counters["rounds_per_cpu_s"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    state.counters["cpu_s_per_round"] =
        benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(physics ? "physics" : "scripted");
}
BENCHMARK(BM_BotRounds)
    ->ArgNames({"physics", "rounds"})
    ->Args({0, 250})
    ->Args({0, 1000})
    ->Args({1, 100})
    ->Args({1, 400})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace eggspin
