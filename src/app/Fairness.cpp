/*
 * Reads landed balls from a file, tests whether their numbers look like fair draws, and writes the
 * result as text. ReadLandings keeps the valid rows, and TestFairness groups them by round and
 * game and runs three kinds of check: chi-square tests, predictors that try to guess the next
 * number, and counts of balls that reached their drawn pocket. Groups point into the caller's
 * rows, which must stay in place until the report is built. The verdict rests on the chi-square
 * tests and the predictors; the jackpot and pocket figures are only shown.
 */
#include "app/Fairness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <istream>
#include <map>
#include <tuple>

#include "app/ChiSquare.h"
#include "app/LandingRecorder.h"
#include "table/PocketDraw.h"

namespace eggspin {
namespace {

constexpr double kPanelDegrees = 360.0 / 25;

// One round of one game: its landings in the order they landed.
struct Group {
    std::string game;
    // Points into the vector given to groupsOf, so that vector must outlive the group and must not
    // grow meanwhile.
    std::vector<const LandingRow*> rows;
};

// Starts a new group whenever the game or round differs from the row before, so it relies on the
// file's order: rows of one round split by another game's rows make two groups. No group is ever
// empty, which lets callers read rows[0] without a check.
std::vector<Group> groupsOf(const std::vector<LandingRow>& rows) {
    std::vector<Group> groups;
    for (const LandingRow& r : rows) {
        if (groups.empty() || groups.back().game != r.game || groups.back().rows.back()->round != r.round)
            groups.push_back({r.game, {}});
        groups.back().rows.push_back(&r);
    }
    return groups;
}

// Brings any integer into 1..25. The second modulo is for negative values, which % leaves
// negative: 0 becomes 25 and 26 becomes 1.
int wrap25(int n) { return ((n - 1) % 25 + 25) % 25 + 1; }

// Where the landed panel stood on the table at START, in panel widths (0..24).
int placeAtStart(const LandingRow& r) {
    // Number 3 with the disk at 90 degrees: 2 * 14.4 + 90 = 118.8, which is place 8. The last % 25
    // keeps a quotient rounded up to 25 in range.
    return static_cast<int>(std::fmod((r.number - 1) * kPanelDegrees + r.diskAngle, 360.0) / kPanelDegrees) % 25;
}
// Gives the number whose panel covers the middle of the place. Place 8 with the disk at 90
// degrees: 8.5 * 14.4 - 90 = 32.4, which lies in the third panel, so 3. Adding 720 keeps the
// argument of fmod positive.
int numberAtPlace(int place, double diskAngle) {
    const double local = std::fmod((place + 0.5) * kPanelDegrees - diskAngle + 720.0, 360.0);
    return static_cast<int>(local / kPanelDegrees) % 25 + 1;
}

// A parked ball keeps its pocket in the normal game and the egg chance; elsewhere balls go.
bool ballsStay(const std::string& game) { return game == "normal" || game == "eggchance"; }

// The chance a fair table gives `number` for the ball at `at` of a group: the pockets the
// draw passed over as the file tells them, else those of the balls landed before it (where
// balls stay on the disk).
double fairChance(const Group& g, size_t at, int number) {
    // Indexed by number, with slot 0 unused. When nothing is marked occupied, every number gets
    // the same chance, 1/25.
    std::array<bool, 26> occupied{};
    if (g.rows[at]->heldKnown)
        occupied = PocketDraw::FromMask(g.rows[at]->held);
    else if (ballsStay(g.game))
        for (size_t i = 0; i < at; ++i) occupied[static_cast<size_t>(g.rows[i]->number)] = true;
    // The weights are relative, so the chance is the number's own weight over the sum of all 25.
    // With three pockets occupied the sum is 3 occupied weights plus 22 empty ones.
    int total = 0;
    for (int n = 1; n <= 25; ++n) total += occupied[size_t(n)] ? PocketDraw::kOccupiedWeight : PocketDraw::kEmptyWeight;
    return (occupied[size_t(number)] ? PocketDraw::kOccupiedWeight : PocketDraw::kEmptyWeight) /
           static_cast<double>(total);
}

// Rows are in landing order, not ball order, so the ball has to be searched for. Null when the
// round has no row for it.
const LandingRow* ballOf(const Group& g, int ball) {
    for (const LandingRow* r : g.rows)
        if (r->ball == ball) return r;
    return nullptr;
}

FairnessTest fromChiSquare(std::string name, const ChiSquare& c, size_t samples) {
    return {std::move(name), c.statistic, c.dof, c.p, samples};
}

// Next minus previous (mod 25) of the first two landings of each round, over the 24
// differences other than 0 (a repeat is rarer by the rule).
FairnessTest serialDifference(const std::vector<Group>& groups, const std::string& game) {
    std::array<double, 25> counts{};
    size_t n = 0;
    for (const Group& g : groups) {
        if (g.game != game || g.rows.size() < 2) continue;
        // Adding 25 makes a negative difference wrap: from 24 to 2 is -22, counted as 3.
        const int d = ((g.rows[1]->number - g.rows[0]->number) % 25 + 25) % 25;
        if (d == 0) continue;
        counts[size_t(d)] += 1;
        ++n;
    }
    ChiSquare c;
    // With no samples this is 0 and the statistic is not a number. TestFairness drops the result
    // by its sample count, and any other caller has to do the same.
    const double expected = static_cast<double>(n) / 24;
    for (int d = 1; d < 25; ++d) c.statistic += (counts[size_t(d)] - expected) * (counts[size_t(d)] - expected) / expected;
    // 24 differences are counted and their total is fixed, which leaves 23 degrees of freedom.
    c.dof = 23;
    c.p = ChiSquareP(c.statistic, c.dof);
    return fromChiSquare("serial: next minus previous, first two balls, " + game, c, n);
}

// The pair (previous, next) of the first two landings: the next one spread evenly over the
// 24 numbers other than the previous whatever the previous was.
FairnessTest serialPairs(const std::vector<Group>& groups, const std::string& game) {
    std::vector<std::array<double, 26>> table(26);
    std::array<double, 26> rowTotal{};
    size_t n = 0;
    for (const Group& g : groups) {
        if (g.game != game || g.rows.size() < 2 || g.rows[0]->number == g.rows[1]->number) continue;
        table[size_t(g.rows[0]->number)][size_t(g.rows[1]->number)] += 1;
        rowTotal[size_t(g.rows[0]->number)] += 1;
        ++n;
    }
    ChiSquare c;
    for (int i = 1; i <= 25; ++i)
        for (int j = 1; j <= 25; ++j) {
            // The diagonal is left out because repeats were never counted, and an empty row
            // because its expected count of 0 would be divided by.
            if (i == j || rowTotal[size_t(i)] == 0) continue;
            const double e = rowTotal[size_t(i)] / 24;
            c.statistic += (table[size_t(i)][size_t(j)] - e) * (table[size_t(i)][size_t(j)] - e) / e;
        }
    int rows = 0;
    for (int i = 1; i <= 25; ++i) rows += rowTotal[size_t(i)] > 0 ? 1 : 0;
    // Each previous number that occurred adds 24 cells with a fixed row total, so 23 degrees of
    // freedom: 575 when all 25 occurred.
    c.dof = rows * 23;
    c.p = c.dof > 0 ? ChiSquareP(c.statistic, c.dof) : 1.0;
    return fromChiSquare("serial: pairs of the first two balls, " + game, c, n);
}

// Picks the index with the highest count for each key, the lowest index on a tie. Slot 0 is never
// counted and a key exists only once something was counted under it, so the result is from 1 to
// 25.
template <class Key>
std::map<Key, int> mostFrequent(const std::map<Key, std::array<int, 26>>& counts) {
    std::map<Key, int> best;
    for (const auto& [key, c] : counts) best[key] = static_cast<int>(std::max_element(c.begin(), c.end()) - c.begin());
    return best;
}

// `tries` has to go up before the mean is updated, as it is the divisor: chances of 0.04 and then
// 0.05 give 0.04 and then 0.045. The chance is that of the guess, not of the number that landed.
void tally(HitRate& h, const Group& g, size_t at, int guess) {
    ++h.tries;
    if (g.rows[at]->number == guess) ++h.hits;
    // The running mean of the fair chance of each guess.
    h.chance += (fairChance(g, at, guess) - h.chance) / static_cast<double>(h.tries);
}

// Trained on every other pair of rounds, tried on the pairs between: the disk turns the other
// way after every round, so each pair holds both directions.
bool trainsOn(size_t groupIndex) { return (groupIndex / 2) % 2 == 0; }

// Makes two passes over the groups: the first fills the count tables from the training groups, the
// second lets four predictors guess the numbers of the remaining groups. Keeping the two sets
// apart matters, since a table tried on its own training data would seem to predict pure noise.
std::vector<HitRate> predictors(const std::vector<Group>& groups) {
    using SeenKey = std::tuple<int, int, int, int>;
    using PlaceKey = std::tuple<int, int, int>;
    std::map<SeenKey, std::array<int, 26>> seen;
    std::map<PlaceKey, std::array<int, 26>> places;
    constexpr int kLags = 7;
    // Laplace-smoothed counts of (this - earlier) mod 25, by direction and how many balls back.
    std::array<std::array<std::array<double, 25>, kLags>, 2> lagged{};
    // Starting each count at 1 keeps a difference that never occurred in training from giving
    // log(0) and ruling a number out entirely.
    for (auto& byDir : lagged)
        for (auto& byLag : byDir) byLag.fill(1);
    auto dirIndex = [](const LandingRow& r) { return r.direction > 0 ? 1 : 0; };
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        if (!trainsOn(gi)) continue;
        const Group& g = groups[gi];
        for (size_t i = 0; i < g.rows.size(); ++i) {
            const LandingRow& r = *g.rows[i];
            // Only landings of the same round count as earlier ones, so the third ball has lags 1
            // and 2.
            for (size_t lag = 1; lag <= kLags && lag <= i; ++lag)
                lagged[size_t(dirIndex(r))][lag - 1][size_t(((r.number - g.rows[i - lag]->number) % 25 + 25) % 25)] += 1;
            // The lag counts above learn from every game; the two tables below learn from the
            // normal game alone.
            if (g.game != "normal") continue;
            // The angle is below 360, so dividing by 45 gives sectors 0 to 7.
            seen[{static_cast<int>(r.diskAngle / 45), r.launchPoint, r.ball, r.direction}][size_t(r.number)] += 1;
            // Places run from 0 to 24 and are stored one higher, so that mostFrequent can treat
            // them like numbers. The guess below takes the 1 off again.
            places[{r.launchPoint, r.ball, r.direction}][size_t(placeAtStart(r) + 1)] += 1;
        }
    }
    const auto seenBest = mostFrequent(seen);
    const auto placeBest = mostFrequent(places);
    std::vector<HitRate> out(4);
    out[0].name = "START sector, launch point, ball, direction";
    out[1].name = "the landed panel's place at START, per launch point, ball, direction";
    out[2].name = "previous - 1 when the disk turns +1, previous + 3 when -1";
    out[3].name = "naive Bayes over the round's earlier numbers and the direction";
    // A predictor that never gets to guess keeps this 0 as its fair chance.
    for (HitRate& h : out) h.chance = 0;
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        if (trainsOn(gi)) continue;
        const Group& g = groups[gi];
        for (size_t i = 0; i < g.rows.size(); ++i) {
            const LandingRow& r = *g.rows[i];
            if (g.game == "normal") {
                // A combination not met in training gives no guess and counts as no try, so the
                // predictors can have different numbers of tries.
                if (auto it = seenBest.find({static_cast<int>(r.diskAngle / 45), r.launchPoint, r.ball, r.direction});
                    it != seenBest.end())
                    tally(out[0], g, i, it->second);
                if (auto it = placeBest.find({r.launchPoint, r.ball, r.direction}); it != placeBest.end())
                    tally(out[1], g, i, numberAtPlace(it->second - 1, r.diskAngle));
            }
            // The two remaining predictors work from earlier landings of the round, and the first
            // ball has none.
            if (i == 0) continue;
            // After a 1 the guess is 25 when the direction is positive and 4 when it is negative.
            tally(out[2], g, i, wrap25(g.rows[i - 1]->number + (r.direction > 0 ? -1 : 3)));
            int guess = 1;
            double best = -1e300;
            for (int n = 1; n <= 25; ++n) {
                double score = 0;
                // Adds the logs of the chances of each lag's difference, as if the lags were
                // independent. The number with the highest sum is guessed, and the lowest one on a
                // tie.
                for (size_t lag = 1; lag <= kLags && lag <= i; ++lag) {
                    const auto& counts = lagged[size_t(dirIndex(r))][lag - 1];
                    double total = 0;
                    for (double c : counts) total += c;
                    score += std::log(counts[size_t(((n - g.rows[i - lag]->number) % 25 + 25) % 25)] / total);
                }
                if (score > best) best = score, guess = n;
            }
            tally(out[3], g, i, guess);
        }
    }
    return out;
}

// Three picks that all land among the egg chance's first 13 balls, for every turn of the
// pattern round the 25 numbers: three neighbours, and three spread a third of the disk apart.
void eggChanceJackpots(const std::vector<Group>& groups, HitRate& adjacent, HitRate& spread) {
    adjacent.name = "egg chance jackpot, three adjacent picks";
    spread.name = "egg chance jackpot, three spread picks";
    for (const Group& g : groups) {
        // Rounds with fewer than 13 landings are left out, and later landings are ignored, so
        // every round counted has the same number of balls.
        if (g.game != "eggchance" || g.rows.size() < 13) continue;
        std::array<bool, 26> landed{};
        for (size_t i = 0; i < 13; ++i) landed[size_t(g.rows[i]->number)] = true;
        // Each round gives 25 tries per pattern, one for each first pick. The spread picks lie 8,
        // 8 and 9 numbers apart: starting at 20 they are 20, 3 and 11.
        for (int a = 1; a <= 25; ++a) {
            ++adjacent.tries;
            ++spread.tries;
            if (landed[size_t(a)] && landed[size_t(wrap25(a + 1))] && landed[size_t(wrap25(a + 2))]) ++adjacent.hits;
            if (landed[size_t(a)] && landed[size_t(wrap25(a + 8))] && landed[size_t(wrap25(a + 16))]) ++spread.hits;
        }
    }
    // Fair, both patterns win alike: each is measured against the other's rate.
    adjacent.chance = spread.Rate();
    spread.chance = adjacent.Rate();
}

// The balls that landed where they were sent, by game and, in the normal game, by ball.
std::vector<PocketHits> drawnPockets(const std::vector<LandingRow>& rows) {
    std::map<std::string, PocketHits> byGame;
    std::map<int, PocketHits> byBall;
    for (const LandingRow& r : rows) {
        // 0 is not a pocket number, so such a row can't tell whether the ball went where it was
        // sent and would count as a miss.
        if (r.pocket == 0) continue;
        const bool hit = r.number == r.pocket;
        PocketHits& g = byGame[r.game];
        ++g.balls;
        g.inDrawnPocket += hit ? 1 : 0;
        if (r.game != "normal") continue;
        PocketHits& b = byBall[r.ball];
        ++b.balls;
        b.inDrawnPocket += hit ? 1 : 0;
    }
    std::vector<PocketHits> out;
    for (auto& [game, h] : byGame) {
        h.name = game;
        out.push_back(h);
    }
    for (auto& [ball, h] : byBall) {
        h.name = "normal, ball " + std::to_string(ball);
        out.push_back(h);
    }
    return out;
}

}  // namespace

// Lower end of the 95 % Wilson score interval, which stays useful for few tries and for rates near
// 0 or 1. A rate of 0 over 10 tries gives 0 to about 0.278. With no tries, Low and High give the
// whole range from 0 to 1.
double HitRate::Low() const {
    if (tries == 0) return 0;
    const double n = static_cast<double>(tries), p = Rate(), z = 1.959964;
    return (p + z * z / (2 * n) - z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n))) / (1 + z * z / n);
}

double HitRate::High() const {
    if (tries == 0) return 1;
    const double n = static_cast<double>(tries), p = Rate(), z = 1.959964;
    return (p + z * z / (2 * n) + z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n))) / (1 + z * z / n);
}

// Parses one landing per line. A bad line is described in `errors` and skipped, and reading goes
// on, so the caller gets the good rows either way.
std::vector<LandingRow> ReadLandings(std::istream& in, std::vector<std::string>& errors) {
    std::vector<LandingRow> rows;
    std::string line;
    size_t lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Header and empty lines are skipped without an error but still counted, so the reported
        // line numbers match the file.
        if (line + "\n" == LandingRecorder::kHeader || line.rfind("round,ball,number,", 0) == 0 || line.empty()) continue;
        LandingRow r;
        char game[32] = {};
        char rest = 0;
        // Files written before the drawn pocket and the pockets passed over were recorded end
        // at put_back.
        unsigned held = 0;
        // The field count tells the layouts apart: 8 end at put_back, 9 add the pocket, 10 add the
        // hexadecimal mask of held pockets. Anything after the mask fills `rest` and makes 11,
        // which is refused. The width 31 leaves room for the terminator in `game`.
        const int fields =
            std::sscanf(line.c_str(), "%d,%d,%d,%31[a-z],%d,%lf,%d,%d,%d,%x%c", &r.round, &r.ball, &r.number, game,
                        &r.launchPoint, &r.diskAngle, &r.direction, &r.putBack, &r.pocket, &held, &rest);
        r.held = held;
        r.heldKnown = fields == 10;
        // The file rounds angles to 1/1000 of a degree: a turn just short of 360 reads 360.000.
        if (r.diskAngle >= 360 && r.diskAngle < 360.001) r.diskAngle = 0;
        // The numbers and pockets are used as array indexes later, so their ranges must be
        // enforced here. The angle test is written as a negation so that "nan" is refused too.
        if ((fields < 8 || fields > 10) || r.number < 1 || r.number > 25 || !(r.diskAngle >= 0 && r.diskAngle < 360) ||
            (r.direction != 1 && r.direction != -1) || r.pocket < 0 || r.pocket > 25 || held >= (1u << 25)) {
            errors.push_back("line " + std::to_string(lineNumber) + ": " + line.substr(0, 80));
            continue;
        }
        r.game = game;
        rows.push_back(std::move(r));
    }
    return rows;
}

FairnessReport TestFairness(const std::vector<LandingRow>& rows) {
    FairnessReport report;
    report.landings = rows.size();
    const std::vector<Group> groups = groupsOf(rows);
    std::map<int, std::vector<int>> byBall;
    // These lists grow together, one entry per normal round that has a ball 1, so the same index
    // means the same round in each. The tests below pair them by index.
    std::vector<int> sector, point, direction, place, directionOfPlace, first;
    std::map<std::string, std::vector<int>> firstByGame;
    for (const Group& g : groups) {
        if (g.game == "normal") ++report.rounds;
        if (g.game != "normal") {
            firstByGame[g.game].push_back(g.rows[0]->number);
            continue;
        }
        // Each ball gets its own uniformity test, because the balls of one round influence each
        // other and pooling them would break the test's assumption of independent draws.
        for (int ball = 1; ball <= 8; ++ball)
            if (const LandingRow* r = ballOf(g, ball)) byBall[ball].push_back(r->number);
        // One ball a round for the tests against what the player saw: the balls of a round
        // share their START and keep out of each other's pockets.
        if (const LandingRow* r = ballOf(g, 1)) {
            first.push_back(r->number);
            sector.push_back(static_cast<int>(r->diskAngle / 45));
            point.push_back(r->launchPoint);
            direction.push_back(r->direction);
            place.push_back(placeAtStart(*r));
            directionOfPlace.push_back(r->direction);
        }
    }
    for (const auto& [ball, numbers] : byBall)
        report.tests.push_back(
            fromChiSquare("uniformity, ball " + std::to_string(ball), UniformOver25(numbers), numbers.size()));
    // 125 samples mean 5 expected landings per number, the usual minimum for a chi-square test.
    for (const auto& [game, numbers] : firstByGame)
        if (numbers.size() >= 125)
            report.tests.push_back(fromChiSquare("uniformity, first ball, " + game, UniformOver25(numbers), numbers.size()));
    if (!first.empty()) {
        report.tests.push_back(fromChiSquare("independence from the START sector (8), ball 1",
                                             Independence(sector, first), first.size()));
        report.tests.push_back(fromChiSquare("independence from the launch point, ball 1", Independence(point, first),
                                             first.size()));
        report.tests.push_back(fromChiSquare("independence from the disk's direction, ball 1",
                                             Independence(direction, first), first.size()));
        report.tests.push_back(fromChiSquare("the landed panel's place at START, by direction, ball 1",
                                             UniformWithinGroups(directionOfPlace, place), first.size()));
    }
    for (const std::string game : {"normal", "eggchance", "bingochance", "jackpot", "levelup"}) {
        FairnessTest d = serialDifference(groups, game);
        // 120 samples give 5 for each of the 24 differences. The pairs need 3000 for the same 5,
        // as they spread over 25 * 24 = 600 cells.
        if (d.samples >= 120) report.tests.push_back(d);
        FairnessTest p = serialPairs(groups, game);
        if (p.samples >= 3000) report.tests.push_back(p);
    }
    report.drawnPockets = drawnPockets(rows);
    report.predictors = predictors(groups);
    eggChanceJackpots(groups, report.adjacentJackpot, report.spreadJackpot);
    return report;
}

// One failed test or predictor is enough to fail the report. A report without any tests doesn't
// pass either, so an empty file is not called fair.
bool FairnessReport::Passed() const {
    for (const FairnessTest& t : tests)
        if (!t.Passed()) return false;
    for (const HitRate& h : predictors)
        if (!h.Passed()) return false;
    return tests.size() > 0;
}

std::string FairnessReport::Text() const {
    std::string text;
    // Reused for each formatted line; snprintf cuts anything longer than 255 characters.
    char line[256];
    std::snprintf(line, sizeof line, "%zu landings, %zu normal rounds; a test passes at p >= 0.001\n\n", landings,
                  rounds);
    text += line;
    for (const FairnessTest& t : tests) {
        std::snprintf(line, sizeof line, "%-62s n=%-7zu chi-square %8.1f on %3d df, p = %.4g  %s\n", t.name.c_str(),
                      t.samples, t.statistic, t.dof, t.p, t.Passed() ? "pass" : "FAIL");
        text += line;
    }
    text += "\nPredictors (trained on every other pair of rounds, tried on the others; 95 % intervals):\n";
    // The jackpot patterns are printed without a verdict, since their `chance` is only the other
    // pattern's rate.
    auto rate = [&](const HitRate& h, bool verdict) {
        std::snprintf(line, sizeof line, "%-70s %6.2f %% [%.2f, %.2f] of %zu, fair %.2f %%%s\n", h.name.c_str(),
                      100 * h.Rate(), 100 * h.Low(), 100 * h.High(), h.tries, 100 * h.chance,
                      verdict ? (h.Passed() ? "  pass" : "  FAIL") : "");
        text += line;
    };
    for (const HitRate& h : predictors) rate(h, true);
    bool aboveChance = false;
    // The limit sits just above 1/25, the chance of a number when all pockets weigh the same, so
    // the note appears only when occupied pockets have shifted a predictor's fair rate.
    for (const HitRate& h : predictors) aboveChance = aboveChance || h.chance > 0.0405;
    if (aboveChance)
        text += "(fair: what a fair table gives each predictor's own guesses; above 4 % for guesses of pockets\n"
                " that hold no ball yet, as the launcher mostly passes over those that do. Each predictor is\n"
                " judged against its own fair rate.)\n";
    if (adjacentJackpot.tries > 0) {
        text += "\nEgg chance (first 13 balls, every turn of the picks round the disk):\n";
        rate(adjacentJackpot, false);
        rate(spreadJackpot, false);
        std::snprintf(line, sizeof line, "adjacent minus spread: %+.2f points\n",
                      100 * (adjacentJackpot.Rate() - spreadJackpot.Rate()));
        text += line;
    }
    if (!drawnPockets.empty()) {
        text += "\nLanded in the pocket drawn at launch:\n";
        // An entry is created only when a ball is counted in it, so `balls` is at least 1 and the
        // division is defined.
        for (const PocketHits& h : drawnPockets) {
            std::snprintf(line, sizeof line, "%-24s %7.2f %% of %zu\n", h.name.c_str(),
                          100.0 * static_cast<double>(h.inDrawnPocket) / static_cast<double>(h.balls), h.balls);
            text += line;
        }
    }
    for (const std::string& e : errors) text += "skipped " + e + "\n";
    // Counts the same checks that Passed looks at. With no tests the verdict is NOT FAIR even if
    // this count is 0.
    size_t failed = 0;
    for (const FairnessTest& t : tests) failed += t.Passed() ? 0 : 1;
    for (const HitRate& h : predictors) failed += h.Passed() ? 0 : 1;
    std::snprintf(line, sizeof line, "\n%s: %zu of %zu checks failed\n", Passed() ? "fair" : "NOT FAIR", failed,
                  tests.size() + predictors.size());
    text += line;
    return text;
}

}  // namespace eggspin
