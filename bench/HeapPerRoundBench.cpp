// Heap the game keeps as a long session goes on: a bot plays rounds, and what is in use
// after many more rounds, less what was in use after the first ones, is what each round
// left behind (a lookup cache that kept every flying copy once grew it 7.7 KB a round).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "app/Bot.h"
#include "app/GameSession.h"
#include "app/InMemoryServices.h"

namespace eggspin {
namespace {

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

void BM_HeapKeptPerRound(benchmark::State& state) {
    const int warmUp = 50;
    const int measured = static_cast<int>(state.range(0));
    for (auto _ : state) {
        InMemoryServices services;
        services.log.KeepNewest(100);  // the log's own lines are no part of the game's heap
        GameSession session(services.Options(11));
        BotOptions options;
        options.rounds = warmUp + measured;
        Bot bot(session, options, &services.ads);
        const auto playTo = [&](int rounds) {
            while (bot.RoundsDone() < rounds && !bot.Stuck()) {
                bot.Act();
                session.Step(1.0 / 60);
            }
        };
        playTo(warmUp);
        const double before = HeapInUse();
        playTo(warmUp + measured);
        if (bot.RoundsDone() < warmUp + measured) {
            state.SkipWithError("the bot got stuck");
            return;
        }
        state.counters["heap_kept_bytes_per_round"] = (HeapInUse() - before) / measured;
        state.counters["heap_in_use_kb"] = HeapInUse() / 1024;
    }
}
BENCHMARK(BM_HeapKeptPerRound)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eggspin
