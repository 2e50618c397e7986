// The lab's fairness tests on landings files: a fair table passes them all, and each kind
// of tell a player could use fails the test made for it.
#include "app/Fairness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "RunProgram.h"
#include "app/LandingRecorder.h"
#include "platform/Random.h"
#include "table/PocketDraw.h"

namespace eggspin {
namespace {

// Rounds of eight balls drawn as the launcher draws them; `tell` may then change a number.
using Tell = std::function<int(const LandingRow& row, int previous, IRandom& random)>;

std::vector<LandingRow> rounds(int count, const Tell& tell = {}) {
    Pcg32Random random(99);
    std::vector<LandingRow> rows;
    for (int round = 1; round <= count; ++round) {
        std::array<bool, 26> occupied{};
        const double angle = 60.0 * random.Range(0, 5) + random.RangeF(0, 59.9f);
        const int direction = round % 2 ? 1 : -1;
        int previous = 0;
        for (int ball = 1; ball <= 8; ++ball) {
            LandingRow r{round, ball, PocketDraw::Draw(random, occupied), "normal", random.Range(0, 3), angle,
                         direction, 0};
            if (tell) r.number = tell(r, previous, random);
            occupied[size_t(r.number)] = true;
            previous = r.number;
            rows.push_back(r);
        }
    }
    return rows;
}

std::string failures(const FairnessReport& report) {
    std::string names;
    for (const FairnessTest& t : report.tests)
        if (!t.Passed()) names += t.name + "; ";
    for (const HitRate& h : report.predictors)
        if (!h.Passed()) names += h.name + "; ";
    return names;
}

TEST(Fairness, AFairTablePassesEveryTest) {
    const FairnessReport report = TestFairness(rounds(3000));
    EXPECT_TRUE(report.Passed()) << failures(report) << "\n" << report.Text();
    EXPECT_EQ(report.rounds, 3000u);
    EXPECT_GE(report.tests.size(), 13u);
    ASSERT_EQ(report.predictors.size(), 4u);
    for (const HitRate& h : report.predictors) EXPECT_GT(h.tries, 10000u) << h.name;
}

TEST(Fairness, EachTellFailsTheTestThatLooksForIt) {
    const struct {
        const char* what;
        Tell tell;
        const char* failing;
    } cases[] = {
        {"the next ball lands behind the previous one",
         [](const LandingRow& r, int previous, IRandom& random) {
             return previous && r.direction > 0 && random.Range(0, 99) < 6 ? (previous + 23) % 25 + 1 : r.number;
         },
         "serial: next minus previous"},
        {"the START angle steers the first ball",
         [](const LandingRow& r, int, IRandom& random) {
             return r.ball == 1 && random.Range(0, 99) < 15 ? static_cast<int>(r.diskAngle / 45) * 3 + 1 : r.number;
         },
         "independence from the START sector"},
        {"the first ball favours 7",
         [](const LandingRow& r, int, IRandom& random) { return r.ball == 1 && random.Range(0, 99) < 4 ? 7 : r.number; },
         "uniformity, ball 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FairnessReport report = TestFairness(rounds(3000, c.tell));
        EXPECT_FALSE(report.Passed());
        EXPECT_NE(failures(report).find(c.failing), std::string::npos) << failures(report);
    }
}

TEST(Fairness, AnAngleRoundedUpToAWholeTurnReadsAsNone) {
    std::istringstream in(std::string(LandingRecorder::kHeader) + "1,1,5,normal,0,360.000,1,0\n1,2,6,normal,0,360.5,1,0\n");
    std::vector<std::string> errors;
    const std::vector<LandingRow> rows = ReadLandings(in, errors);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].diskAngle, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 3"), std::string::npos) << errors[0];
}

TEST(Fairness, TheCommandReadsAFileAndSaysWhetherItIsFair) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("eggspin_fair_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const std::vector<LandingRow>& rows) {
        std::ofstream out(dir / name);
        out << LandingRecorder::kHeader;
        for (const LandingRow& r : rows)
            out << r.round << ',' << r.ball << ',' << r.number << ',' << r.game << ',' << r.launchPoint << ','
                << r.diskAngle << ',' << r.direction << ',' << r.putBack << '\n';
        if (std::string(name) == "broken.csv") out << "1,2,three,normal,0,0,1,0\n";
    };
    write("fair.csv", rounds(3000));
    write("broken.csv", rounds(3000, [](const LandingRow& r, int, IRandom&) { return r.ball == 1 ? 7 : r.number; }));
    const std::string program = EGGSPIN_BINARY_DIR "/eggspin";
    const auto fair = test::RunProgram({program, "--fairness", (dir / "fair.csv").string()}, {}, std::chrono::seconds(60));
    EXPECT_EQ(fair.exitCode, 0) << fair.out << fair.err;
    EXPECT_NE(fair.out.find("\nfair: 0 of "), std::string::npos) << fair.out;
    const auto biased =
        test::RunProgram({program, "--fairness", (dir / "broken.csv").string()}, {}, std::chrono::seconds(60));
    EXPECT_EQ(biased.exitCode, 3);
    EXPECT_NE(biased.out.find("NOT FAIR"), std::string::npos) << biased.out;
    EXPECT_NE(biased.out.find("skipped line 24002: 1,2,three"), std::string::npos) << biased.out;
    const auto missing = test::RunProgram({program, "--fairness", (dir / "none.csv").string()}, {}, std::chrono::seconds(60));
    EXPECT_EQ(missing.exitCode, 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eggspin
