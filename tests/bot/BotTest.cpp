#include <gtest/gtest.h>

#include "app/Bot.h"
#include "app/GameSession.h"
#include "app/InMemoryServices.h"

namespace eggspin {
namespace {

// A bot run on a fresh headless game: the report, and the session for a look afterwards.
BotReport play(uint64_t seed, int rounds, bool physics = false) {
    InMemoryServices services;
    SessionOptions options = services.Options(seed);
    options.scriptedLandings = !physics;
    GameSession session(options);
    BotOptions bot;
    bot.rounds = rounds;
    bot.seed = seed;
    Bot player(session, bot, &services.ads);
    for (double t = 0; !player.Done() && t < 700.0 * (rounds + 1); t += 1.0 / 60) {
        player.Act();
        session.Step(1.0 / 60);
    }
    EXPECT_TRUE(player.Done()) << "the bot got stuck after " << player.RoundsDone() << " rounds";
    return player.Report();
}

TEST(Bot, TheSameSeedGivesTheSameReport) {
    const BotReport a = play(21, 12), b = play(21, 12), c = play(22, 12);
    EXPECT_EQ(a.Json(), b.Json());
    EXPECT_NE(a.Json(), c.Json());
    for (const char* key : {"\"seed\"", "\"rounds\"", "\"profile\"", "\"entered\"", "\"rtp\""})
        EXPECT_NE(a.Json().find(key), std::string::npos) << key;
}

// Hundreds of rounds with every invariant checked after each: coins and diamonds in range,
// egg slots valid, the scene back to its size, no sequence left over from a round.
TEST(Bot, SoakKeepsEveryInvariant) {
    const BotReport r = play(7, 300);
    EXPECT_EQ(r.rounds, 300);
    std::string broken;
    for (const auto& v : r.violations) broken += "\n  " + v;
    EXPECT_TRUE(r.violations.empty()) << broken;
    EXPECT_GT(r.entered.at("levelup"), 0);
}

}  // namespace
}  // namespace eggspin
