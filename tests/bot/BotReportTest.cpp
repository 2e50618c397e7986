/*
 * Checks the figures a bot run reports, the stakes its strategies choose and the merging of
 * parallel jobs. Rounds feed the ratio statistics and the thinned series; a job's report is
 * written out as text, read back and merged with the others in job order. The last test runs the
 * whole command and compares the files it writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/BotReport.h"
#include "app/BotStrategy.h"

namespace eggspin {
namespace {

TEST(BotReport, TheRatioIntervalFollowsTheSpreadOfTheRounds) {
    // Stakes of 10, 20 and 30 return 5, 10 and 15. Each return lies exactly on the ratio, so
    // varying stakes alone must not widen the interval.
    RatioStats same;  // every round returns exactly half its stake: no doubt at all
    for (int i = 0; i < 50; ++i) same.Add(5.0 * (i % 3 + 1), 10.0 * (i % 3 + 1));
    EXPECT_DOUBLE_EQ(same.Ratio(), 0.5);
    EXPECT_NEAR(same.HalfWidth95(), 0, 1e-9);

    RatioStats coin;  // stake 10; pays 20 or nothing, alternately: RTP 1, sd of x - y = 10
    for (int i = 0; i < 100; ++i) coin.Add(i % 2 ? 20 : 0, 10);
    EXPECT_DOUBLE_EQ(coin.Ratio(), 1.0);
    // The 100 squared deviations of 100 each, divided by 99, give a variance of 101.01. Its
    // standard error over 100 rounds is 1.005, and 1.96 times that over the mean stake of 10 is
    // about 0.197.
    EXPECT_NEAR(coin.HalfWidth95(), 1.96 * std::sqrt(100.0 * 100 / 99 / 100) / 10, 1e-9);

    RatioStats one;
    one.Add(3, 10);
    EXPECT_EQ(one.HalfWidth95(), 0) << "one round gives no interval";
}

TEST(BotReport, ALongSeriesIsThinnedEvenlyAndStaysBounded) {
    BoundedSeries s;
    for (int round = 1; round <= 10000; ++round) s.Add(round, round * 2);
    const auto& samples = s.Samples();
    ASSERT_LE(samples.size(), BoundedSeries::kCapacity);
    EXPECT_GE(samples.size(), BoundedSeries::kCapacity / 2);
    EXPECT_EQ(samples.front().first, 1);
    // The step depends on how often the series was thinned, so it is taken from the first pair and
    // required of the rest. Round 1 must survive the thinning.
    const int step = samples[1].first - samples[0].first;
    for (size_t i = 1; i < samples.size(); ++i) EXPECT_EQ(samples[i].first - samples[i - 1].first, step);
    EXPECT_EQ(samples.back().second, samples.back().first * 2);
}

TEST(BotReport, AJobsReportSurvivesTheLineFormatAndMergesBySumming) {
    BotReport a;
    a.seed = 7;
    a.rounds = 10;
    a.roundsAsked = 10;
    a.commit = "abc";
    a.strategy = "max";
    // Free text with commas, a semicolon, a colon and quotes: it must neither split a field of the
    // line format nor break the JSON.
    a.stuck = "screen diamond, give-up notice open; state: \"coins\" 0";
    a.staked["sugoroku"] = 100;
    a.returned["sugoroku"] = 37;
    a.totalStaked = 100;
    a.eggsBySource["levelup"]["egg_white"] = 2;
    // 0.1 and 0.3 have no exact binary form, so digits lost in the text could show up in the copy.
    a.perRound["sugoroku"].Add(0.1, 0.3);
    a.coinsOverTime.Add(1, 990);
    a.AddViolation("after round 3: coins -1");
    a.firstBrokeRound = 4;
    const BotReport copy = BotReport::Deserialize(a.Serialize());
    EXPECT_EQ(copy.Json(), a.Json());

    BotReport b = copy;
    // The two reports differ only in this round. The merge keeps the 4 of the first job, not the
    // smaller 2, while sums double: the ratio stays 74 / 200 = 0.37.
    b.firstBrokeRound = 2;
    BotReport merged = copy;
    merged.Merge(b);
    EXPECT_EQ(merged.rounds, 20);
    EXPECT_EQ(merged.jobs, 2);
    EXPECT_EQ(merged.staked["sugoroku"], 200);
    EXPECT_EQ(merged.eggsBySource["levelup"]["egg_white"], 4);
    EXPECT_EQ(merged.perRound["sugoroku"].n, 2);
    EXPECT_EQ(merged.violationCount, 2);
    EXPECT_EQ(merged.firstBrokeRound, 4) << "the first job's, as job order decides";
    EXPECT_DOUBLE_EQ(merged.Rtp("sugoroku"), 0.37);
}

TEST(BotStrategy, StakesFollowTheStrategyWithinTheCoins) {
    struct Case {
        const char* name;
        int32_t coins;
        int round;
        std::array<int32_t, 4> stakes;
    };
    // Stakes come in tens. min-one-game picks game round % 4, so round 7 stakes on the fourth.
    // even-split shares out whole tens, and 25 coins reach just two games. max fills the games in
    // order up to 100 each, so 250 coins leave 50 for the third; 9 coins buy no stake at all.
    const Case cases[] = {
        {"min-one-game", 1000, 5, {0, 10, 0, 0}},  // round 5: the second game
        {"min-one-game", 1000, 7, {0, 0, 0, 10}}, {"even-split", 1000, 0, {50, 50, 50, 50}},
        {"even-split", 85, 0, {20, 20, 20, 20}},  // what 80 coins share out
        {"even-split", 25, 0, {10, 10, 0, 0}},    {"max", 1000, 0, {100, 100, 100, 100}},
        {"max", 250, 0, {100, 100, 50, 0}},       {"max", 9, 0, {0, 0, 0, 0}},
    };
    Pcg32Random random(3);
    for (const Case& c : cases) {
        ASSERT_TRUE(BotStrategy::Known(c.name));
        EXPECT_EQ(BotStrategy::Named(c.name).Stakes(c.coins, c.round, 10, random), c.stakes)
            << c.name << " with " << c.coins << " coins";
    }
    for (int i = 0; i < 200; ++i) {
        const auto s = BotStrategy::Named("mixed").Stakes(35, i, 10, random);
        // 35 coins hold three whole tens, so 30 is the most that can be staked.
        EXPECT_LE(s[0] + s[1] + s[2] + s[3], 30);
        EXPECT_GT(s[0] + s[1] + s[2] + s[3], 0) << "the mixed bot always stakes something";
    }
    EXPECT_FALSE(BotStrategy::Known("all-in"));
    EXPECT_EQ(BotStrategy::Named("").Name(), "mixed");
}

// The simulator's own command: the same seed and job count merge into the same report,
// with every job's rounds counted once and the landings in one file.
TEST(BotJobs, TheMergedReportIsTheSameForTheSameSeedAndJobCount) {
    const std::string dir = testing::TempDir();
    // Runs the command with the given job count and returns the texts of the report and the
    // landings file. The names differ per run, so no run reads the files of another.
    auto run = [&](const std::string& name, const char* jobs) {
        const std::string report = dir + name + ".json", csv = dir + name + ".csv";
        EXPECT_EQ(RunApp({"--headless", "--bot", "--landings", "scripted", "--rounds", "13", "--seed", "5", "--jobs",
                          jobs, "--strategy", "even-split", "--report", report, "--landings-csv", csv}),
                  0);
        std::ifstream r(report), l(csv);
        std::stringstream rs, ls;
        rs << r.rdbuf();
        ls << l.rdbuf();
        return std::pair{rs.str(), ls.str()};
    };
    // 13 rounds do not divide evenly among 3 jobs, so a remainder that was lost or played twice
    // would show in the round count.
    const auto first = run("jobs-a", "3"), second = run("jobs-b", "3"), single = run("jobs-c", "1");
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_NE(first.first, single.first);
    EXPECT_NE(first.first.find("\"rounds\": 13,"), std::string::npos);
    EXPECT_NE(first.first.find("\"jobs\": 3,"), std::string::npos);
    EXPECT_NE(first.first.find("\"strategy\": \"even-split\""), std::string::npos);
    // One header, then rounds 1..13 across the jobs.
    std::istringstream lines(first.second);
    std::string line;
    // Each job starts a file of its own, so merging must drop the later headers and number the
    // rounds on. std::stoi stops at the first comma and so reads the round from the start of a
    // row.
    int headers = 0, lastRound = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("round,", 0) == 0)
            ++headers;
        else
            lastRound = std::max(lastRound, std::stoi(line));
    }
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(lastRound, 13);
}

}  // namespace
}  // namespace eggspin
