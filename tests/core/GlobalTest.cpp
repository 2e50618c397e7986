/*
 * Pins down the egg name lookup, the level threshold table and the grid shuffle, with a generator
 * that returns 0 to make the shuffle's order predictable.
 */
#include <gtest/gtest.h>

#include "core/EngineUtils.h"
#include "core/Global.h"

namespace eggspin {
namespace {

TEST(Global, EggFromNameIsExactAndFallsBackToWhite) {
    EXPECT_EQ(Global::getEggfromName("egg_gold"), 3);
    EXPECT_EQ(Global::getEggfromName("egg_Lv10"), 13);
    // White is also the answer for an unknown name, so a result of 0 does not show that the name
    // was found.
    EXPECT_EQ(Global::getEggfromName("egg_white"), 0);
    EXPECT_EQ(Global::getEggfromName(""), 0);
    EXPECT_EQ(Global::getEggfromName("egg_golb"), 0);
    EXPECT_EQ(Global::getEggfromName("Egg_gold"), 0);
}

TEST(Global, LevelThresholdIsCappedAtEntrySix) {
    EXPECT_EQ(Global::levelUpBet(0), 300);
    EXPECT_EQ(Global::levelUpBet(3), 700);
    for (int level : {6, 7, 8, 50}) EXPECT_EQ(Global::levelUpBet(level), 1500);
}

// A generator whose every draw is 0.
struct ZeroRandom final : IRandom {
    uint32_t NextU32() override {
        ++draws;
        return 0;
    }
    std::unique_ptr<IRandom> Fork() override { return std::make_unique<ZeroRandom>(); }
    int draws = 0;
};

TEST(EngineUtils, ShuffleFollowsFisherYatesOrder) {
    Grid<int32_t> g(1, 3, {1, 2, 3});
    ZeroRandom zero;
    EngineUtils::RandomShuffle(g, &zero);
    // Worked from the last cell down with index 0 drawn: swapping cells 2 and 0 gives 3, 2, 1,
    // then swapping cells 1 and 0 gives 2, 3, 1.
    EXPECT_EQ(g.Cells(), (std::vector<int32_t>{2, 3, 1}));
}

TEST(EngineUtils, TinyGridsDrawNothing) {
    ZeroRandom zero;
    Grid<int32_t> one(1, 1, {7});
    Grid<int32_t> empty;
    EngineUtils::RandomShuffle(one, &zero);
    EngineUtils::RandomShuffle(empty, &zero);
    EXPECT_EQ(one(0, 0), 7);
    // A grid with nothing to swap must leave the generator's sequence untouched.
    EXPECT_EQ(zero.draws, 0);
}

TEST(EngineUtils, ShuffleIsAPermutation) {
    Grid<int32_t> g(5, 5);
    for (int k = 0; k < 25; ++k) g[k] = k + 1;
    EngineUtils::RandomShuffle(g);
    auto cells = g.Cells();
    std::sort(cells.begin(), cells.end());
    for (int k = 0; k < 25; ++k) EXPECT_EQ(cells[k], k + 1);
}

}  // namespace
}  // namespace eggspin
