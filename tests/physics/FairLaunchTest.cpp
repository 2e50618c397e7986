// Whatever the disk showed when START was pressed, and wherever a ball was
// launched, the number it lands on is a fair draw: checked on the landings the
// bot's CSV records over thousands of physical launches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/BotRun.h"
#include "support/ChiSquare.h"
#include "support/Sanitizers.h"

namespace eggspin {
namespace {

using test::BotRun;
using test::ChiSquare;

struct Landing {
    int round = 0, ball = 0, number = 0;
    std::string game;
    int launchPoint = -1;
    double angle = -1;
    int direction = 0;
    int putBack = -1;
    int pocket = -1;
    unsigned held = 0;
};

std::vector<Landing> parse(const std::string& csv) {
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line + "\n", LandingRecorder::kHeader);
    std::vector<Landing> rows;
    while (std::getline(in, line)) {
        Landing l;
        char game[32] = {};
        const int fields = std::sscanf(line.c_str(), "%d,%d,%d,%31[a-z],%d,%lf,%d,%d,%d,%x", &l.round, &l.ball,
                                       &l.number, game, &l.launchPoint, &l.angle, &l.direction, &l.putBack, &l.pocket,
                                       &l.held);
        EXPECT_EQ(fields, 10) << line;
        l.game = game;
        rows.push_back(l);
    }
    return rows;
}

std::vector<Landing> playPhysical(BotOptions bot, std::string* text = nullptr) {
    std::ostringstream csv;
    BotRun run;
    run.physics = true;
    run.csv = &csv;
    const BotReport report = run.Play(bot);
    EXPECT_TRUE(report.stuck.empty()) << report.stuck;
    EXPECT_EQ(report.rounds, bot.rounds);
    if (text) *text = csv.str();
    return parse(csv.str());
}

void print(const char* what, const ChiSquare& c) {
    std::printf("%s: chi-square %.1f, %d degrees of freedom, p = %.4f\n", what, c.statistic, c.dof, c.p);
}

// The balls of a round share their START and keep out of each other's pockets, so pooling
// them would flatter the table: every test here takes one ball per round at a time (by
// launch index) and adds up the statistics.
ChiSquare SumOver(const std::map<int, ChiSquare>& parts) {
    ChiSquare sum;
    for (const auto& [key, c] : parts) {
        sum.statistic += c.statistic;
        sum.dof += c.dof;
    }
    sum.p = sum.dof > 0 ? test::ChiSquareP(sum.statistic, sum.dof) : 1.0;
    return sum;
}

// Enough rounds for at least 2,000 physical launches (fewer under the sanitizers, which
// only look for memory faults: there the counts are too small for the independence tests).
constexpr int kRounds = test::kSanitized ? 40 : 260;

TEST(FairLaunch, TheNumberIsUniformAndOwesNothingToTheStartAngleOrTheLaunchPoint) {
    BotOptions bot;
    bot.seed = 11;
    bot.rounds = kRounds;
    const std::vector<Landing> rows = playPhysical(bot);
    ASSERT_GE(rows.size(), 8u * kRounds);

    std::map<int, std::vector<int>> numbers, points;
    std::vector<int> balls, ballNumbers, launches, placesAtStart;
    for (const Landing& l : rows) {
        ASSERT_TRUE(l.number >= 1 && l.number <= 25) << l.number;
        EXPECT_TRUE(l.game == "normal" || l.game == "eggchance" || l.game == "bingochance" || l.game == "jackpot" ||
                    l.game == "levelup")
            << l.game;
        EXPECT_TRUE(l.launchPoint >= 0 && l.launchPoint < 4) << l.launchPoint;
        EXPECT_TRUE(l.angle >= 0 && l.angle < 360) << l.angle;
        EXPECT_TRUE(l.direction == 1 || l.direction == -1) << l.direction;
        EXPECT_TRUE(l.putBack == 0 || l.putBack == 1);
        if (l.game != "normal") continue;
        numbers[l.ball].push_back(l.number);
        points[l.ball].push_back(l.launchPoint);
        balls.push_back(l.ball);
        ballNumbers.push_back(l.number - 1);
        // Where the landed panel stood on the table at START, in panel widths: a START angle
        // that steered the number would crowd each launch's landings into a few places.
        launches.push_back(l.ball * 2 + (l.direction > 0 ? 1 : 0));
        placesAtStart.push_back(static_cast<int>(std::fmod((l.number - 1) * 14.4 + l.angle, 360.0) / 14.4) % 25);
    }
    const ChiSquare uniform = test::UniformWithinGroups(balls, ballNumbers);
    print("numbers against uniform, by ball", uniform);
    EXPECT_GT(uniform.p, 0.001);
    if (test::kSanitized) return;
    std::map<int, ChiSquare> byPointOfBall;
    for (const auto& [ball, n] : numbers) byPointOfBall[ball] = test::Independence(points[ball], n);
    const ChiSquare byPoint = SumOver(byPointOfBall);
    const ChiSquare byPlace = test::UniformWithinGroups(launches, placesAtStart);
    print("places at START of the landed panels, by ball and disk direction", byPlace);
    print("numbers against the launch point, by ball", byPoint);
    EXPECT_GT(byPlace.p, 0.001) << "the START angle steers the number";
    EXPECT_GT(byPoint.p, 0.001) << "the launch point steers the number";
}

TEST(FairLaunch, APlayerWhoAlwaysStartsAtTheSameAngleGetsNoNumberMoreOftenThanChanceAllows) {
    BotOptions bot;
    bot.seed = 5;
    bot.rounds = kRounds;
    bot.startAtRingAngle = 100;
    const std::vector<Landing> rows = playPhysical(bot);
    std::vector<int> numbers, balls;
    for (const Landing& l : rows) {
        if (l.game != "normal") continue;
        ASSERT_LT(std::fabs(l.angle - 100), 1.0) << "the player pressed START at " << l.angle;
        numbers.push_back(l.number - 1);
        balls.push_back(l.ball);
    }
    ASSERT_EQ(numbers.size(), 8u * kRounds);
    // Each ball on its own: a player who times START would aim one of them.
    const ChiSquare uniform = test::UniformWithinGroups(balls, numbers);
    print("numbers of a player who times START, by ball", uniform);
    EXPECT_GT(uniform.p, 0.001);
    // The first ball is launched at a fixed time after START: the one a player would aim.
    std::vector<int> counts(26, 0);
    for (size_t i = 0; i < numbers.size(); ++i)
        if (balls[i] == 1) ++counts[static_cast<size_t>(numbers[i] + 1)];
    const double n = kRounds, p = 1.0 / 25;
    // Above mean + 4.05 sd: one chance in a thousand for any of the 25 numbers.
    const double bound = n * p + 4.05 * std::sqrt(n * p * (1 - p));
    for (int number = 1; number <= 25; ++number)
        EXPECT_LE(counts[number], bound) << "the first ball lands on " << number << " too often";
}

TEST(FairLaunch, TheSameSeedWritesTheSameLandingsByteForByte) {
    for (bool physics : {true, false}) {
        std::string first, second, other;
        for (auto [seed, out] : {std::pair{3u, &first}, std::pair{3u, &second}, std::pair{4u, &other}}) {
            std::ostringstream csv;
            BotRun run;
            run.physics = physics;
            run.csv = &csv;
            BotOptions bot;
            bot.seed = seed;
            bot.rounds = 12;
            run.Play(bot);
            *out = csv.str();
        }
        EXPECT_EQ(first, second) << (physics ? "physical" : "scripted");
        EXPECT_NE(first, other);
        EXPECT_GE(parse(first).size(), 96u);
    }
}

}  // namespace
}  // namespace eggspin
