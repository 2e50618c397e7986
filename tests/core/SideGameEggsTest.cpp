/*
 * Checks how a stake turns into an egg: the stake selects a row of a percentage table, and one
 * draw from 1 to 100 picks a kind from that row. The table tests read the rows directly, first for
 * their general shape and then against chosen rows and stakes. The draw test goes through eggFor,
 * which installs a scripted generator in the shared Services, asks for one egg and puts the
 * default back. Scripting the draw lets a case sit exactly on either side of a percentage
 * boundary.
 */
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <memory>

#include "core/EggPercentTable.h"
#include "core/Global.h"
#include "platform/Services.h"
#include "sidegames/SideGameEggs.h"

namespace eggspin {
namespace {

// Hands out the raw values it was given, in order; counts the draws.
struct ScriptedRandom final : IRandom {
    // Taken from the front. Once it is empty, draws give 0 but are still counted, so a surplus
    // draw shows up in the count.
    std::deque<uint32_t> values;
    int draws = 0;
    uint32_t NextU32() override {
        ++draws;
        if (values.empty()) return 0;
        const uint32_t v = values.front();
        values.pop_front();
        return v;
    }
    // The copy takes the remaining values and the count with it; draws made on the fork do not
    // reach this object.
    std::unique_ptr<IRandom> Fork() override { return std::make_unique<ScriptedRandom>(*this); }
};

// Installs a generator for one test and puts the default back after it.
struct InstalledRandom {
    explicit InstalledRandom(IRandom* random) { Services::Install(random); }
    // The null is typed as IRandom*, the type the constructor passes, so both calls resolve to the
    // same Install.
    ~InstalledRandom() { Services::Install(static_cast<IRandom*>(nullptr)); }
};

// The egg drawn for a stake when the 1..100 draw gives x.
int32_t eggFor(int32_t bet, int32_t x) {
    ScriptedRandom random;
    // x must lie in 1..100. 91 is queued as 90 and drawn as 91, but 0 would wrap to 4294967295 and
    // come out as 96.
    random.values.push_back(uint32_t(x - 1));  // Range(1, 100) maps raw v to v % 100 + 1
    // Declared after random, so it is destroyed first and Services never points at a dead
    // generator.
    InstalledRandom installed(&random);
    const int32_t egg = decideEggfromBet(bet);
    EXPECT_EQ(random.draws, 1) << "one draw per egg";
    return egg;
}

TEST(EggPercentTable, RowsAreWellFormedAndNeverGetCheaper) {
    const EggPercentRows& table = EggPercentTable();
    // Below the smallest possible mean, 0, so the first row passes the comparison.
    double previousMeanKind = -1;
    for (int32_t r = 0; r < EGG_PERCENT_ROW_COUNT; ++r) {
        int32_t sum = 0;
        int32_t firstKind = -1;
        int32_t lastKind = -1;
        double meanKind = 0;
        for (int32_t kind = 0; kind < Global::EGG_KIND_COUNT; ++kind) {
            const int32_t p = table[size_t(r)][size_t(kind)];
            ASSERT_GE(p, 0) << "row " << r;
            ASSERT_EQ(p % 10, 0) << "row " << r;
            sum += p;
            // The average kind index. Row 8 with 10/80/10 gives 0.8 + 0.2 = 1.0, against 0.8 for
            // row 7 with 20/80.
            meanKind += kind * p / 100.0;
            if (p > 0 && firstKind < 0) firstKind = kind;
            if (p > 0) lastKind = kind;
        }
        EXPECT_EQ(sum, 100) << "row " << r;
        EXPECT_LE(lastKind - firstKind, 2) << "row " << r << " spreads over more than three kinds";
        EXPECT_GE(meanKind, previousMeanKind) << "row " << r << " is cheaper than the row before";
        previousMeanKind = meanKind;
    }
}

TEST(EggPercentTable, TellingRows) {
    struct Case {
        int32_t row;
        // Cells left out of a shorter list are zero, and the comparison covers the whole row.
        EggPercentRowCells cells;
    };
    const Case cases[] = {
        {0, {90, 10}},
        {7, {20, 80}},
        {8, {10, 80, 10}},
        {9, {10, 80, 10}},
        {11, {0, 80, 20}},
        {17, {0, 20, 80}},
        {20, {0, 10, 80, 10}},
        {27, {0, 0, 20, 80}},
        {30, {0, 0, 10, 80, 10}},
        {31, {0, 0, 0, 80, 20}},
        {38, {0, 0, 0, 10, 90}},
        {39, {0, 0, 0, 0, 100}},
        {59, {0, 0, 0, 0, 100}},
        {60, {0, 0, 0, 0, 90, 10}},
        {68, {0, 0, 0, 0, 10, 90}},
        {69, {0, 0, 0, 0, 0, 100}},
        {89, {0, 0, 0, 0, 0, 100}},
        {90, {0, 0, 0, 0, 0, 90, 10}},
        {299, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100}},
        {300, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 90, 10}},
        {308, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 90}},
        {309, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100}},
    };
    for (const Case& c : cases) EXPECT_EQ(EggPercentTable()[size_t(c.row)], c.cells) << "row " << c.row;
}

TEST(EggPercentTable, StakeSelectsRow) {
    struct Case {
        int32_t stake;
        int32_t row;
    };
    // The cases fit stake / 10 - 1 held to 0..309: 29 gives 1, 3099 gives 308 and 3100 gives 309.
    // The two extremes check that the limits hold without overflow.
    const Case cases[] = {{INT_MIN, 0}, {-20, 0},    {0, 0},      {5, 0},       {10, 0},
                          {19, 0},      {20, 1},     {29, 1},     {100, 9},     {120, 11},
                          {3099, 308},  {3100, 309}, {3109, 309}, {99990, 309}, {INT_MAX, 309}};
    for (const Case& c : cases) EXPECT_EQ(EggPercentRow(c.stake), c.row) << "stake " << c.stake;
}

TEST(DecideEggFromBet, DrawFollowsTheStakeRow) {
    struct Case {
        int32_t bet;
        int32_t x;
        int32_t egg;
    };
    // Percentages add up from the lowest kind. Bet 100 uses row 9, 10/80/10, so draws 1..10 are
    // white, 11..90 brown and 91..100 silver.
    const Case cases[] = {
        {0, 1, Global::EGG_WHITE},
        {0, 90, Global::EGG_WHITE},
        {0, 91, Global::EGG_BROWN},
        {0, 100, Global::EGG_BROWN},
        {-50, 100, Global::EGG_BROWN},
        {10, 90, Global::EGG_WHITE},
        {10, 91, Global::EGG_BROWN},
        {15, 91, Global::EGG_BROWN},
        {29, 80, Global::EGG_WHITE},
        {29, 81, Global::EGG_BROWN},
        {100, 1, Global::EGG_WHITE},
        {100, 10, Global::EGG_WHITE},
        {100, 11, Global::EGG_BROWN},
        {100, 90, Global::EGG_BROWN},
        {100, 91, Global::EGG_SILVER},
        {100, 100, Global::EGG_SILVER},
        // Row 11 has no white: the lowest draw already gives brown.
        {120, 1, Global::EGG_BROWN},
        {120, 80, Global::EGG_BROWN},
        {120, 81, Global::EGG_SILVER},
        {120, 100, Global::EGG_SILVER},
        {500, 1, Global::EGG_Lv1},
        {500, 100, Global::EGG_Lv1},
        {610, 90, Global::EGG_Lv1},
        {610, 91, Global::EGG_Lv2},
        {3100, 1, Global::EGG_Lv10},
        {3100, 100, Global::EGG_Lv10},
        {100000, 1, Global::EGG_Lv10},
        {100000, 100, Global::EGG_Lv10},
    };
    for (const Case& c : cases) EXPECT_EQ(eggFor(c.bet, c.x), c.egg) << "bet " << c.bet << ", x " << c.x;
}

}  // namespace
}  // namespace eggspin
