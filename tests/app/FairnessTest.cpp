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

// The fixed seed makes every call without a tell return the same rows, so a verdict can be
// reproduced. A tell shares the generator: each number it takes shifts the draws that follow.
std::vector<LandingRow> rounds(int count, const Tell& tell = {}) {
    Pcg32Random random(99);
    std::vector<LandingRow> rows;
    for (int round = 1; round <= count; ++round) {
        // Pockets are numbered 1 to 25 and index the array directly, so slot 0 stays unused. The
        // array starts empty in each round, which lets a number come back in the next one.
        std::array<bool, 26> occupied{};
        const double angle = 60.0 * random.Range(0, 5) + random.RangeF(0, 59.9f);
        const int direction = round % 2 ? 1 : -1;
        int previous = 0;
        for (int ball = 1; ball <= 8; ++ball) {
            LandingRow r{round, ball, PocketDraw::Draw(random, occupied), "normal", random.Range(0, 3), angle,
                         direction, 0};
            // The tell runs before the pocket is marked, so later draws of the round see the
            // changed number as occupied, not the one first drawn. On ball 1 it gets 0 as the
            // previous number.
            if (tell) r.number = tell(r, previous, random);
            occupied[size_t(r.number)] = true;
            previous = r.number;
            rows.push_back(r);
        }
    }
    return rows;
}

// Joins the names of failed tests and failed predictors, each ended by "; ". The result is empty
// when all passed, and the tests below search it for one name.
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
    // A lower bound, so adding a test to the report does not break this one. The predictors are
    // counted exactly because other tests here pick them by index.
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
             // Steps one pocket back, wrapping at the low end: 7 gives 30 % 25 + 1 = 6, and 1
             // gives 24 % 25 + 1 = 25. It applies to 6 % of the balls after the first, in rounds
             // of positive direction only.
             return previous && r.direction > 0 && random.Range(0, 99) < 6 ? (previous + 23) % 25 + 1 : r.number;
         },
         "serial: next minus previous"},
        {"the START angle steers the first ball",
         [](const LandingRow& r, int, IRandom& random) {
             // Maps the eight 45 degree sectors to 1, 4, 7 and so on up to 22: an angle of 100 is
             // in sector 2 and gives 7. Only 15 % of first balls are steered.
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
        // Other tests may fail on the same tell; only the one named in the case has to be among
        // them.
        EXPECT_NE(failures(report).find(c.failing), std::string::npos) << failures(report);
    }
}

// Two balls a round, the second drawn as the launcher draws it with the first one's pocket
// held: the predictor that guesses next to the previous number always guesses a free pocket,
// so a fair table gives it 10 / (24 * 10 + 3), a little over 4 %.
TEST(Fairness, APredictorIsJudgedAgainstWhatAFairTableGivesItsOwnGuesses) {
    Pcg32Random random(7);
    std::string file = LandingRecorder::kHeader;
    for (int round = 1; round <= 20000; ++round) {
        std::array<bool, 26> held{};
        const int direction = round % 2 ? 1 : -1;
        for (int ball = 1; ball <= 2; ++ball) {
            const int pocket = PocketDraw::Draw(random, held);
            // One second ball in twenty-five is knocked one pocket on.
            const int number = ball == 2 && random.Range(0, 24) == 0 ? pocket % 25 + 1 : pocket;
            char line[96];
            // The last two columns are the pocket drawn and, in hex, the mask of pockets held. The
            // mask is taken before this ball's own pocket is marked, so it describes the table at
            // the moment of the draw.
            std::snprintf(line, sizeof line, "%d,%d,%d,normal,0,10.000,%d,0,%d,%x\n", round, ball, number, direction,
                          pocket, PocketDraw::Mask(held));
            file += line;
            held[size_t(pocket)] = true;
        }
    }
    std::istringstream in(file);
    std::vector<std::string> errors;
    const FairnessReport report = TestFairness(ReadLandings(in, errors));
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(report.predictors.size(), 4u);
    const HitRate& nextTo = report.predictors[2];
    // 10 / 243 is about 0.0412, against 0.04 for a plain 1 in 25. The tight tolerance tells the
    // two apart, so a report using the flat rate fails here.
    EXPECT_NEAR(nextTo.chance, 10.0 / 243, 1e-9) << nextTo.name;
    EXPECT_TRUE(nextTo.Passed()) << report.Text();
    EXPECT_NE(report.Text().find("judged against its own fair rate"), std::string::npos) << report.Text();

    size_t balls = 0, inDrawn = 0;
    for (const PocketHits& h : report.drawnPockets)
        if (h.name == "normal") balls = h.balls, inDrawn = h.inDrawnPocket;
    EXPECT_EQ(balls, 40000u);
    // Only second balls are knocked on, 1 in 25 of them, and they are half of all balls: 1 - 0.5 *
    // 0.04 = 0.98.
    EXPECT_NEAR(static_cast<double>(inDrawn) / static_cast<double>(balls), 0.98, 0.003);
    EXPECT_NE(report.Text().find("normal, ball 2"), std::string::npos) << report.Text();
}

// In the jackpot the balls go as they land, but the six launched just before a ball are still
// rolling and hold their pockets: guesses away from the latest numbers win more than 4 % on a
// fair table. Told the pockets held at each draw the tool expects that; from the numbers alone
// it cannot, and the table looks unfair.
TEST(Fairness, ThePocketsHeldAtEachDrawSetTheFairRateWhereBallsGoAsTheyLand) {
    Pcg32Random random(11);
    std::string withHeld = LandingRecorder::kHeader, withoutHeld = LandingRecorder::kHeader;
    for (int round = 1; round <= 600; ++round) {
        std::vector<int> pockets;
        for (int ball = 1; ball <= 70; ++ball) {
            std::array<bool, 26> held{};
            // Walks the last six pockets: for ball 10 there are nine, so it starts at index 3, the
            // pocket of ball 4. The size is unsigned, so subtracting 6 from a shorter list would
            // wrap round; the condition starts those at 0.
            for (size_t i = pockets.size() > 6 ? pockets.size() - 6 : 0; i < pockets.size(); ++i)
                held[size_t(pockets[i])] = true;
            const int pocket = PocketDraw::Draw(random, held);
            pockets.push_back(pocket);
            char line[96];
            // The shared columns are written once and their length kept. The first file takes just
            // those; the second gets the pocket and mask appended in the same buffer, so both
            // describe the same balls and differ only in what the tool is told.
            const int n = std::snprintf(line, sizeof line, "%d,%d,%d,jackpot,0,10.000,%d,0", round, ball, pocket,
                                        round % 2 ? 1 : -1);
            withoutHeld += std::string(line, size_t(n)) + "\n";
            std::snprintf(line + n, sizeof line - size_t(n), ",%d,%x\n", pocket, PocketDraw::Mask(held));
            withHeld += line;
        }
    }
    std::vector<std::string> errors;
    std::istringstream a(withHeld), b(withoutHeld);
    const FairnessReport told = TestFairness(ReadLandings(a, errors));
    const FairnessReport guessed = TestFairness(ReadLandings(b, errors));
    EXPECT_TRUE(errors.empty());
    const HitRate& bayesTold = told.predictors[3];
    const HitRate& bayesGuessed = guessed.predictors[3];
    // With six different pockets held at weight 3 and nineteen free at weight 10, a free pocket
    // wins 10 / 208, about 4.8 %. Repeats among the six and the first balls of a round pull the
    // average down, hence the lower floor.
    EXPECT_GT(bayesTold.chance, 0.045) << bayesTold.name;
    EXPECT_TRUE(bayesTold.Passed()) << told.Text();
    // Without the held pockets the expected rate falls back to 1 / 25, which the same guesses beat
    // by too much to pass.
    EXPECT_NEAR(bayesGuessed.chance, 0.04, 1e-9);
    EXPECT_FALSE(bayesGuessed.Passed()) << guessed.Text();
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
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("eggspin_fair_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const std::vector<LandingRow>& rows) {
        std::ofstream out(dir / name);
        out << LandingRecorder::kHeader;
        for (const LandingRow& r : rows)
            out << r.round << ',' << r.ball << ',' << r.number << ',' << r.game << ',' << r.launchPoint << ','
                << r.diskAngle << ',' << r.direction << ',' << r.putBack << '\n';
        // A row whose number is a word must be skipped and reported without stopping the run.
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
    // The exit code tells the outcomes apart: 0 for a fair table, 3 for an unfair one, 1 when the
    // file is not there.
    EXPECT_EQ(missing.exitCode, 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eggspin
