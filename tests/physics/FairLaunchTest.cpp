// Whatever the disk showed when START was pressed, and wherever a ball was
// launched, the number it lands on is a fair draw: checked on the landings the
// bot's CSV records over thousands of physical launches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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
        const int fields = std::sscanf(line.c_str(), "%d,%d,%d,%31[a-z],%d,%lf,%d,%d", &l.round, &l.ball, &l.number,
                                       game, &l.launchPoint, &l.angle, &l.direction, &l.putBack);
        EXPECT_EQ(fields, 8) << line;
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

// Enough rounds for at least 2,000 physical launches (fewer under the sanitizers, which
// only look for memory faults: there the counts are too small for the independence tests).
constexpr int kRounds = test::kSanitized ? 40 : 260;

TEST(FairLaunch, TheNumberIsUniformAndOwesNothingToTheStartAngleOrTheLaunchPoint) {
    BotOptions bot;
    bot.seed = 11;
    bot.rounds = kRounds;
    const std::vector<Landing> rows = playPhysical(bot);
    ASSERT_GE(rows.size(), 8u * kRounds);

    std::vector<int> numbers, sectors, points, launches, placesAtStart;
    for (const Landing& l : rows) {
        ASSERT_TRUE(l.number >= 1 && l.number <= 25) << l.number;
        EXPECT_TRUE(l.game == "normal" || l.game == "eggchance" || l.game == "bingochance" || l.game == "jackpot" ||
                    l.game == "levelup")
            << l.game;
        EXPECT_TRUE(l.launchPoint >= 0 && l.launchPoint < 4) << l.launchPoint;
        EXPECT_TRUE(l.angle >= 0 && l.angle < 360) << l.angle;
        EXPECT_TRUE(l.direction == 1 || l.direction == -1) << l.direction;
        EXPECT_TRUE(l.putBack == 0 || l.putBack == 1);
        numbers.push_back(l.number);
        sectors.push_back(static_cast<int>(l.angle / 45));
        points.push_back(l.launchPoint);
        if (l.game != "normal") continue;
        // Where the landed panel stood on the table at START, in panel widths: a START angle
        // that steered the number would crowd each launch's landings into a few places.
        launches.push_back(l.ball * 2 + (l.direction > 0 ? 1 : 0));
        placesAtStart.push_back(static_cast<int>(std::fmod((l.number - 1) * 14.4 + l.angle, 360.0) / 14.4) % 25);
    }
    const ChiSquare uniform = test::UniformOver25(numbers);
    print("numbers against uniform", uniform);
    EXPECT_GT(uniform.p, 0.001);
    if (test::kSanitized) return;
    const ChiSquare bySector = test::Independence(sectors, numbers);
    const ChiSquare byPoint = test::Independence(points, numbers);
    const ChiSquare byPlace = test::UniformWithinGroups(launches, placesAtStart);
    print("numbers against the START angle's sector", bySector);
    print("places at START of the landed panels, by launch and disk direction", byPlace);
    print("numbers against the launch point", byPoint);
    EXPECT_GT(bySector.p, 0.001) << "the START angle steers the number";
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
        numbers.push_back(l.number);
        balls.push_back(l.ball);
    }
    ASSERT_EQ(numbers.size(), 8u * kRounds);
    const ChiSquare uniform = test::UniformOver25(numbers);
    print("numbers of a player who times START", uniform);
    EXPECT_GT(uniform.p, 0.001);
    // The first ball is launched at a fixed time after START: the one a player would aim.
    std::vector<int> counts(26, 0);
    for (size_t i = 0; i < numbers.size(); ++i)
        if (balls[i] == 1) ++counts[static_cast<size_t>(numbers[i])];
    const double n = kRounds, p = 1.0 / 25;
    // Above mean + 4.05 sd: one chance in a thousand for any of the 25 numbers.
    const double bound = n * p + 4.05 * std::sqrt(n * p * (1 - p));
    for (int number = 1; number <= 25; ++number)
        EXPECT_LE(counts[number], bound) << "the first ball lands on " << number << " too often";
    if (test::kSanitized) return;
    const ChiSquare byBall = test::Independence(balls, numbers);
    print("numbers of a player who times START, against the ball", byBall);
    EXPECT_GT(byBall.p, 0.001);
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
