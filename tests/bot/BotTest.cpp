#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <tuple>

#include "core/MainGameManager.h"
#include "support/BotRun.h"
#include "support/Sanitizers.h"

namespace eggspin {
namespace {

using test::BotRun;

BotReport play(uint64_t seed, int rounds, bool physics = false) {
    BotOptions bot;
    bot.rounds = rounds;
    bot.seed = seed;
    BotRun run;
    run.physics = physics;
    const BotReport report = run.Play(bot);
    EXPECT_EQ(report.rounds, rounds) << report.stuck;
    return report;
}

std::string brokenInvariants(const BotReport& r) {
    std::string broken;
    for (const auto& v : r.violations) broken += "\n  " + v;
    return broken;
}

TEST(Bot, TheSameSeedGivesTheSameReport) {
    const BotReport a = play(21, 12), b = play(21, 12), c = play(22, 12);
    EXPECT_EQ(a.Json(), b.Json());
    EXPECT_NE(a.Json(), c.Json());
    for (const char* key :
         {"\"seed\"", "\"rounds\"", "\"profile\"", "\"entered\"", "\"rtp\"", "\"rtp_ci95\"", "\"build\"",
          "\"landing_source\"", "\"rounds_asked\"", "\"ads\"", "\"broke\"", "\"chance_games\"", "\"eggs_by_source\""})
        EXPECT_NE(a.Json().find(key), std::string::npos) << key;
}

// Long runs on both landing sources, every invariant checked after each round: coins and
// diamonds in range, egg slots valid, the scene back to its size, no sequence left over.
// The seeds are those of the README's example and the ones that once got the bot stuck
// (a diamond game it could not pay to continue). The sanitizers keep fewer rounds.
class BotSoak : public testing::TestWithParam<std::tuple<uint64_t, bool>> {};

TEST_P(BotSoak, FinishesEveryRoundAndKeepsEveryInvariant) {
    const auto [seed, physics] = GetParam();
    const int rounds = test::kSanitized ? 60 : 1000;
    const BotReport r = play(seed, rounds, physics);
    EXPECT_TRUE(r.stuck.empty()) << r.stuck;
    EXPECT_EQ(r.violationCount, 0) << brokenInvariants(r);
    EXPECT_GT(r.entered.at("levelup"), 0);
    // The records stay bounded however long the run, and still span it.
    const auto& coins = r.coinsOverTime.Samples();
    EXPECT_LE(coins.size(), BoundedSeries::kCapacity);
    ASSERT_FALSE(coins.empty());
    EXPECT_EQ(coins.front().first, 1);
    EXPECT_GT(coins.back().first, rounds * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(SeedsAndSources, BotSoak, testing::Combine(testing::Values(1u, 2u, 3u, 7u), testing::Bool()),
                         [](const auto& param) {
                             return "Seed" + std::to_string(std::get<0>(param.param)) +
                                    (std::get<1>(param.param) ? "Physics" : "Scripted");
                         });

// Broke, no diamonds and no video ever loads: nothing can happen, and the watchdog says
// where the bot stands instead of leaving it spinning.
TEST(Bot, TheWatchdogNamesTheScreenAndStateItIsStuckIn) {
    InMemoryServices services;
    GameSession session(services.Options(9));
    MainGameManager& p = *MainGameManager::Instance();
    p.nPlayerCoin = 0;
    p.nPlayerDiamond = 0;
    BotOptions options;
    options.rounds = 5;
    options.seed = 9;
    options.videoFills = 0;
    options.freeCoins = 0;
    options.watchdogSeconds = 60;
    Bot bot(session, options, &services.ads);
    for (int frame = 0; frame < 60 * 200 && !bot.Stuck(); ++frame) {
        bot.Act();
        session.Step(1.0 / 60);
    }
    ASSERT_TRUE(bot.Stuck()) << bot.RoundsDone() << " " << bot.Screen();
    const std::string stuck = bot.Report().stuck;
    for (const char* part : {"after 0 rounds", "screen normal", "coin offer open", "coins 0", "diamonds 0",
                             "round not running", "videos asked"})
        EXPECT_NE(stuck.find(part), std::string::npos) << part << " in: " << stuck;
    EXPECT_EQ(bot.RoundsDone(), 0);
}

// Broke with no diamonds while most video loads fail: the bot waits out the retries, watches
// the video that loads, and plays on.
TEST(Bot, ABrokePlayerWaitsForTheVideoAndPlaysOn) {
    InMemoryServices services;
    GameSession session(services.Options(4));
    MainGameManager::Instance()->nPlayerCoin = 0;
    MainGameManager::Instance()->nPlayerDiamond = 0;
    BotOptions options;
    options.rounds = 3;
    options.seed = 4;
    options.videoFills = 0.2;  // most loads fail: the bot waits through the retries
    options.freeCoins = 0;
    Bot bot(session, options, &services.ads);
    for (int frame = 0; frame < 60 * 3000 && !bot.Done() && !bot.Stuck(); ++frame) {
        bot.Act();
        session.Step(1.0 / 60);
    }
    EXPECT_TRUE(bot.Done()) << bot.Report().stuck;
    EXPECT_EQ(bot.Report().firstBrokeRound, 0);
    EXPECT_GE(bot.Report().brokeRounds, 1);
    EXPECT_GE(bot.Report().videosWatched, 1);
}

// Scripted draws fall like the table's: a pocket with a parked ball mostly stays free of
// later balls, so a round's eight numbers are nearly all different; independent draws are
// there for tests that want them.
TEST(Bot, ScriptedRoundsDrawAlmostWithoutReplacementUnlessAskedNotTo) {
    auto distinctPerRound = [](ScriptedLandings::Draws draws) {
        std::ostringstream csv;
        BotRun run;
        run.csv = &csv;
        run.draws = draws;
        BotOptions bot;
        bot.seed = 8;
        bot.rounds = 200;
        run.Play(bot);
        std::istringstream in(csv.str());
        std::string line;
        std::getline(in, line);
        std::map<int, std::set<int>> rounds;
        std::map<int, int> balls;
        while (std::getline(in, line)) {
            int round = 0, ball = 0, number = 0;
            char game[16] = {};
            if (std::sscanf(line.c_str(), "%d,%d,%d,%15[a-z]", &round, &ball, &number, game) != 4) continue;
            if (std::string(game) != "normal") continue;
            rounds[round].insert(number);
            ++balls[round];
        }
        double distinct = 0;
        for (const auto& [round, numbers] : rounds) {
            EXPECT_EQ(balls[round], 8);
            distinct += static_cast<double>(numbers.size());
        }
        return distinct / static_cast<double>(rounds.size());
    };
    const double likeTheTable = distinctPerRound(ScriptedLandings::Draws::LikeTheTable);
    const double independent = distinctPerRound(ScriptedLandings::Draws::Independent);
    // The physical table: 7.6; independent draws: 25 (1 - (24/25)^8) = 6.97 (sd of a mean of 200 rounds: 0.06).
    EXPECT_NEAR(likeTheTable, 7.6, 0.2);
    EXPECT_NEAR(independent, 6.97, 0.2);
}

}  // namespace
}  // namespace eggspin
